/*
 * Compares two cell texts by the rule of a numbered kind, giving the sign that StableSortRows
 * sorts by. CompareCells calls CompareByKind, which picks the helper for the kind, and turns an
 * exception from there into "equal". The text kinds share one collator whose strength is set anew
 * before each comparison. The date kinds read cells through the global FormatSettings, so these
 * must not change in the middle of a sort.
 */
#include "core/grid_sort.h"

#include <unicode/ucol.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/calls.h"
#include "core/format_settings.h"
#include "core/numbers.h"
#include "core/text_utils.h"

namespace {

// Takes the sign before any conversion to int, since a difference such as 0.4 would otherwise be
// cut to 0.
template <class T>
int Sign(T v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int ByteOrder(const std::string& a, const std::string& b) { return Sign(a.compare(b)); }

// The one collator; its strength changes only when a sort asks for the other one.
class Collator {
 public:
  Collator() {
    UErrorCode status = U_ZERO_ERROR;
    // The empty locale name asks ICU for its root rules, so the order does not depend on the
    // machine's language. A failed opening shows only when Compare throws.
    collator_.reset(ucol_open("", &status));
    if (U_FAILURE(status)) collator_.reset();
    SetStrength(UCOL_SECONDARY);
  }
  int Compare(const std::string& a, const std::string& b, bool caseSensitive) {
    if (!collator_) throw std::runtime_error("no collator");
    // Secondary strength tells accents apart but not case; tertiary adds case.
    SetStrength(caseSensitive ? UCOL_TERTIARY : UCOL_SECONDARY);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(collator_.get(), a.data(), int32_t(a.size()), b.data(),
                                          int32_t(b.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("unreadable text");
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
  }

 private:
  void SetStrength(UCollationStrength strength) {
    if (collator_ && strength != strength_) {
      ucol_setStrength(collator_.get(), strength);
      strength_ = strength;
    }
  }
  struct Close {
    void operator()(UCollator* c) const { ucol_close(c); }
  };
  std::unique_ptr<UCollator, Close> collator_;
  // UCOL_DEFAULT differs from both strengths used, so the constructor's SetStrength really reaches
  // the collator.
  UCollationStrength strength_ = UCOL_DEFAULT;
};

// Commas go as thousands separators, "1,234" being 1234. An empty or unreadable cell counts as 0
// and so sorts between the negative and the positive numbers.
double NumberOf(std::string text) {
  text = ReplaceAll(std::move(text), ",", "");
  return TryStrToFloat(text).value_or(0);
}

int CompareNumbers(const std::string& a, const std::string& b) { return Sign(NumberOf(a) - NumberOf(b)); }

std::string BeforeFirst(const std::string& text, char c) {
  size_t at = text.find(c);
  return at == std::string::npos ? text : text.substr(0, at);
}

std::string AfterFirst(const std::string& text, char c) {
  size_t at = text.find(c);
  return at == std::string::npos ? std::string() : text.substr(at + 1);
}

int TextsWithNumbers(std::string a, std::string b) {
  // An empty text on either side gives -1, so two empty cells each come before the other;
  // StableSortRows is built to bear that.
  if (a.empty() || b.empty()) return -1;
  // When a does not start with a digit, the beginning both texts share is cut off, so "Table 9"
  // and "Table 10" are compared as the numbers 9 and 10.
  if (a[0] < '0' || a[0] > '9') {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i < a.size()) {  // A ending first removes nothing
      a.erase(0, i);
      b.erase(0, i);
    }
  }
  if (a == b) return 0;
  auto x = TryStrToInt(a), y = TryStrToInt(b);
  if (x && y) return *x > *y ? 1 : -1;
  return ByteOrder(a, b);
}

int DatesAndTimes(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty() || a == "?" || b == "?") return -1;
  auto x = ReadDateTime(a), y = ReadDateTime(b);
  // Unreadable dates count as equal, which differs from the -1 for an empty cell or "?".
  if (!x || !y) return 0;
  return Sign(*x - *y);
}

int Dates(const std::string& a, const std::string& b) {
  auto x = ReadDate(a), y = ReadDate(b);
  if (!x || !y) return 0;
  return Sign(*x - *y);
}

// The base bid decides first, then the doubling, and last the bytes after the first "!".
int Calls(const std::string& a, const std::string& b) {
  int x = StrToBid(a), y = StrToBid(b);
  if (int r = Sign(BaseBid(x) - BaseBid(y))) return r;
  if (int r = Sign(DoublingOf(x) - DoublingOf(y))) return r;
  return ByteOrder(AfterFirst(a, '!'), AfterFirst(b, '!'));
}

// Renames the honours so that alphabetical order is card order: A, K, Q, J become Z, Y, X, W,
// above "T" and the digits.
std::string HonourKey(std::string text) {
  for (char& c : text) switch (c) {
      case 'A': c = 'Z'; break;
      case 'K': c = 'Y'; break;
      case 'Q': c = 'X'; break;
      case 'J': c = 'W'; break;
    }
  return text;
}

// Makes a pair one decimal number that sorts by its first part, then its second. Adding 1000 gives
// second parts from 0 to 8999 four digits: "12-5" becomes 12.1005 and "12-10" 12.1010, where plain
// 12.5 would lie above 12.10.
std::string NumberPair(const std::string& text) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return text;
  auto b = TryStrToInt(text.substr(dash + 1));
  if (!b) throw std::invalid_argument("no number after the dash");
  return text.substr(0, dash) + "." + IntToStr(*b + 1000);
}

// The number before the dash decides, then the bytes of the rest, so "2-10" comes before "2-9". A
// text without a dash counts as 0 in front and is its own rest.
int DashedIntegers(const std::string& a, const std::string& b) {
  auto lead = [](const std::string& t) {
    return t.find('-') == std::string::npos ? 0LL : StrToIntDef(t.substr(0, t.find('-')), 0);
  };
  auto rest = [](const std::string& t) { return t.find('-') == std::string::npos ? t : AfterFirst(t, '-'); };
  if (int r = Sign(lead(a) - lead(b))) return r;
  return ByteOrder(rest(a), rest(b));
}

}  // namespace

