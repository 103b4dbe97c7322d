#pragma once
// Breaking captions and titles into lines: by pixel width through a measurer, or by a count of
// characters. Whole UTF-8 characters are never split.
#include <functional>
#include <string>
#include <string_view>

// The pixel width of a piece of text in the font that will show it.
using TTextWidth = std::function<int(std::string_view)>;

// The text broken into lines no wider than maxWidth where it can be, after a blank or a
// punctuation mark that fits; a word too long for a line is cut. Lines are joined by CR LF.
std::string WrapToWidth(std::string_view text, int maxWidth, const TTextWidth& width);

// A title of blank-separated words as two lines of about equal width; line2 is empty for one word.
void SplitTextInTwoLines(std::string_view text, const TTextWidth& width, std::string& line1, std::string& line2);

// A text that holds a name between fixed parts, as "West - " + "Jasper Konow#2088" + "  [11]":
// where room is short the name gives way and the fixed parts show whole.
struct TNamedText {
  std::string Before, Name, After;
  std::string Whole() const { return Before + Name + After; }
};
// The whole text when it is no wider than maxWidth; else the name cut short at its end, an
// ellipsis after what is kept, as far as it takes (the ellipsis alone at the most).
std::string FitName(const TNamedText& text, int maxWidth, const TTextWidth& width);

// The line separator of a label's caption.
constexpr char LabelLineBreak = '\x16';
// The caption with a line separator after the first blank or comma (only commas with commaOnly)
// at the column or later (the first character is column 1); quoted text is never broken, and a
// separator already in the caption starts a new line.
std::string WrapAtColumn(std::string_view text, int column, bool commaOnly);
