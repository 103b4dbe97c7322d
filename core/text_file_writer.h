#pragma once
// The one way the program writes a text file whole: lines end in CR LF, and every failure throws
// InOutError naming the file and the system's reason. A regular file is written under a scratch
// name beside it (ScratchFileName) and takes its own name only when Close has written everything,
// so a failed or abandoned write leaves an older file as it was and no half-written one; anything
// else that has the name (a device such as /dev/null) is written in place.
#include <cstddef>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_names.h"

class TTextFileWriter {
 public:
  // Opens the file for writing; bufferSize 0 keeps the library's buffer.
  explicit TTextFileWriter(std::string fileName, size_t bufferSize = 0);
  // Without Close, nothing of this writer takes the file's name.
  ~TTextFileWriter();
  TTextFileWriter(const TTextFileWriter&) = delete;
  TTextFileWriter& operator=(const TTextFileWriter&) = delete;

  // The text as it stands, and a line followed by CR LF.
  void Write(std::string_view text);
  void WriteLine(std::string_view line);
  // Writes out what is buffered, closes and puts the file in place.
  void Close();
  const std::string& FileName() const { return fileName_; }

 private:
  [[noreturn]] void Fail(std::string_view id, std::string_view english, int error);
  void Discard();

  std::string fileName_;
  std::optional<TScratchFile> scratch_;  // none when the file is written in place
  std::vector<char> buffer_;
  std::ofstream out_;
  bool open_ = false;
};

// The lines, each followed by CR LF, as the whole file fileName.
void WriteTextFile(const std::string& fileName, const std::vector<std::string>& lines);
// The message of a CSV file that could not be written: "Error creating CSV file." and the reason
// the writer gave (the file and the system's words).
std::string CsvWriteErrorText(const std::exception& error);
