#include "database/run_command.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <new>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/range_error.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"

namespace {

std::string FolderReason() {
  return Msg("scmd_cantopen", "The file cannot be written here: its folder is read-only, or the file cannot be opened.");
}

std::string ReadOnlyReason() {
  return Msg("scmd_readonly", "The file may not be written: it is read-only, or it belongs to another user.");
}

std::string MovedReason() { return Msg("scmd_moved", "The file was deleted, renamed or moved while it was open."); }

// The engine's reason in plain words; fileName is the file it worked on, when known.
std::string DatabaseReason(const SQLite::Exception& error, const std::string& fileName) {
  if (dynamic_cast<const TNotOpenError*>(&error))
    return Msg("scmd_notopen", "The collection is no longer open.");
  // The journal beside the file cannot be made.
  if (error.getExtendedErrorCode() == SQLITE_READONLY_DIRECTORY) return FolderReason();
  if (error.getExtendedErrorCode() == SQLITE_READONLY_DBMOVED) return MovedReason();
  switch (error.getErrorCode() & 0xFF) {
    case SQLITE_READONLY:
      return ReadOnlyReason();
    case SQLITE_CANTOPEN:
      // the journal beside the file takes a longer name, which its folder must take too (a
      // scratch name is cut to fit)
      if (!fileName.empty() && NameTooLong(fileName, JournalNameExtra))
        return Msg("scmd_nametoolong", "The file's name is too long to make a file of it in its folder.");
      return FolderReason();
    case SQLITE_FULL:
      return DiskFullText();
    case SQLITE_IOERR:
      return Msg("scmd_ioerr", "The disk could not be read or written.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Msg("scmd_busy", "Another program is using the file: close it there and try again.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Msg("scmd_damaged", "The file is damaged, or it is no deal database.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Msg("scmd_perm", "You have no permission to use this file.");
    case SQLITE_NOMEM:
      return Msg("scmd_nomem", "There is not enough memory.");
    default:
      return Msg("scmd_dberror", "The deal database reported an error.");
  }
}

// The reason, the engine's own words kept as a detail, and whether the error concerns the file.
struct TReason {
  std::string text, detail;
  bool aboutFile = true;
};

TReason ReasonOf(const std::exception_ptr& error, const std::string& fileName) {
  try {
    std::rethrow_exception(error);
  } catch (const SQLite::Exception& e) {
    return {DatabaseReason(e, fileName), IsDiskFull(e) ? "" : e.what()};  // the engine says no more of it
  } catch (const RangeError& e) {
    return {Msg("scmd_range", "A value out of its range was met."), e.what()};
  } catch (const InOutError& e) {  // names its file and reason already
    return {e.what(), "", false};
  } catch (const WebError& e) {
    return {e.what(), "", false};
  } catch (const std::bad_alloc&) {
    return {Msg("scmd_nomem", "There is not enough memory."), "", false};
  } catch (const std::exception& e) {
    return {Msg("scmd_unexpected", "An unexpected error occurred."), e.what()};
  } catch (...) {
    return {Msg("scmd_unexpected", "An unexpected error occurred."), "", false};
  }
}

// The open collection's name, when one is open.
std::string OpenFileName() { return BridgeFile && BridgeFile->IsOpen() ? BridgeFile->FileName : ""; }

// A half-done write goes; a file that cannot even roll back is closed by the engine's own journal.
void RollBackOpenFile() {
  if (!BridgeFile || !BridgeFile->IsOpen()) return;
  try {
    BridgeFile->Connection.Rollback();
  } catch (const std::exception&) {
  }
  BridgeFile->Dirty = false;
}

}  // namespace

std::string WriteRefusal(const TBDB& file) {
  if (!FileExists(file.FileName)) return MovedReason();
  if (file.Connection.IsReadOnly()) return ReadOnlyReason();
  // the engine's journal is made beside the file
  if (!FolderWriteError(ExtractFileDir(file.FileName)).empty()) return FolderReason();
  return "";
}

std::string CommandErrorText(const std::exception_ptr& error, const std::string& fileName) {
  try {
    std::rethrow_exception(error);
  } catch (const TOtherFileError& other) {
    return CommandErrorText(other.Cause, other.FileName);
  } catch (...) {
  }
  const TReason reason = ReasonOf(error, fileName);
  std::string text = reason.aboutFile && !fileName.empty()
                         ? Msg("scmd_stoppedin", "The command stopped, working on this file:") + "\n" + fileName
                         : Msg("scmd_stopped", "The command stopped.");
  text += "\n\n" + reason.text;
  if (!reason.detail.empty()) text += "\n\n(" + reason.detail + ")";
  return text;
}

bool RunCommand(const std::function<void()>& work) {
  std::exception_ptr error;
  try {
    work();
    return true;
  } catch (...) {
    error = std::current_exception();
  }
  // Shown once the handler is left: the message box runs events of its own.
  const std::string fileName = OpenFileName();
  RollBackOpenFile();
  ShowMessage(CommandErrorText(error, fileName));
  return false;
}
