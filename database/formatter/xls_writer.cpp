// The sheet as an Excel 97 workbook: BIFF8 records (fonts, a palette of the sheet's colours, cell
// formats, shared strings with formatting runs, merges, column widths) in a compound file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "core/utf8_text.h"
#include "database/formatter/compound_file.h"
#include "database/formatter/sheet_files.h"

namespace {

constexpr size_t MaxRecordData = 8224;
constexpr size_t MaxStringUnits = 32767;  // the longest text a cell holds
constexpr uint16_t DefaultXF = 15, FirstCellXF = 16, FirstCustomColour = 8, AutoColour = 0x7FFF;

void Add16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8 & 0xFF);
}
void Add32(std::string& out, uint32_t v) {
  Add16(out, v & 0xFFFF);
  Add16(out, v >> 16);
}

void Record(std::string& out, uint16_t type, const std::string& data) {
  Add16(out, type);
  Add16(out, (uint32_t)data.size());
  out += data;
}

// The BOF record that opens a substream of BIFF8.
void Bof(std::string& out, uint16_t kind) {
  std::string data;
  Add16(data, 0x0600);
  Add16(data, kind);
  Add16(data, 0);
  Add16(data, 1997);
  Add32(data, 0);
  Add32(data, 0x0006);
  Record(out, 0x0809, data);
}

