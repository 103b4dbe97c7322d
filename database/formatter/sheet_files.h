#pragma once
// The sheet as a spreadsheet file: an OpenDocument spreadsheet (.ods) or an Excel 97 workbook (.xls).
#include <stdexcept>
#include <string>

#include "database/formatter/sheet.h"

struct SheetFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The format the extension names (either case), an existing file replaced. SheetFileError with the
// reason for another extension or when the file cannot be written; no file is left then.
void WriteSheetFile(const TSheet& sheet, const std::string& fileName);

// The file's bytes, for the writers and their tests.
std::string OdsBytes(const TSheet& sheet);  // SheetFileError when the zip archive cannot be made
std::string XlsBytes(const TSheet& sheet);

// The rows that hold something, and one past the last of them.
int UsedRows(const TSheet& sheet);
