#pragma once
// The one road by which a command, a timer or a dialog action does its work. An error thrown
// inside is shown once, naming the file and the reason in a player's words; what the open
// collection had not committed is rolled back; the window and the collection stay as they were,
// so the user goes on from there.
#include <exception>
#include <functional>
#include <string>

// Runs work; false when it threw and its error was shown.
bool RunCommand(const std::function<void()>& work);

// The text shown for an error thrown by a command on the file fileName (empty: no file).
std::string CommandErrorText(const std::exception_ptr& error, const std::string& fileName);