// UTF-16 code units of UTF-8 text; a byte that starts no character stands for itself.
std::u16string Utf16(const std::string& text) {
  std::u16string out;
  for (size_t at = 0; at < text.size();) {
    const size_t size = Utf8CharSize(text, at);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data() + at);
    uint32_t code = p[0];
    if (size == 2) code = (p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    if (size == 3) code = (p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    if (size == 4) code = (p[0] & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
    if (code >= 0x10000) {
      code -= 0x10000;
      out += char16_t(0xD800 + (code >> 10));
      out += char16_t(0xDC00 + (code & 0x3FF));
    } else {
      out += char16_t(code);
    }
    at += size;
  }
  return out;
}

void AddUnits(std::string& out, const std::u16string& text) {
  for (char16_t unit : text) Add16(out, unit);
}

auto FontTie(const TSheetFont& f) { return std::tie(f.Points, f.Bold, f.Italic, f.Underline, f.Color); }

struct TFontLess {
  bool operator()(const TSheetFont& a, const TSheetFont& b) const { return FontTie(a) < FontTie(b); }
};

struct TXFKey {
  uint16_t Font;
  THorzAlign HAlign;
  TVertAlign VAlign;
  unsigned Borders;
  auto operator<=>(const TXFKey&) const = default;
};

// A shared string: its text and, where its runs differ in font, the runs' starts and fonts.
struct TSharedString {
  std::u16string Text;
  std::vector<std::pair<uint16_t, uint16_t>> Runs;
  auto operator<=>(const TSharedString&) const = default;
};

class TWorkbook {
 public:
  explicit TWorkbook(const TSheet& sheet) : sheet_(sheet) {}
  std::string Stream();

 private:
  uint16_t FontIndex(const TSheetFont& font);
  uint16_t ColourIndex(TColor color);
  uint16_t XFIndex(const TSheetCell& cell);
  uint32_t StringIndex(const TSheetCell& cell);
  std::string SheetRecords();
  std::string GlobalRecords(uint32_t sheetOffset);
  void SharedStrings(std::string& out);

  const TSheet& sheet_;
  std::map<TSheetFont, uint16_t, TFontLess> fontIds_;
  std::vector<TSheetFont> fonts_;
  std::vector<TColor> colours_;
  std::map<TXFKey, uint16_t> xfIds_;
  std::vector<TXFKey> xfs_;
  std::map<TSharedString, uint32_t> stringIds_;
  std::vector<const TSharedString*> strings_;
  uint32_t stringUses_ = 0;
};

uint16_t TWorkbook::ColourIndex(TColor color) {
  if (color == 0) return AutoColour;
  auto at = std::find(colours_.begin(), colours_.end(), color);
  if (at == colours_.end()) {
    if (colours_.size() >= 56) return AutoColour;  // the palette is full
    at = colours_.insert(colours_.end(), color);
  }
  return uint16_t(FirstCustomColour + (at - colours_.begin()));
}

uint16_t TWorkbook::FontIndex(const TSheetFont& font) {
  auto [at, added] = fontIds_.try_emplace(font, 0);
  if (added) {
    // Font index 4 does not exist in the file format: the fifth font is number 5.
    at->second = uint16_t(fonts_.size() < 4 ? fonts_.size() : fonts_.size() + 1);
    fonts_.push_back(font);
  }
  return at->second;
}

uint16_t TWorkbook::XFIndex(const TSheetCell& cell) {
  const TXFKey key{FontIndex(cell.Font()), cell.HAlign, cell.VAlign, cell.Borders};
  auto [at, added] = xfIds_.try_emplace(key, uint16_t(FirstCellXF + xfs_.size()));
  if (added) xfs_.push_back(key);
  return at->second;
}

uint32_t TWorkbook::StringIndex(const TSheetCell& cell) {
  TSharedString shared;
  const TSheetFont own = cell.Font();
  for (const TTextRun& run : cell.Runs) {
    if (shared.Text.size() >= MaxStringUnits) break;
    const bool differs = !(run.Font == own) || !shared.Runs.empty();
    if (differs && !run.Text.empty()) shared.Runs.emplace_back(uint16_t(shared.Text.size()), FontIndex(run.Font));
    shared.Text += Utf16(run.Text);
  }
  if (shared.Text.size() > MaxStringUnits) shared.Text.resize(MaxStringUnits);
  ++stringUses_;
  auto [at, added] = stringIds_.try_emplace(std::move(shared), (uint32_t)strings_.size());
  if (added) strings_.push_back(&at->first);
  return at->second;
}

std::string TWorkbook::SheetRecords() {
  const int rows = std::min(UsedRows(sheet_), 65536);
  std::string out, data;
  Bof(out, 0x0010);  // a worksheet
  Add16(data, 0);
  Add16(data, 22 * 15);  // 22 pixels in twips
  Record(out, 0x0225, data);  // DEFAULTROWHEIGHT

  for (int col = 0; col < TSheet::ColumnCount; ++col) {
    data.clear();
    Add16(data, col);
    Add16(data, col);
    Add16(data, (uint32_t)std::lround(sheet_.ColumnWidths[col] * 256.0 / 7));  // 7 pixels a character
    Add16(data, DefaultXF);
    Add16(data, 0);
    Add16(data, 0);
    Record(out, 0x007D, data);  // COLINFO
  }

  data.clear();
  Add32(data, 0);
  Add32(data, rows);
  Add16(data, 0);
  Add16(data, TSheet::ColumnCount);
  Add16(data, 0);
  Record(out, 0x0200, data);  // DIMENSIONS

  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < TSheet::ColumnCount; ++col) {
      const TSheetCell& cell = sheet_.At(row, col);
      if (cell.Empty()) continue;
      data.clear();
      Add16(data, row);
      Add16(data, col);
      Add16(data, XFIndex(cell));
      if (cell.Text().empty()) {
        Record(out, 0x0201, data);  // BLANK: a border without text
      } else {
        Add32(data, StringIndex(cell));
        Record(out, 0x00FD, data);  // LABELSST
      }
    }
  }

  data.clear();
  Add16(data, 0x06B4);  // headers and zeros shown, no grid lines
  Add16(data, 0);
  Add16(data, 0);
  Add16(data, 64);
  Add16(data, 0);
  Add16(data, 0);
  Add16(data, 0);
  Add32(data, 0);
  Record(out, 0x023E, data);  // WINDOW2

  std::vector<TMergedArea> merges;
  for (const TMergedArea& area : sheet_.Merges)
    if (area.Row < rows) merges.push_back(area);
  for (size_t from = 0; from < merges.size(); from += 1026) {
    const size_t count = std::min<size_t>(1026, merges.size() - from);
    data.clear();
    Add16(data, (uint32_t)count);
    for (size_t i = from; i < from + count; ++i) {
      Add16(data, merges[i].Row);
      Add16(data, std::min(merges[i].LastRow, rows - 1));
      Add16(data, merges[i].Col);
      Add16(data, merges[i].LastCol);
    }
    Record(out, 0x00E5, data);  // MERGEDCELLS
  }
  Record(out, 0x000A, {});  // EOF
  return out;
}

// The shared strings, split into CONTINUE records where they pass a record's size: a string's
// header stays whole, characters go on after a repeated option byte, runs go on as they are.
void TWorkbook::SharedStrings(std::string& out) {
  std::vector<std::string> records(1);
  Add32(records[0], stringUses_);
  Add32(records[0], (uint32_t)strings_.size());
  auto room = [&] { return MaxRecordData - records.back().size(); };
  for (const TSharedString* s : strings_) {
    const bool rich = !s->Runs.empty();
    const size_t headerSize = rich ? 5 : 3;
    if (room() < headerSize + 2) records.emplace_back();
    std::string& head = records.back();
    Add16(head, (uint32_t)s->Text.size());
    head += char(rich ? 0x09 : 0x01);  // UTF-16 characters, with runs
    if (rich) Add16(head, (uint32_t)s->Runs.size());
    size_t done = 0;
    while (done < s->Text.size()) {
      if (room() < 2) {
        records.emplace_back();
        records.back() += char(0x01);  // the rest is UTF-16 too
      }
      size_t units = std::min(s->Text.size() - done, room() / 2);
      // A surrogate pair stays in one record.
      if (units < s->Text.size() - done && units > 0 && (s->Text[done + units - 1] & 0xFC00) == 0xD800) --units;
      AddUnits(records.back(), s->Text.substr(done, units));
      done += units;
    }
    for (const auto& [start, font] : s->Runs) {
      if (room() < 4) records.emplace_back();
      Add16(records.back(), start);
      Add16(records.back(), font);
    }
  }
  Record(out, 0x00FC, records[0]);  // SST
  for (size_t i = 1; i < records.size(); ++i) Record(out, 0x003C, records[i]);  // CONTINUE
}

