// The sheet as an OpenDocument spreadsheet: a zip archive whose first entry, stored, is the
// "mimetype", with the sheet in content.xml.
#include <zip.h>

#include <map>
#include <memory>

#include "core/numbers.h"
#include "database/formatter/sheet_files.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  // Goes byte by byte. The bytes of a multi-byte UTF-8 character are 128 or more, and the unsigned
  // cast in the default case is what lets them through where char is signed.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML 1.0 text.
        if ((unsigned char)c >= 32 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string HexColor(TColor color) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "#";
  // The lowest byte of a colour is its red part: 0x0000FF becomes "#ff0000" and 0x404000 becomes
  // "#004040".
  for (int shift : {0, 8, 16}) {  // red, green, blue
    const unsigned byte = color >> shift & 0xFF;
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// Counts 96 pixels to the inch, so 24 pixels make a quarter of an inch.
std::string Inches(int pixels) { return FloatToFixed(pixels / 96.0, 4) + "in"; }

std::string TextProperties(const TSheetFont& font) {
  std::string p = "<style:text-properties fo:font-family=\"" + std::string(SheetFontName) + "\" fo:font-size=\"" +
                  FloatToStr(font.Points) + "pt\" fo:color=\"" + HexColor(font.Color) + "\"";
  if (font.Bold) p += " fo:font-weight=\"bold\"";
  if (font.Italic) p += " fo:font-style=\"italic\"";
  if (font.Underline)
    p += " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" style:text-underline-color=\"font-color\"";
  return p + "/>";
}

// The cell's look apart from its text runs.
struct TCellStyle {
  TSheetFont Font;
  THorzAlign HAlign;
  TVertAlign VAlign;
  unsigned Borders;
  // The order must cover each property that CellStyleName writes. One left out would make two
  // different looks equal as map keys, and the second would get the first one's style.
  auto operator<=>(const TCellStyle& o) const {
    return std::tie(Font.Points, Font.Bold, Font.Italic, Font.Underline, Font.Color, HAlign, VAlign, Borders) <=>
           std::tie(o.Font.Points, o.Font.Bold, o.Font.Italic, o.Font.Underline, o.Font.Color, o.HAlign, o.VAlign,
                    o.Borders);
  }
  bool operator==(const TCellStyle&) const = default;
};

// Makes a font usable as a map key, ordered by the same five properties that TextProperties
// writes.
struct TFontKey {
  TSheetFont Font;
  bool operator<(const TFontKey& o) const {
    return std::tie(Font.Points, Font.Bold, Font.Italic, Font.Underline, Font.Color) <
           std::tie(o.Font.Points, o.Font.Bold, o.Font.Italic, o.Font.Underline, o.Font.Color);
  }
};

// Builds content.xml in one pass over the cells. Styles are created when a cell first needs them
// and gather in styles_, while the cells go into a separate body text. Xml is for one call on an
// object: a second would add the column and row styles again.
class TContent {
 public:
  explicit TContent(const TSheet& sheet) : sheet_(sheet) {}
  std::string Xml();

 private:
  std::string CellStyleName(const TSheetCell& cell);
  std::string TextStyleName(const TSheetFont& font);
  std::string CellXml(int row, int col, std::vector<std::vector<bool>>& covered);

  const TSheet& sheet_;
  std::map<TCellStyle, std::string> cellStyles_;
  std::map<TFontKey, std::string> textStyles_;
  std::string styles_;
};

std::string TContent::CellStyleName(const TSheetCell& cell) {
  const TCellStyle key{cell.Font(), cell.HAlign, cell.VAlign, cell.Borders};
  // The name is built before the insertion, so the first style is "ce1". Nothing is removed from
  // the map, which keeps the numbers unique; for a look already present the new name is dropped
  // and the stored one returned.
  auto [at, added] = cellStyles_.try_emplace(key, "ce" + IntToStr((long long)cellStyles_.size() + 1));
  if (!added) return at->second;
  std::string p = "<style:style style:name=\"" + at->second + "\" style:family=\"table-cell\"><style:table-cell-properties";
  const char* const sides[4] = {"top", "bottom", "left", "right"};  // the TSheetBorder bits in order
  for (int i = 0; i < 4; ++i)
    if (key.Borders & (1u << i)) p += std::string(" fo:border-") + sides[i] + "=\"2.5pt solid #000000\"";
  if (key.VAlign == TVertAlign::Top) p += " style:vertical-align=\"top\"";
  if (key.VAlign == TVertAlign::Centre) p += " style:vertical-align=\"middle\"";
  p += "/>";
  if (key.HAlign != THorzAlign::Default) {
    p += "<style:paragraph-properties fo:text-align=\"";
    p += key.HAlign == THorzAlign::Left ? "start" : key.HAlign == THorzAlign::Centre ? "center" : "end";
    p += "\"/>";
  }
  styles_ += p + TextProperties(key.Font) + "</style:style>";
  return at->second;
}

std::string TContent::TextStyleName(const TSheetFont& font) {
  // Works as for cell styles, with names of its own, "T1" and on, for runs whose font differs from
  // their cell's.
  auto [at, added] = textStyles_.try_emplace(TFontKey{font}, "T" + IntToStr((long long)textStyles_.size() + 1));
  if (added)
    styles_ += "<style:style style:name=\"" + at->second + "\" style:family=\"text\">" + TextProperties(font) +
               "</style:style>";
  return at->second;
}

// Writes one cell and, where a merged area begins, marks the rest of the area in covered. Xml goes
// row by row from the left, so those cells come later and find their mark set: a merge of two rows
// gives a cell with a row span of 2 and a covered cell below it.
std::string TContent::CellXml(int row, int col, std::vector<std::vector<bool>>& covered) {
  if (covered[row][col]) return "<table:covered-table-cell/>";
  const TSheetCell& cell = sheet_.At(row, col);
  // An empty cell that begins a merged area is still written in full, because it has to carry the
  // span.
  if (cell.Empty() && !sheet_.MergeAt(row, col)) return "<table:table-cell/>";
  std::string xml = "<table:table-cell table:style-name=\"" + CellStyleName(cell) + "\"";
  if (const TMergedArea* area = sheet_.MergeAt(row, col)) {
    xml += " table:number-rows-spanned=\"" + IntToStr(area->LastRow - area->Row + 1) +
           "\" table:number-columns-spanned=\"" + IntToStr(area->LastCol - area->Col + 1) + "\"";
    // The area may reach below the used rows, for which covered has no entries, so the loop stops
    // at its size.
    for (int r = area->Row; r <= area->LastRow && r < (int)covered.size(); ++r)
      for (int c = area->Col; c <= area->LastCol && c < TSheet::ColumnCount; ++c)
        if (r != row || c != col) covered[r][c] = true;
  }
  // A cell can matter without text, for its borders or its span, and then closes here.
  if (cell.Runs.empty()) return xml + "/>";
  xml += " office:value-type=\"string\"><text:p>";
  // Runs in the cell's own font need no span, since the cell style already carries that font.
  const TSheetFont own = cell.Font();
  for (const TTextRun& run : cell.Runs) {
    if (run.Font == own)
      xml += Escaped(run.Text);
    else
      xml += "<text:span text:style-name=\"" + TextStyleName(run.Font) + "\">" + Escaped(run.Text) + "</text:span>";
  }
  return xml + "</text:p></table:table-cell>";
}

std::string TContent::Xml() {
  // Rows below the used ones are left out of the file, though a sheet may have many more.
  const int rows = UsedRows(sheet_);
  std::string columns;
  for (int col = 0; col < TSheet::ColumnCount; ++col) {
    const std::string name = "co" + IntToStr(col + 1);
    styles_ += "<style:style style:name=\"" + name +
               "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"" +
               Inches(sheet_.ColumnWidths[col]) + "\"/></style:style>";
    columns += "<table:table-column table:style-name=\"" + name + "\"/>";
  }
  styles_ +=
      "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties style:row-height=\"" +
      Inches(22) + "\" style:use-optimal-row-height=\"false\"/></style:style>";
  std::vector<std::vector<bool>> covered(rows, std::vector<bool>(TSheet::ColumnCount));
  std::string body;
  // This loop must be finished before the document is put together: CellXml adds to styles_, which
  // stands ahead of the body in the text.
  for (int row = 0; row < rows; ++row) {
    body += "<table:table-row table:style-name=\"ro1\">";
    for (int col = 0; col < TSheet::ColumnCount; ++col) body += CellXml(row, col, covered);
    body += "</table:table-row>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<office:document-content"
         " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
         " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
         " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
         " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
         " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
         " office:version=\"1.2\"><office:automatic-styles>" +
         styles_ +
         "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"Sheet1\">" +
         columns + body + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

const char* const Manifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>";

// Pairs the init and fini calls of a libzip error, so its memory is released on every way out,
// exceptions included.
struct TZipError {
  zip_error_t error;
  TZipError() { zip_error_init(&error); }
  ~TZipError() { zip_error_fini(&error); }
};

// An archive written into memory.
class TZipBuffer {
 public:
  TZipBuffer() {
    source_ = zip_source_buffer_create(nullptr, 0, 0, &error_.error);
    if (!source_) Fail();
    // Opening the archive hands one reference to the source over to it, and closing the archive
    // gives that one up. This extra reference keeps the source alive so that Bytes can read the
    // result from it.
    zip_source_keep(source_);
    archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error_.error);
    if (!archive_) Fail();
  }
  ~TZipBuffer() {
    // Reached with an archive just when Bytes has not closed it; its changes are then dropped
    // without being written.
    if (archive_) zip_discard(archive_);
    zip_source_free(source_);
  }
  void Add(const char* name, const std::string& data, bool stored) {
    // The last argument, 0, leaves the data with the caller: libzip neither copies nor frees it,
    // and reads it when the archive is closed.
    zip_source_t* entry = zip_source_buffer(archive_, data.data(), data.size(), 0);
    if (!entry) Fail(zip_get_error(archive_));
    const zip_int64_t index = zip_file_add(archive_, name, entry, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive takes the entry over only when adding succeeds; after a failure it has to be
      // freed here.
      zip_source_free(entry);
      Fail(zip_get_error(archive_));
    }
    if (zip_set_file_compression(archive_, index, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0)
      Fail(zip_get_error(archive_));
  }
  // The archive's bytes; the data added must live until then.
  std::string Bytes() {
    // Closing is the step that compresses and writes the entries into the source. It also frees
    // the archive, so the pointer is cleared to keep the destructor from discarding it a second
    // time. If closing fails, the pointer stays and the destructor cleans up.
    if (zip_close(archive_) < 0) Fail(zip_get_error(archive_));
    archive_ = nullptr;
    zip_stat_t stat;
    if (zip_source_stat(source_, &stat) < 0 || zip_source_open(source_) < 0) Fail(zip_source_error(source_));
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_source_read(source_, bytes.data(), stat.size);
    zip_source_close(source_);
    // Fewer bytes than the stated size would be a broken archive, so a short read is an error too.
    if (read != (zip_int64_t)stat.size) Fail(zip_source_error(source_));
    return bytes;
  }

 private:
  [[noreturn]] void Fail(zip_error_t* error = nullptr) {
    // Without an error of its own the message comes from error_, which the constructor's calls
    // fill.
    throw SheetFileError(std::string("Cannot make the zip archive: ") + zip_error_strerror(error ? error : &error_.error));
  }
  TZipError error_;
  zip_source_t* source_ = nullptr;
  zip_t* archive_ = nullptr;
};

}  // namespace

std::string OdsBytes(const TSheet& sheet) {
  const std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";
  const std::string content = TContent(sheet).Xml();
  // Made a named string because Add does not copy: a temporary built from the constant would be
  // gone before Bytes reads it. The three strings are declared ahead of zip and so outlive it.
  const std::string manifest = Manifest;
  TZipBuffer zip;
  zip.Add("mimetype", mimetype, true);  // first and stored, so the type shows at a fixed place
  zip.Add("content.xml", content, false);
  zip.Add("META-INF/manifest.xml", manifest, false);
  return zip.Bytes();
}
