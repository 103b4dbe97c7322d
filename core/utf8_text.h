#pragma once
// Stepping through UTF-8 text by whole characters, for routines about characters on screen.
#include <cstddef>
#include <string_view>

// The bytes of the character that starts at the byte position: its lead byte's count when the
// continuation bytes follow, else 1 (a stray or cut byte counts as one character of its own).
size_t Utf8CharSize(std::string_view text, size_t at);
// The number of characters in the text.
size_t Utf8Length(std::string_view text);
