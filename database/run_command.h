#pragma once
// The one road by which a command, a timer or a dialog action does its work. An error thrown
// inside is shown once, naming the file and the reason in a player's words; what the open
// collection had not committed is rolled back; the window and the collection stay as they were,
// so the user goes on from there.
#include <exception>
#include <functional>
#include <string>
#include <utility>

// An error met on another file than the open collection (the target of a copy): the command's
// message names that file, with the reason of the error it holds.
class TOtherFileError : public std::exception {
 public:
  TOtherFileError(std::string fileName, std::exception_ptr cause) : FileName(std::move(fileName)), Cause(std::move(cause)) {}
  const char* what() const noexcept override { return "an error on another file"; }
  std::string FileName;
  std::exception_ptr Cause;
};

class TBDB;

// Why the collection cannot take writes, in a player's words, as far as it can be told without
// writing to the file; empty when nothing stops them.
std::string WriteRefusal(const TBDB& file);

// Runs work; false when it threw and its error was shown.
bool RunCommand(const std::function<void()>& work);

// The text shown for an error thrown by a command on the file fileName (empty: no file).
std::string CommandErrorText(const std::exception_ptr& error, const std::string& fileName);
