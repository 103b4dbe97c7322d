#pragma once
// The keys named by what is printed on them (the full stop, a digit, plus and minus), read by the
// key a press came from on the player's keyboard layout, not by the character it gives there: on a
// French keyboard the digit row gives "&é..." unshifted and the full stop is Shift with ";".
#include <string_view>

class QKeyEvent;

// The characters the layout prints on a press's key, without and with Shift (Latin-1; 0 for none),
// and whether Shift was held. Where the layout cannot be read, the character of the press and its
// partner on a US keyboard. The number pad's keys bear none: they are read by what they give, the
// same on every layout.
struct TKeyMarks {
  char32_t Plain = 0, Shifted = 0;
  bool Shift = false;
  // The first of the marks asked for that the key stands for, 0 for none. Its plain mark comes
  // first; the shifted one only with Shift held (a Dutch "-" is no "=" without it), but for a digit
  // or the full stop, which some layouts print on the Shift level alone (the French digit row).
  char32_t FirstOf(std::u32string_view marks) const;
};
TKeyMarks KeyMarksOf(const QKeyEvent& key);

// The digit on a key of the main keyboard's digit row; -1 for every other key.
int DigitOf(const TKeyMarks& marks);
// The key of the main keyboard marked with the full stop.
bool IsPeriodKey(const QKeyEvent& key);
// Shift, Ctrl, Alt, AltGr, Meta: held with a key, never a key of their own.
bool IsModifierKey(int key);
