#include "core/text_encoding.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

#include "core/text_utils.h"

bool IsValidUtf8(std::string_view s) {
  int32_t i = 0, n = (int32_t)s.size();
  while (i < n) {
    // Runs of plain ASCII, most of a hand record, sixty-four bytes at a time, then eight.
#ifdef __SSE2__
    for (; n - i >= 64; i += 64) {
      const auto* block = reinterpret_cast<const __m128i*>(s.data() + i);
      const __m128i bits = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                                        _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
      if (_mm_movemask_epi8(bits) != 0) break;
    }
    if (i == n) break;  // the runs ended the text: the byte after it is none of its own
#endif
    uint64_t word;
    if (n - i >= 8 && (std::memcpy(&word, s.data() + i, 8), (word & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    if (c < 0) return false;
  }
  return true;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string ConvertToUtf8(std::string_view bytes, const char* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_convert("UTF-8", encoding, nullptr, 0, bytes.data(), (int32_t)bytes.size(), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::string out(length, '\0');
  status = U_ZERO_ERROR;
  ucnv_convert("UTF-8", encoding, out.data(), length, bytes.data(), (int32_t)bytes.size(), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
  return out;
}

// What tells a right reading of a text from a wrong one is in its words: a wrong code page breaks
// them with symbols ("Ma³gorzata", "£ódŸ"), controls and letters of other scripts, turns their case
// ("йЧБО"), and gives letters that no one language writes together ("Dvoøák", "Òóðíèð").

// The letters beyond ASCII that a language writes, lower case; a script alone stands for the
// languages written in it whose letters are not listed.
struct TAlphabet {
  UScriptCode script;
  std::u16string letters;  // empty: every letter of the script
};

const std::vector<TAlphabet>& Alphabets() {
  static const std::vector<TAlphabet> alphabets = {
      {USCRIPT_LATIN, u"äöüß"},                            // German
      {USCRIPT_LATIN, u"àâæçéèêëîïôœùûüÿ"},                // French
      {USCRIPT_LATIN, u"áéíñóúü"},                         // Spanish
      {USCRIPT_LATIN, u"áâãàçéêíóôõú"},                    // Portuguese
      {USCRIPT_LATIN, u"àèéìíîòóùú"},                      // Italian
      {USCRIPT_LATIN, u"áéíóúàèëïöü"},                     // Dutch
      {USCRIPT_LATIN, u"æøåéèêóòô"},                       // Danish, Norwegian
      {USCRIPT_LATIN, u"åäöé"},                            // Swedish
      {USCRIPT_LATIN, u"äöåšž"},                           // Finnish
      {USCRIPT_LATIN, u"áðéíóúýþæö"},                      // Icelandic
      {USCRIPT_LATIN, u"çğıöşüâîûİ"},                      // Turkish
      {USCRIPT_LATIN, u"ąćęłńóśźż"},                       // Polish
      {USCRIPT_LATIN, u"áčďéěíňóřšťúůýž"},                 // Czech
      {USCRIPT_LATIN, u"áäčďéíĺľňóôŕšťúýž"},               // Slovak
      {USCRIPT_LATIN, u"áéíóöőúüű"},                       // Hungarian
      {USCRIPT_LATIN, u"ăâîșşțţ"},                         // Romanian
      {USCRIPT_LATIN, u"čćđšž"},                           // Serbian, Croatian, Slovenian
      {USCRIPT_CYRILLIC, u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},  // Russian
      {USCRIPT_CYRILLIC, u"абвгдежзийклмнопрстуфхцчшщъьюяѝ"},    // Bulgarian
      {USCRIPT_CYRILLIC, u"абвгдђежзијклљмнњопрстћуфхцчџш"},     // Serbian
      {USCRIPT_CYRILLIC, u"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"},  // Ukrainian
      {USCRIPT_GREEK, u"αβγδεζηθικλμνξοπρστυφχψωςάέήίόύώϊϋΐΰ"},
      {USCRIPT_HEBREW, u""},
      {USCRIPT_ARABIC, u""},
      {USCRIPT_HAN, u""},  // Chinese, Japanese, Korean
  };
  return alphabets;
}

bool InAlphabet(const TAlphabet& alphabet, UChar32 letter, UScriptCode script) {
  if (script != alphabet.script) return false;
  if (alphabet.letters.empty()) return true;
  return letter <= 0xFFFF && alphabet.letters.find(char16_t(letter)) != std::u16string::npos;
}

// The script of a letter; the ideographs and the syllables written among them as one.
UScriptCode ScriptOf(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(c, &status);
  if (U_FAILURE(status)) return USCRIPT_COMMON;
  const bool eastAsian = script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_HANGUL ||
                         script == USCRIPT_BOPOMOFO;
  return eastAsian ? USCRIPT_HAN : script;
}

// A character that no text means: a control of the C1 range, an unassigned or private one, or the
// converter's mark for bytes it cannot read.
bool IsNoCharacter(UChar32 c) {
  if ((c >= 0x80 && c <= 0x9F) || c == 0xFFFD || c == 0x1A) return true;
  const int8_t type = u_charType(c);
  return type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE;
}

// A character beyond ASCII that is neither a letter nor a mark, a blank, a dash, a bracket or a
// quote: beside a letter, a sign that the word was read in the wrong code page. CJK punctuation
// stands beside ideographs in their own texts.
bool IsSymbolInWords(UChar32 c) {
  if (c < 0x80 || c == 0xAD || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return false;
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER: case U_LOWERCASE_LETTER: case U_TITLECASE_LETTER: case U_MODIFIER_LETTER:
    case U_OTHER_LETTER: case U_NON_SPACING_MARK: case U_ENCLOSING_MARK: case U_COMBINING_SPACING_MARK:
    case U_SPACE_SEPARATOR: case U_DASH_PUNCTUATION: case U_START_PUNCTUATION: case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION: case U_FINAL_PUNCTUATION:
      return false;
    default:
      return true;
  }
}

// How much a character beside a letter breaks its word: a character no text means more than a
// symbol, a letter or a blank nothing.
int Breaks(UChar32 c) { return IsNoCharacter(c) ? 3 : IsSymbolInWords(c) ? 2 : 0; }

bool IsMark(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

// How oddly a reading reads: the characters no text means and the symbols beside letters, the
// letters of two scripts and the small letters before capitals inside words, and the letters beyond
// ASCII of its words that the one alphabet that holds most of them lacks. A character standing
// alone says nothing of the code page.
int Oddities(std::u16string_view text) {
  int odd = 0;
  UChar32 previous = ' ';
  bool previousLetter = false;
  UScriptCode previousScript = USCRIPT_COMMON;
  std::vector<std::pair<UChar32, int>> letters;  // beyond ASCII, small, with their counts
  std::vector<UChar32> word;                      // those of the word so far
  size_t wordLetters = 0;
  const auto endWord = [&] {
    // A letter alone, as in "Ø. Hansen", says little of its alphabet.
    if (wordLetters >= 2) {
      for (UChar32 letter : word) {
        auto found = std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.first == letter; });
        if (found == letters.end()) letters.emplace_back(letter, 1);
        else ++found->second;
      }
    }
    word.clear();
    wordLetters = 0;
  };
  for (int32_t at = 0, size = int32_t(text.size()); at < size;) {
    UChar32 c;
    U16_NEXT(text.data(), at, size, c);
    if (IsMark(c)) continue;  // a combining accent stays in its word
    const bool letter = u_isalpha(c);
    if (letter) odd += Breaks(previous);
    if (previousLetter) odd += Breaks(c);
    const UScriptCode script = letter ? ScriptOf(c) : USCRIPT_COMMON;
    if (letter && previousLetter) {
      if (script != previousScript && script > USCRIPT_INHERITED && previousScript > USCRIPT_INHERITED) ++odd;
      if (u_islower(previous) && u_isupper(c) && (previous >= 0x80 || c >= 0x80)) ++odd;
    }
    if (letter) {
      ++wordLetters;
      if (c >= 0x80) word.push_back(u_tolower(c) >= 0x80 ? u_tolower(c) : c);
    } else {
      endWord();
    }
    previous = c;
    previousLetter = letter;
    previousScript = script;
  }
  endWord();
  int total = 0, held = 0;
  for (const auto& [letter, count] : letters) total += count;
  for (const TAlphabet& alphabet : Alphabets()) {
    int inIt = 0;
    for (const auto& [letter, count] : letters)
      if (InAlphabet(alphabet, letter, ScriptOf(letter))) inIt += count;
    held = std::max(held, inIt);
  }
  return odd + total - held;
}

// Each word of a text that holds a byte above ASCII, once, one to a line: what its readings in code
// pages that keep ASCII differ in, however long and repetitive the text. Words end at the bytes
// below "@" (blanks, quotes, digits, punctuation), which no multi-byte code page uses inside a
// character.
std::string WordsBeyondAscii(std::string_view bytes) {
  std::unordered_set<std::string_view> seen;
  std::string words;
  size_t start = 0;
  bool beyond = false;
  for (size_t at = 0; at <= bytes.size(); ++at) {
    const unsigned char c = at < bytes.size() ? (unsigned char)bytes[at] : 0;
    if (c >= 0x40) {
      beyond = beyond || c >= 0x80;
      continue;
    }
    if (beyond && seen.insert(bytes.substr(start, at - start)).second)
      words.append(bytes.substr(start, at - start)).append(1, '\n');
    start = at + 1;
    beyond = false;
  }
  return words;
}

// The bytes in a code page, as UTF-16. Strict: false when a byte sequence has no character there;
// else such bytes read as U+FFFD.
bool ConvertToUtf16(std::string_view bytes, const char* codePage, bool strict, std::u16string& out) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(codePage, &status);
  if (strict) ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) {
    ucnv_close(converter);
    return false;
  }
  out.resize(bytes.size() + 1);
  const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                       bytes.data(), int32_t(bytes.size()), &status);
  ucnv_close(converter);
  out.resize(U_SUCCESS(status) ? size_t(length) : 0);
  return U_SUCCESS(status);
}

// High bytes that stand alone between ASCII, as the accented letters of Western text do; a text
// made mostly of them is no text of a multi-byte code page, whose characters run two bytes and more.
bool MostlyLoneHighBytes(std::string_view bytes) {
  size_t high = 0, lone = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if ((unsigned char)bytes[at] < 0x80) continue;
    ++high;
    const bool before = at > 0 && (unsigned char)bytes[at - 1] >= 0x80;
    const bool after = at + 1 < bytes.size() && (unsigned char)bytes[at + 1] >= 0x80;
    if (!before && !after) ++lone;
  }
  return lone * 4 > high;
}

constexpr std::pair<std::string_view, const char*> IsoSiblings[] = {
    {"ISO-8859-1", "windows-1252"}, {"ISO-8859-2", "windows-1250"}, {"ISO-8859-5", "windows-1251"},
    {"ISO-8859-7", "windows-1253"}, {"ISO-8859-8", "windows-1255"}, {"ISO-8859-9", "windows-1254"}};

// The code page of a text that is neither marked nor UTF-8, judged on the whole text: the code
// page of the player's language, weighed against the detector's guesses and the other code pages
// the languages' files are written in; the reading with the fewest oddities wins, and of equals the
// language's own code page, a player's files being mostly in it. A text whose high bytes mostly
// stand alone is never read in a multi-byte code page.
std::string WeighedCodePage(std::string_view bytes) {
  const std::string language = LanguageCodePage(LanguageNo);
  std::vector<std::string> candidates = {language};
  const auto add = [&candidates](std::string name) {
    if (std::find(candidates.begin(), candidates.end(), name) == candidates.end()) candidates.push_back(std::move(name));
  };
  if (language == std::string_view("windows-1251")) add("KOI8-R");
  UErrorCode status = U_ZERO_ERROR;
  if (UCharsetDetector* detector = ucsdet_open(&status); U_SUCCESS(status)) {
    ucsdet_setText(detector, bytes.data(), int32_t(bytes.size()), &status);
    int32_t found = 0;
    const UCharsetMatch** matches = U_SUCCESS(status) ? ucsdet_detectAll(detector, &found, &status) : nullptr;
    for (int32_t i = 0; matches && U_SUCCESS(status) && i < found; ++i) {
      const char* name = ucsdet_getName(matches[i], &status);
      if (U_FAILURE(status) || !name) break;
      const std::string_view guess = name;
      // An ISO code page after its Windows sibling, which Windows programs write and which wins a
      // tie; Latin-1 and Latin-5 only as their siblings, as browsers read them.
      for (const auto& [iso, windows] : IsoSiblings)
        if (guess.starts_with(iso)) add(windows);
      if (guess != "ISO-8859-1" && guess != "ISO-8859-9" && (guess == "UTF-8" || !guess.starts_with("UTF-")))
        add(std::string(guess));
    }
    ucsdet_close(detector);
  }
  for (TLang other = 0; other < LanguageCount; ++other) add(LanguageCodePage(other));

  const std::string words = WordsBeyondAscii(bytes);
  const bool lone = MostlyLoneHighBytes(bytes);
  std::string best = language;
  int fewest = std::numeric_limits<int>::max();
  std::u16string reading;
  for (const std::string& candidate : candidates) {
    UErrorCode openStatus = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(candidate.c_str(), &openStatus);
    if (U_FAILURE(openStatus)) continue;
    // UTF-8 is weighed with its faults read as U+FFFD: a text that is mostly UTF-8 reads best so.
    const bool multiByte = ucnv_getMaxCharSize(converter) > 1 && candidate != "UTF-8";
    ucnv_close(converter);
    if (multiByte && lone) continue;
    // A multi-byte code page in which some bytes are no characters is no code page of the text.
    if (!ConvertToUtf16(words, candidate.c_str(), multiByte, reading)) continue;
    const int odd = Oddities(reading);
    if (odd < fewest) {
      fewest = odd;
      best = candidate;
    }
  }
  return best;
}

std::string DecodeUndeclared(std::string_view bytes) {
  std::string converted = ConvertToUtf8(bytes, WeighedCodePage(bytes).c_str());
  return converted.empty() ? ConvertToUtf8(bytes, "windows-1252") : converted;
}

// A declared label as the converter's own name of it: Latin-1 and ASCII are read as Windows-1252
// and Latin-5 as Windows-1254, as browsers read them, and a page's claim of UTF-16 means UTF-8
// (its bytes are ASCII to have been read at all). Empty for a label no converter knows.
std::string CodePageOfLabel(std::string_view label) {
  std::string name = LowerAscii(std::string(TrimControls(label)));
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  if (name.starts_with("utf-16") || name == "unicode") return "UTF-8";
  if (name == "iso-8859-9" || name == "latin5") return "windows-1254";
  if (name.empty()) return "";
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status)) return "";
  const char* canonical = ucnv_getName(converter, &status);
  std::string codePage = U_SUCCESS(status) && canonical ? canonical : name;
  ucnv_close(converter);
  return codePage == "ISO-8859-1" || codePage == "US-ASCII" ? "windows-1252" : codePage;
}

