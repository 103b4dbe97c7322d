/*
 * Converts numbers to text and back without regard to the locale, and supplies rounding and floor
 * division. The parsers trim the text and accept it only if all of it is a number, returning no
 * value otherwise. The formatters build on std::to_chars.
 */
#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/text_utils.h"

std::string IntToStr(long long value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<long long> TryStrToInt(std::string_view text) {
  std::string_view s = TrimControls(text);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Rejects trailing characters, as in "12a", and values too large for long long.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

long long StrToIntDef(std::string_view text, long long fallback) {
  return TryStrToInt(text).value_or(fallback);
}

std::optional<double> TryStrToFloat(std::string_view text) {
  std::string_view s = TrimControls(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // std::from_chars also reads "inf" and "nan", which the finite test turns away.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FloatToFixed(double value, int decimals) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // A value too long for the buffer, such as 1e70, gives "0".
  if (ec != std::errc()) return "0";
  std::string out(buf, end);
  // "-0.00" reads badly in a score column
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string FloatToDecimals(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0) return FloatToFixed(value, std::max(decimals, 0));
  // "d.dddddddddddddde-XX": the 15 significant digits the pattern works on
  char buf[32];
  // Rounding works on these 15 decimal digits, not on the binary value: 2.675 is stored slightly
  // below itself, yet its digits read 2675 and round up to 2.68. The sign is left off until the
  // end.
  char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14).ptr;
  std::string digits(1, buf[0]);
  char* e = std::find(buf, end, 'e');
  digits.append(buf + 2, e);
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  int point = exponent + 1;  // digits before the decimal point
  // The number of leading digits that remain: 2.675 with 2 decimals has point 1 and keeps 3. Below
  // zero, the value is too small to reach even the rounding digit and becomes zero.
  const int kept = point + decimals;
  if (kept < 0) {
    digits.clear();
    point = -decimals;
  } else if (kept < int(digits.size())) {
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (up) {
      int i = kept - 1;
      // Carries through nines: 9.996 to 2 decimals turns 999 into 000, then a 1 goes in front and
      // the point moves, giving 10.00.
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(0, "1");
        ++point;
      }
    }
  } else {
    digits.append(kept - digits.size(), '0');
  }
  std::string text = point > 0 ? digits.substr(0, point) : "0";
  if (decimals > 0) text += "." + (point >= 0 ? digits.substr(point) : std::string(-point, '0') + digits);
  // The sign returns only if a nonzero digit is left.
  if (value < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(0, "-");
  return text;
}

std::string FloatToStr(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

long long RoundHalfEven(double value) {
  double r = std::nearbyint(value);  // default rounding mode is to nearest, ties to even
  return static_cast<long long>(r);
}

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  // C++ division truncates toward zero, so an inexact quotient of unlike signs is one too high: -7
  // / 2 gives -3 and becomes -4. b must not be zero.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For -7 and 2 this is -7 + 8 = 1; the result is never negative while b is positive.
long long FloorMod(long long a, long long b) { return a - FloorDiv(a, b) * b; }
