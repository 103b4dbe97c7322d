#pragma once
// Text forms of PBN files that other programs read: strings with their escapes, and the deal as the
// export form gives it.
#include <string>
#include <string_view>

#include "core/seats.h"

// A PBN string stands for its text with each "\"" and "\\" read as the one character after the
// backslash; any other backslash is kept as it stands. PbnStringText writes a value back as a string.
std::string PbnStringValue(std::string_view written);
std::string PbnStringText(std::string_view value);

// A PBN deal string written from the seat first, the ranks of each suit from the ace down, a hand
// without cards as "-"; a text that is no deal as it stands.
std::string DealFromSeat(std::string_view text, THand first);
