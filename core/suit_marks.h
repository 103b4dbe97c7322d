#pragma once
// Suit marks in text ("!S", "!H", "!N" ...) and the suit-colour schemes they are painted in.
#include <array>
#include <string>

#include "core/graphic_types.h"

using TSuitColorRow = std::array<TColor, 5>;  // club, diamond, heart, spade, no trump

extern std::array<TSuitColorRow, 4> SuitColors;  // 0 two-colour deck ... 3 four-colour deck
extern int SuitColorScheme;
// The deal formatter's fixed schemes.
extern const TSuitColorRow FourColorSuitColors;
extern const TSuitColorRow TwoColorSuitColors;

// The schemes of the table and scheme 0 in use; also the tests' reset.
void SetDefaultSuitColors();
// The colour of a strain 0..4 in the scheme in use; a scheme of 4 or more reads scheme 0.
TColor SuitColor(int strain);
// A scheme's colours as the table starts them, whatever SuitColors holds now; a scheme outside
// 0..3 reads scheme 0.
TSuitColorRow DefaultSuitColorRow(int scheme);

// A suit mark is "!" + one of "CDHSN" (either case); the painter reads "!NT" as "!N".
bool IsSuitMarkLetter(char c);
// The text with its marks ("!" or "@" + a suit letter, "!N", "!NT") as plain symbol text.
std::string SuitMarksToSymbols(const std::string& text);

// "RRGGBB" as a colour value; white for a text shorter than 4 characters or with a digit that
// is not hexadecimal.
TColor HtmlColorToColor(const std::string& text);
