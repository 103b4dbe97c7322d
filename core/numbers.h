#pragma once
// Locale-free number text and the integer arithmetic helpers every layer shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string IntToStr(long long value);
// Whole decimal number, optional sign, surrounding blanks allowed; nothing else.
std::optional<long long> TryStrToInt(std::string_view text);
// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);
long long StrToIntDef(std::string_view text, long long fallback);
// Decimal number with "." as separator (an exponent is accepted too).
std::optional<double> TryStrToFloat(std::string_view text);
// Fixed-point text with the given number of decimals and "." as separator.
std::string FloatToFixed(double value, int decimals);
// The value with that many decimals as a number pattern ("##0.00" for 2) shows it: its first 15
// significant decimal digits rounded half away from zero (0.125 gives "0.13", 2.675 "2.68"), "."
// as separator, never "-0.00".
std::string FloatToDecimals(double value, int decimals);
// Shortest text that reads back as the same double.
std::string FloatToStr(double value);

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long RoundHalfEven(double value);
// Division rounding toward minus infinity, and the matching non-negative modulo.
long long FloorDiv(long long a, long long b);
long long FloorMod(long long a, long long b);
