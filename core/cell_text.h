#pragma once
// The texts of grid cells as the cell painter shows them: split in two parts, and converted by the
// cell's format kind (calls in suit-mark notation, numbers with thousands separators, day numbers
// as dates).
#include <string>

// Format kinds of a cell.
enum TCellFormatKind { fkPlain = 0, fkCall = 1, fkNumber = 2, fkDate = 3, fkPicture = 4 };

// Left and right of the first delimiter, both trimmed of characters below 33; without the delimiter
// left is the text unchanged and right is empty.
void SplitTwoParts(const std::string& text, std::string& left, std::string& right, const std::string& delimiter);

// The text of a data cell converted by its format kind; texts of fewer than three bytes, pictures
// and texts that do not read as their kind stay as they are (numbers lose their commas).
std::string ConvertCellText(const std::string& text, int formatKind, int decimals);
