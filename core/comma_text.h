#pragma once
// Comma text: a list written as one text with "," between the items. An item holding a blank,
// a control character, a comma or a double quote is written in double quotes, inner quotes doubled.
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string CommaText(const std::vector<std::string>& items);
// One field of a CSV file: a value holding a comma, a double quote or a line break stands in double
// quotes, inner quotes doubled, so that CSV readers take it whole; any other value as it is.
std::string CsvField(std::string_view value);
// The same of views: a reader's items seen where they stand.
std::string CommaTextOfViews(std::span<const std::string_view> items);
// Items end at commas or, outside double quotes, at blanks and control characters;
// two commas in a row give an empty item, a comma at the end one more. Another delimiter
// (";" in PBN table headers) takes the comma's place. At most `most` items; those after are not read.
std::vector<std::string> SplitCommaText(std::string_view text, char delimiter = ',',
                                        size_t most = std::string_view::npos);
// The double-quoted item whose opening quote is text[at], a doubled quote standing for one, appended
// to item; the position after its closing quote, or the end of the text when it has none.
size_t ReadQuotedItem(std::string_view text, size_t at, std::string& item);
// The same into items, whose room is used again: readers split every line they read.
void SplitCommaText(std::string_view text, std::vector<std::string>& items, char delimiter = ',',
                    size_t most = std::string_view::npos);
