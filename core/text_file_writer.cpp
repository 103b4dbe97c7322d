/*
 * Output goes to a scratch file, or straight to the named one when that is not a regular file, and
 * the stream is checked after opening, after each write and on closing. A failed check ends in
 * Fail, which drops the scratch file before it throws. The destructor uses the same Discard, and
 * open_ tells it whether anything is left to drop.
 */
#include "core/text_file_writer.h"

#include <cerrno>
#include <filesystem>

#include "core/messages.h"

namespace fs = std::filesystem;

namespace {

// A file of that name that is not a regular file cannot be replaced by renaming.
bool WrittenInPlace(const std::string& fileName) {
  // The error_code form does not throw. A missing or unreadable entry counts as not existing, so a
  // scratch file is used for it.
  std::error_code error;
  const fs::file_status status = fs::status(fileName, error);
  return fs::exists(status) && !fs::is_regular_file(status);
}

}  // namespace

TTextFileWriter::TTextFileWriter(std::string fileName, size_t bufferSize) : fileName_(std::move(fileName)) {
  if (!WrittenInPlace(fileName_)) scratch_.emplace(fileName_);
  const std::string& writing = scratch_ ? scratch_->Path() : fileName_;
  if (bufferSize > 0) {
    buffer_.resize(bufferSize);
    // The buffer must be set before open, as a library may ignore one given later.
    out_.rdbuf()->pubsetbuf(buffer_.data(), std::streamsize(buffer_.size()));
  }
  // Cleared so that a stale code from an earlier call is not reported as the reason; with 0 Fail
  // gives none.
  errno = 0;
  out_.open(writing, std::ios::binary | std::ios::trunc);
  if (!out_) Fail("stf_cannotcreate", "This file cannot be created: ", errno);
  open_ = true;
}

TTextFileWriter::~TTextFileWriter() { Discard(); }

void TTextFileWriter::Write(std::string_view text) {
  errno = 0;
  out_.write(text.data(), std::streamsize(text.size()));
  if (!out_) Fail("stf_writefailed", "This file could not be written completely: ", errno);
}

void TTextFileWriter::WriteLine(std::string_view line) {
  Write(line);
  Write("\r\n");
}

void TTextFileWriter::Close() {
  errno = 0;
  out_.close();
  if (out_.fail()) Fail("stf_writefailed", "This file could not be written completely: ", errno);
  // Still true while closing can fail, so that Fail drops the scratch file; false before Commit,
  // so that the destructor leaves the finished file alone.
  open_ = false;
  if (scratch_) scratch_->Commit();
}

void TTextFileWriter::Fail(std::string_view id, std::string_view english, int error) {
  // The error code came in by value, so closing the stream here cannot change it.
  Discard();
  const std::string reason = error != 0 ? SystemErrorText(error) : std::string();
  throw InOutError(Msg(id, english) + fileName_ + (reason.empty() ? "" : "\n\n" + reason), reason);
}

void TTextFileWriter::Discard() {
  if (!open_) return;
  open_ = false;
  out_.close();
  if (scratch_) scratch_->Discard();
}

void WriteTextFile(const std::string& fileName, const std::vector<std::string>& lines) {
  TTextFileWriter out(fileName);
  for (const std::string& line : lines) out.WriteLine(line);
  out.Close();
}

std::string CsvWriteErrorText(const std::exception& error) {
  return Msg("sb_csvfailed", "Error creating CSV file.") + "\n\n" + error.what();
}
