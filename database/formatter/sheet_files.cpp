#include "database/formatter/sheet_files.h"

#include <cerrno>
#include <fstream>

#include "core/file_names.h"

int UsedRows(const TSheet& sheet) {
  for (int row = sheet.RowCount() - 1; row >= 0; --row) {
    if (sheet.PageStart(row)) return row + 1;
    for (int col = 0; col < TSheet::ColumnCount; ++col)
      if (!sheet.At(row, col).Empty()) return row + 1;
  }
  return 0;
}

void WriteSheetFile(const TSheet& sheet, const std::string& fileName) {
  const std::string ext = LowerExtension(fileName);
  if (ext != ".ods" && ext != ".xls") throw SheetFileError("Cannot write a spreadsheet file of the type \"" + ext + "\"");
  const std::string bytes = ext == ".ods" ? OdsBytes(sheet) : XlsBytes(sheet);
  // Written beside the file and renamed, so a failure leaves no half file and any old one whole.
  TScratchFile part(fileName);
  bool written = false;
  int error = 0;
  {
    errno = 0;
    std::ofstream file(part.Path(), std::ios::binary | std::ios::trunc);
    written = file && file.write(bytes.data(), (std::streamsize)bytes.size()) && file.flush();
    error = errno;
  }
  try {
    if (written) return part.Commit();
  } catch (const InOutError&) {  // the file it would replace is kept: said below as any refusal
  }
  // a full disk in the program's words, else whatever keeps the folder from taking the file
  const std::string reason = !written && error != 0 ? SystemErrorText(error) : FolderWriteError(ExtractFileDir(fileName));
  throw SheetFileError("Cannot write the file " + fileName + (reason.empty() ? "" : ": " + reason));
}