// Where "charset" names a value in text from `from` on: "charset = 'x'", "charset=x;".
std::string CharsetValueAfter(std::string_view text, size_t from) {
  for (size_t at = from; (at = text.find("charset", at)) != std::string_view::npos;) {
    at += 7;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size() || text[at] != '=') continue;
    ++at;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) ++at;
    const size_t end = text.find_first_of("\"'; \t\r\n>,", at);
    return std::string(text.substr(at, end == std::string_view::npos ? end : end - at));
  }
  return "";
}

}  // namespace

const char* LanguageCodePage(TLang language) {
  // By LanguageNames: the code page Windows keeps for each language's texts.
  static constexpr std::array<const char*, LanguageCount> codePages = {
      "windows-1252", "windows-1252", "windows-1252", "windows-1252", "windows-1252", "windows-1252", "windows-1252",
      "windows-1252", "windows-1252", "windows-1252", "windows-1252", "windows-1252", "windows-1254", "windows-1250",
      "windows-1251", "windows-1251", "GBK",          "windows-1250", "windows-1250", "windows-1253", "windows-1250",
      "windows-1252", "windows-1250", "windows-1255", "windows-1252"};
  return language >= 0 && language < LanguageCount ? codePages[size_t(language)] : "windows-1252";
}

std::string DecodeText(std::string_view text, std::string_view declaredCharset) {
  struct Bom {
    std::string_view mark;
    const char* encoding;
  };
  // UTF-32 first: its little-endian mark begins with that of UTF-16.
  static const Bom boms[] = {{"\xEF\xBB\xBF", "UTF-8"},
                             {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
                             {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
                             {"\xFF\xFE", "UTF-16LE"},
                             {"\xFE\xFF", "UTF-16BE"}};
  for (const Bom& bom : boms) {
    if (!text.starts_with(bom.mark)) continue;
    const std::string_view rest = text.substr(bom.mark.size());
    if (bom.encoding != std::string_view("UTF-8")) return ConvertToUtf8(rest, bom.encoding);
    if (IsValidUtf8(rest)) return std::string(rest);
    // Bytes that are not UTF-8 after its mark are read as under a UTF-8 label: as unmarked text.
    return DecodeUndeclared(rest);
  }
  if (const std::string declared = CodePageOfLabel(declaredCharset); !declared.empty()) {
    if (declared == "UTF-8") {
      if (IsValidUtf8(text)) return std::string(text);
    } else if (std::string converted = ConvertToUtf8(text, declared.c_str()); !converted.empty()) {
      return converted;
    }
    // Invalid UTF-8 under a UTF-8 label is read as any unmarked text: its bytes are the proof.
  }
  if (IsValidUtf8(text)) return std::string(text);
  return DecodeUndeclared(text);
}

std::string CharsetOfContentType(std::string_view contentType) {
  const size_t parameters = contentType.find(';');
  if (parameters == std::string_view::npos) return "";
  return CharsetValueAfter(LowerAscii(std::string(contentType)), parameters);
}

std::string MetaCharset(std::string_view page) {
  // As a browser looks: within the page's first kilobytes, the first meta tag that names one.
  const std::string start = LowerAscii(std::string(page.substr(0, 4096)));
  for (size_t meta = start.find("<meta"); meta != std::string::npos; meta = start.find("<meta", meta + 5)) {
    const size_t end = start.find('>', meta);
    const std::string tag = start.substr(meta, end == std::string::npos ? end : end - meta);
    if (std::string value = CharsetValueAfter(tag, 0); !value.empty()) return value;
  }
  return "";
}
