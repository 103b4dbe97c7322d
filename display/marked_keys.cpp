#include "display/marked_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// The two levels of a key in the keyboard group of the press, asked of the X server at each press:
// a layout switched while the program runs holds at once.
bool XMarks(const QKeyEvent& key, TKeyMarks& marks) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  const quint32 code = key.nativeScanCode();
  if (!x11 || !x11->connection() || code < 8 || code > 255) return false;
  xcb_connection_t* c = x11->connection();
  const auto cookie = xcb_get_keyboard_mapping(c, xcb_keycode_t(code), 1);
  const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
      xcb_get_keyboard_mapping_reply(c, cookie, nullptr), &std::free);
  if (!reply) return false;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
  const int count = reply->keysyms_per_keycode;
  // the second group's levels follow the first's; the group of the press is in bits 13 and 14
  const int first = ((key.nativeModifiers() >> 13) & 3) == 1 && count >= 4 ? 2 : 0;
  // Latin-1 keysyms are their characters
  const auto latin = [&](int i) -> char32_t {
    const xcb_keysym_t s = i < count ? syms[i] : 0;
    return (s >= 0x20 && s <= 0x7e) || (s >= 0xa0 && s <= 0xff) ? char32_t(s) : 0;
  };
  marks = {latin(first), latin(first + 1)};
  return true;
}

TKeyMarks UsMarks(int key) {
  static const char pairs[] = "1!2@3#4$5%6^7&8*9(0)-_=+.>,</?;:'\"[{]}\\|`~";
  if (key < 0x20 || key > 0x7e) return {};
  for (int i = 0; pairs[i]; i += 2)
    if (pairs[i] == key || pairs[i + 1] == key) return {char32_t(pairs[i]), char32_t(pairs[i + 1])};
  return {char32_t(key), 0};
}

}  // namespace

char32_t TKeyMarks::FirstOf(std::u32string_view marks) const {
  const auto bears = [&](char32_t c) { return c && marks.find(c) != std::u32string_view::npos; };
  if (bears(Plain)) return Plain;
  const bool named = (Shifted >= '0' && Shifted <= '9') || Shifted == '.';
  return bears(Shifted) && (Shift || named) ? Shifted : 0;
}

TKeyMarks KeyMarksOf(const QKeyEvent& key) {
  if (key.modifiers() & Qt::KeypadModifier) return {};
  TKeyMarks marks;
  if (!XMarks(key, marks)) marks = UsMarks(key.key());
  marks.Shift = key.modifiers() & Qt::ShiftModifier;
  return marks;
}

int DigitOf(const TKeyMarks& marks) {
  const char32_t digit = marks.FirstOf(U"0123456789");
  return digit ? int(digit - '0') : -1;
}

bool IsPeriodKey(const QKeyEvent& key) { return KeyMarksOf(key).FirstOf(U".") != 0; }

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
  }
}
