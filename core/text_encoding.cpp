#include "core/text_encoding.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <cstring>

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

std::string ConvertToUtf8(const std::string& bytes, const char* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_convert("UTF-8", encoding, nullptr, 0, bytes.data(), (int32_t)bytes.size(), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::string out(length, '\0');
  status = U_ZERO_ERROR;
  ucnv_convert("UTF-8", encoding, out.data(), length, bytes.data(), (int32_t)bytes.size(), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
  return out;
}

// The detector's guess for text that is neither marked nor UTF-8, when it is fairly sure;
// otherwise the code page of the player's language. Latin-1 is read as Windows-1252: they agree
// everywhere but in the C1 controls, which Windows files never mean.
std::string DetectLegacyEncoding(const std::string& bytes) {
  std::string name = LanguageCodePage(LanguageNo);
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_FAILURE(status)) return name;
  ucsdet_setText(detector, bytes.data(), (int32_t)bytes.size(), &status);
  const UCharsetMatch* match = U_SUCCESS(status) ? ucsdet_detect(detector, &status) : nullptr;
  if (match && U_SUCCESS(status)) {
    const char* found = ucsdet_getName(match, &status);
    int32_t confidence = ucsdet_getConfidence(match, &status);
    if (U_SUCCESS(status) && found && confidence >= 30) name = found;
  }
  ucsdet_close(detector);
  if (name == "ISO-8859-1") name = "windows-1252";
  if (name == "UTF-8") name = LanguageCodePage(LanguageNo);
  return name;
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
  const std::string bytes(text);
  for (const Bom& bom : boms) {
    if (bytes.compare(0, bom.mark.size(), bom.mark) != 0) continue;
    std::string rest = bytes.substr(bom.mark.size());
    return bom.encoding == std::string_view("UTF-8") ? rest : ConvertToUtf8(rest, bom.encoding);
  }
  if (const std::string declared = CodePageOfLabel(declaredCharset); !declared.empty()) {
    if (declared == "UTF-8") {
      if (IsValidUtf8(bytes)) return bytes;
    } else if (std::string converted = ConvertToUtf8(bytes, declared.c_str()); !converted.empty()) {
      return converted;
    }
    // Invalid UTF-8 under a UTF-8 label is read as any unmarked text: its bytes are the proof.
  }
  if (IsValidUtf8(bytes)) return bytes;
  std::string converted = ConvertToUtf8(bytes, DetectLegacyEncoding(bytes).c_str());
  return converted.empty() ? ConvertToUtf8(bytes, "windows-1252") : converted;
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