std::string TWorkbook::GlobalRecords(uint32_t sheetOffset) {
  std::string out, data;
  Bof(out, 0x0005);  // the workbook globals
  Add16(data, 1200);  // UTF-16
  Record(out, 0x0042, data);  // CODEPAGE
  data.clear();
  for (uint32_t v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u}) Add16(data, v);
  Record(out, 0x003D, data);  // WINDOW1

  for (const TSheetFont& font : fonts_) {
    data.clear();
    Add16(data, (uint32_t)std::lround(font.Points * 20));
    Add16(data, (font.Bold ? 0x0001 : 0) | (font.Italic ? 0x0002 : 0));  // bold also by the weight
    Add16(data, ColourIndex(font.Color));
    Add16(data, font.Bold ? 700 : 400);
    Add16(data, 0);
    data += char(font.Underline ? 1 : 0);
    data += char(2);  // swiss
    data += char(0);
    data += char(0);
    const std::string name = SheetFontName;
    data += char(name.size());
    data += char(0);  // one byte a character
    data += name;
    Record(out, 0x0031, data);  // FONT
  }

  auto xf = [&](uint16_t font, uint16_t flags, uint8_t align, uint8_t used, unsigned borders) {
    std::string x;
    Add16(x, font);
    Add16(x, 0);  // General
    Add16(x, flags);
    x += char(align);
    x += char(0);
    x += char(0);
    x += char(used);
    constexpr uint32_t Thick = 5, Black = 8;
    uint32_t lines = 0, more = 0;
    if (borders & sbLeft) lines |= Thick | Black << 16;
    if (borders & sbRight) lines |= Thick << 4 | Black << 23;
    if (borders & sbTop) lines |= Thick << 8, more |= Black;
    if (borders & sbBottom) lines |= Thick << 12, more |= Black << 7;
    Add32(x, lines);
    Add32(x, more);
    Add16(x, 64 | 65 << 7);  // pattern colours: the system's
    Record(out, 0x00E0, x);
  };
  for (int i = 0; i < 15; ++i) xf(0, 0xFFF5, 0x20, 0, 0);  // style formats
  xf(0, 0x0001, 0x20, 0, 0);                             // the default cell format
  for (const TXFKey& key : xfs_) {
    const uint8_t horz = key.HAlign == THorzAlign::Left ? 1 : key.HAlign == THorzAlign::Centre ? 2
                         : key.HAlign == THorzAlign::Right ? 3 : 0;
    const uint8_t vert = key.VAlign == TVertAlign::Top ? 0 : key.VAlign == TVertAlign::Centre ? 1 : 2;
    xf(key.Font, 0x0001, uint8_t(horz | vert << 4), 0xF8, key.Borders);
  }
  data.clear();
  Add16(data, 0x8000);  // the built-in style Normal
  data += char(0);
  data += char(0xFF);
  Record(out, 0x0293, data);  // STYLE

  data.clear();
  Add16(data, 56);
  for (int i = 0; i < 56; ++i) {
    const TColor c = i < (int)colours_.size() ? colours_[i] : 0;
    Add32(data, c & 0xFFFFFF);  // red, green, blue, then a zero byte
  }
  Record(out, 0x0092, data);  // PALETTE

  data.clear();
  Add32(data, sheetOffset);
  Add16(data, 0);
  const std::string name = "Sheet1";
  data += char(name.size());
  data += char(0);
  data += name;
  Record(out, 0x0085, data);  // BOUNDSHEET

  SharedStrings(out);
  Record(out, 0x000A, {});  // EOF
  return out;
}

std::string TWorkbook::Stream() {
  FontIndex({});  // the default font first
  const std::string sheet = SheetRecords();
  // The globals hold the sheet's offset, which depends on their own size: measured first.
  const std::string measured = GlobalRecords(0);
  return GlobalRecords((uint32_t)measured.size()) + sheet;
}

}  // namespace

std::string XlsBytes(const TSheet& sheet) { return CompoundFileWithStream("Workbook", TWorkbook(sheet).Stream()); }
