// The keys named by their marks on the US, German and French layouts, as each prints them without
// and with Shift; and, where no layout can be read, the Qt key of a press taken as a US key's.
#include "display/marked_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <string>

#include "core/zoom_steps.h"
#include "display/window_zoom.h"

namespace {

struct TMarkedKey {
  const char* layout;
  int code;  // the X key code of the place on a PC keyboard
  TKeyMarks marks;
  int digit;
  bool period;
  uint16_t zoom;
};

TEST(MarkedKeys, DigitsFullStopAndZoomKeysOnEveryLayout) {
  const TMarkedKey keys[] = {
      {"us", 10, {U'1', U'!'}, 1, false, 0},
      {"us", 19, {U'0', U')'}, 0, false, ZoomKeyReset},
      {"us", 20, {U'-', U'_'}, -1, false, ZoomKeyMinus},
      {"us", 21, {U'=', U'+'}, -1, false, ZoomKeyPlus},
      {"us", 59, {U',', U'<'}, -1, false, 0},
      {"us", 60, {U'.', U'>'}, -1, true, 0},
      {"de", 11, {U'2', U'"'}, 2, false, 0},
      {"de", 19, {U'0', U'='}, 0, false, ZoomKeyReset},
      {"de", 20, {U'\u00df', U'?'}, -1, false, 0},
      {"de", 21, {}, -1, false, 0},  // dead accents
      {"de", 35, {U'+', U'*'}, -1, false, ZoomKeyPlus},
      {"de", 60, {U'.', U':'}, -1, true, 0},
      {"de", 61, {U'-', U'_'}, -1, false, ZoomKeyMinus},
      {"fr", 10, {U'&', U'1'}, 1, false, 0},
      {"fr", 11, {U'\u00e9', U'2'}, 2, false, 0},
      {"fr", 15, {U'-', U'6'}, 6, false, ZoomKeyMinus},
      {"fr", 18, {U'\u00e7', U'9'}, 9, false, 0},
      {"fr", 19, {U'\u00e0', U'0'}, 0, false, ZoomKeyReset},
      {"fr", 20, {U')', U'\u00b0'}, -1, false, 0},
      {"fr", 21, {U'=', U'+'}, -1, false, ZoomKeyPlus},
      {"fr", 59, {U';', U'.'}, -1, true, 0},
      {"fr", 60, {U':', U'/'}, -1, false, 0},
      {"fr", 61, {U'!', U'\u00a7'}, -1, false, 0},
  };
  for (const TMarkedKey& k : keys) {
    SCOPED_TRACE(std::string(k.layout) + " key " + std::to_string(k.code));
    EXPECT_EQ(DigitOf(k.marks), k.digit);
    EXPECT_EQ(k.marks.Bears('.'), k.period);
    EXPECT_EQ(ZoomKeyOf(k.marks), k.zoom);
  }
}

TEST(MarkedKeys, WithoutALayoutAPressIsReadAsAUsKey) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int digit;
    bool period;
    uint16_t zoom;
  } presses[] = {
      {Qt::Key_Greater, Qt::ShiftModifier, -1, true, 0},  {Qt::Key_Period, {}, -1, true, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, 1, false, 0},   {Qt::Key_ParenRight, Qt::ShiftModifier, 0, false, ZoomKeyReset},
      {Qt::Key_Plus, Qt::ShiftModifier, -1, false, ZoomKeyPlus}, {Qt::Key_Underscore, Qt::ShiftModifier, -1, false, ZoomKeyMinus},
      {Qt::Key_B, {}, -1, false, 0},
      // the number pad's keys bear no marks: they are read by what they give
      {Qt::Key_Period, Qt::KeypadModifier, -1, false, 0}, {Qt::Key_1, Qt::KeypadModifier, -1, false, 0},
      {Qt::Key_Plus, Qt::KeypadModifier, -1, false, ZoomKeyPadPlus},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(std::to_string(p.key));
    const QKeyEvent press(QEvent::KeyPress, p.key, p.modifiers);
    EXPECT_EQ(DigitOf(KeyMarksOf(press)), p.digit);
    EXPECT_EQ(IsPeriodKey(press), p.period);
    EXPECT_EQ(ZoomKeyCode(press), p.zoom);
  }
  EXPECT_TRUE(IsModifierKey(Qt::Key_Shift));
  EXPECT_FALSE(IsModifierKey(Qt::Key_NumLock));  // the dealer's jack
}

}  // namespace
