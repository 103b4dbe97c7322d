// The keys named by their marks on the US, German, French, Dutch and Swiss layouts, as each prints
// them without and with Shift, read without and with Shift held; and, where no layout can be read,
// the Qt key of a press taken as a US key's.
#include "display/marked_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <string>

#include "core/zoom_steps.h"
#include "display/window_zoom.h"

namespace {

// The marks the dealer reads by their keys: the ranks, the next hand and the ten.
constexpr std::u32string_view DealerMarks = U"0123456789.=+";

struct TMarkedKey {
  const char* layout;
  int code;  // the X key code of the place on a PC keyboard
  char32_t plain, shifted;
  int digit;
  bool period;
  uint16_t zoom, zoomShifted;      // without and with Shift held
  char32_t dealer, dealerShifted;  // the same
};

TEST(MarkedKeys, APlainMarkComesFirstAndAShiftedOneOnlyWithShiftHeld) {
  const TMarkedKey keys[] = {
      {"us", 10, U'1', U'!', 1, false, 0, 0, U'1', U'1'},
      {"us", 19, U'0', U')', 0, false, ZoomKeyReset, ZoomKeyReset, U'0', U'0'},
      {"us", 20, U'-', U'_', -1, false, ZoomKeyMinus, ZoomKeyMinus, 0, 0},
      {"us", 21, U'=', U'+', -1, false, ZoomKeyPlus, ZoomKeyPlus, U'=', U'='},
      {"us", 59, U',', U'<', -1, false, 0, 0, 0, 0},
      {"us", 60, U'.', U'>', -1, true, 0, 0, U'.', U'.'},
      {"de", 11, U'2', U'"', 2, false, 0, 0, U'2', U'2'},
      // "=" on the Shift level of the zero: the zero first, with Shift too
      {"de", 19, U'0', U'=', 0, false, ZoomKeyReset, ZoomKeyReset, U'0', U'0'},
      {"de", 20, U'\u00df', U'?', -1, false, 0, 0, 0, 0},
      {"de", 21, 0, 0, -1, false, 0, 0, 0, 0},  // dead accents
      {"de", 35, U'+', U'*', -1, false, ZoomKeyPlus, ZoomKeyPlus, U'+', U'+'},
      {"de", 60, U'.', U':', -1, true, 0, 0, U'.', U'.'},
      {"de", 61, U'-', U'_', -1, false, ZoomKeyMinus, ZoomKeyMinus, 0, 0},
      // the digits and the full stop stand on the Shift level alone: they are read without Shift
      {"fr", 10, U'&', U'1', 1, false, 0, 0, U'1', U'1'},
      {"fr", 11, U'\u00e9', U'2', 2, false, 0, 0, U'2', U'2'},
      {"fr", 15, U'-', U'6', 6, false, ZoomKeyMinus, ZoomKeyMinus, U'6', U'6'},
      {"fr", 18, U'\u00e7', U'9', 9, false, 0, 0, U'9', U'9'},
      {"fr", 19, U'\u00e0', U'0', 0, false, ZoomKeyReset, ZoomKeyReset, U'0', U'0'},
      {"fr", 20, U')', U'\u00b0', -1, false, 0, 0, 0, 0},
      {"fr", 21, U'=', U'+', -1, false, ZoomKeyPlus, ZoomKeyPlus, U'=', U'='},
      {"fr", 59, U';', U'.', -1, true, 0, 0, U'.', U'.'},
      {"fr", 60, U':', U'/', -1, false, 0, 0, 0, 0},
      {"fr", 61, U'!', U'\u00a7', -1, false, 0, 0, 0, 0},
      // the Dutch minus bears "=" on its Shift level: a minus, and a ten only with Shift
      {"nl", 61, U'-', U'=', -1, false, ZoomKeyMinus, ZoomKeyMinus, 0, U'='},
      {"nl", 47, U'+', U'\u00b1', -1, false, ZoomKeyPlus, ZoomKeyPlus, U'+', U'+'},
      {"nl", 19, U'0', U'\'', 0, false, ZoomKeyReset, ZoomKeyReset, U'0', U'0'},
      {"nl", 20, U'/', U'?', -1, false, 0, 0, 0, 0},
      {"nl", 21, U'\u00b0', 0, -1, false, 0, 0, 0, 0},
      {"nl", 60, U'.', U':', -1, true, 0, 0, U'.', U'.'},
      // the Swiss plus is Shift with the 1: the one alone, a plus with Shift
      {"ch", 10, U'1', U'+', 1, false, 0, ZoomKeyPlus, U'1', U'1'},
      {"ch", 19, U'0', U'=', 0, false, ZoomKeyReset, ZoomKeyReset, U'0', U'0'},
      {"ch", 61, U'-', U'_', -1, false, ZoomKeyMinus, ZoomKeyMinus, 0, 0},
  };
  for (const TMarkedKey& k : keys)
    for (const bool shift : {false, true}) {
      SCOPED_TRACE(std::string(k.layout) + " key " + std::to_string(k.code) + (shift ? " with Shift" : ""));
      const TKeyMarks marks{k.plain, k.shifted, shift};
      EXPECT_EQ(DigitOf(marks), k.digit);
      EXPECT_EQ(marks.FirstOf(U"."), k.period ? U'.' : 0);
      EXPECT_EQ(ZoomKeyOf(marks), shift ? k.zoomShifted : k.zoom);
      EXPECT_EQ(uint32_t(marks.FirstOf(DealerMarks)), uint32_t(shift ? k.dealerShifted : k.dealer));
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