int CollateTexts(const std::string& a, const std::string& b, bool caseSensitive) {
  static Collator collator;
  return collator.Compare(a, b, caseSensitive);
}

int CompareByKind(int kind, const std::string& a, const std::string& b) {
  switch (kind) {
    case 0: case 1: case 2: return CollateTexts(a, b, false);
    case 3: return CollateTexts(a, b, true);
    case 4: case 5: case 7: case 8: return CompareNumbers(a, b);
    case 6: return CompareNumbers(BeforeFirst(a, '%'), BeforeFirst(b, '%'));
    case 9: return TextsWithNumbers(a, b);
    case 10: return DatesAndTimes(a, b);
    case 11: return Dates(a, b);
    case 12: return Calls(a, b);
    case 13: {
      auto strip = [](std::string t) { return ReplaceAll(ReplaceAll(std::move(t), "~", ""), "!", ""); };
      return CollateTexts(strip(a), strip(b), false);
    }
    case 14:
      // Length goes before rank: "A" comes before "32". Kind 15 compares by rank without this
      // step.
      if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
      return CollateTexts(HonourKey(a), HonourKey(b), false);
    case 15: return CollateTexts(HonourKey(a), HonourKey(b), false);
    // Calls all cells equal, so a stable sort leaves the rows as they stand.
    case 16: return 0;
    case 17: return CompareNumbers(NumberPair(a), NumberPair(b));
    case 18: return DashedIntegers(a, b);
  }
  throw std::out_of_range("compare kind");
}

int CompareCells(int kind, bool descending, const std::string& a, const std::string& b) {
  int r = 0;
  try {
    r = CompareByKind(kind, a, b);
  } catch (const std::exception&) {
    // With 0 the stable sort can go on past a cell the kind cannot read; an unknown kind ends here
    // too.
    return 0;
  }
  return descending ? -r : r;
}
