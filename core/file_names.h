#pragma once
// Dated and backup file names, extensions and the database of a file, the same file by two names,
// file dates and reading text in any encoding.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dates.h"

// The platform's folder separator.
constexpr char PathDelim = '/';

// Creating, reading or writing a file failed: what names the file and the reason, Reason is the
// reason alone where the thrower gives it.
struct InOutError : std::runtime_error {
  explicit InOutError(const std::string& what, std::string reason = {})
      : std::runtime_error(what), Reason(std::move(reason)) {}
  std::string Reason;
};

// folder + base + month + "-" + day of today (no leading zeros) + extension, with the first
// letter "a", "b", ... before the extension that makes the name new when it already exists.
std::string UniqueDatedFileName(const std::string& folder, const std::string& base, const std::string& extension);
// "Club.sql" -> "Club [Backup 3-14].sql", or the next free letter: "Club [Backup 3-14a].sql".
std::string BackupFileName(const std::string& name);
// The file's last change as local date and time; 0 when it cannot be read.
TDateTime FileDateOf(const std::string& fileName);
// A file's text converted to UTF-8; moving it keeps views of the text valid.
struct TText {
  std::shared_ptr<const char[]> bytes;  // what text views
  std::string_view text;                // after any byte-order mark
};
// The file's text in UTF-8, as DecodeText reads bytes without a declaration: byte-order marks and
// valid UTF-8 as they say, other text in the code page weighed on the whole file. Throws
// InOutError when the file cannot be read.
TText LoadText(const std::string& fileName);
// Lines end at CR LF, LF or CR. LineEnd gives where the line that starts at from ends: its line end,
// or the end of the text. NextLineStart gives where the line after a line end at eol starts.
size_t LineEnd(std::string_view text, size_t from);
inline size_t NextLineStart(std::string_view text, size_t eol) {
  return eol + (eol + 1 < text.size() && text[eol] == '\r' && text[eol + 1] == '\n' ? 2 : 1);
}
// The lines of text, as views into it.
std::vector<std::string_view> SplitLines(std::string_view text);
// The file's lines in UTF-8, as texts of their own.
std::vector<std::string> LoadTextAsUtf8(const std::string& fileName);

// The folder part of a name without a trailing separator, and the name without its folder.
std::string ExtractFileDir(const std::string& name);
std::string ExtractFileName(const std::string& name);
// The name's extension from the last "." of its file part on, in lower case; empty when it has none.
std::string LowerExtension(const std::string& name);
// The name without its extension (the part LowerExtension gives).
std::string WithoutExtension(const std::string& name);
// A name the program opens as a collection: ".pbn", ".lin" or ".sql", in any case.
bool IsBridgeFileName(const std::string& name);
// The database a file is read into or written as: the name with the extension ".sql". A name that
// already ends in ".sql" keeps its spelling, since "x.SQL" is another file than "x.sql" on a
// case-sensitive disk.
std::string DatabaseNameOf(const std::string& name);
// The two names lead to one file; for a file that is not there the names are compared. Never throws.
bool SameFile(const std::string& a, const std::string& b);
bool FileExists(const std::string& name);
// Removes the file when it is there; one that cannot go stays, without a word.
void RemoveQuietly(const std::string& name);
// The file a name leads to: through symbolic links, each read relative to the folder of the link,
// to the file they end at (which need not exist yet); the name itself when it is no link.
std::string LinkTarget(const std::string& name);
// The file is there and protected: no write permission at all (which counts even for a user who
// could write it anyway), none for this user, or it lies on a disk that takes no writes.
bool IsReadOnlyFile(const std::string& name);
// Empty when the file the name leads to may be replaced; else the one message that says it is
// read-only, naming it.
std::string ReplaceRefusal(const std::string& name);
// The longest file name, in bytes, that the file system of the folder takes.
size_t NameLimit(const std::string& folder);
// What a database's journal adds to its name: "-journal".
constexpr size_t JournalNameExtra = 8;
// The file's name, with extra bytes for a file beside it (a database's "-journal"), is longer than
// its folder's file system takes.
bool NameTooLong(const std::string& name, size_t extra = 0);
// The name bears the mark of the program's scratch files, which no file of a player's has: a
// hidden name ".club~vortanix-" + twelve letters and digits + the extension of the file it becomes
// (".sql"), or the journal of such a database. Only such a file is ever removed as left by a run.
bool IsScratchFileName(const std::string& name);
// What every writer says of a disk without room for what it writes.
std::string DiskFullText();
// The system's reason for a file call that failed with error, in the player's words where the
// program has its own (a full disk or quota), else in the system's.
std::string SystemErrorText(int error);
// What puts a finished file on the disk: its data synced, the rename, then its folder synced so
// that the new name survives a power cut too. Tests install their own to see the calls made.
class TDiskCalls {
 public:
  virtual ~TDiskCalls() = default;
  // Each gives 0 or the system's error number.
  virtual int SyncFile(const std::string& path);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int SyncFolder(const std::string& folder);
};
TDiskCalls& DiskCalls();
void SetDiskCalls(TDiskCalls* calls);  // nullptr restores the system's
// A file built beside its name under a scratch name (IsScratchFileName), which takes the name only
// by Commit: a file of that name stays as it was until the new one is whole, and a build that fails
// or is stopped leaves nothing behind, the scratch file and its journal going on every road out but
// Commit. The scratch file is made empty when this is made, and locked while it is built, so that
// another copy of the program (another user's, in a shared folder) knows it is live. A name that
// is a symbolic link is written through: the scratch file stands beside the link's target and
// replaces it, so the link stays. A read-only file is refused when this is made (InOutError,
// ReplaceRefusal's message), and so is a disk too full for the empty file. A database built there
// is closed before Commit and before this goes. What a killed run left of scratch files in the
// folder goes when one is made: a file of the mark that no process locks and none of this one has
// open, with its journal.
class TScratchFile {
 public:
  explicit TScratchFile(std::string name);
  ~TScratchFile();
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;

  const std::string& Name() const { return name_; }  // the file it becomes
  const std::string& Path() const { return path_; }  // where it is written until then
  // Syncs the file, puts it in place of any file of its name and syncs the folder; when it cannot,
  // it goes and InOutError names the file and the reason.
  void Commit();
  void Discard();

 private:
  void Unlock();

  std::string name_, target_, path_;
  int lock_ = -1;  // the open file whose lock says the scratch file is live
  bool done_ = false;
};
// A name typed by the user or read from a page made the name of a file inside a given folder: no
// folder separators, no way out of the folder, no control characters. Empty when nothing is left.
std::string SafeFileName(std::string name);
// The name the program proposes for a file it writes: base as SafeFileName leaves it, without the
// characters no file name on the common systems holds (":*?"<>|") and without leading dots, then
// the extension whole, in the folder when one is given. The caller adds the extension, so a dot
// in base ("2024.05.01") is never taken for one and lost.
std::string ProposedFileName(const std::string& folder, const std::string& base, const std::string& extension);
bool DirectoryExists(const std::string& name);
// 0 when a file can be made in the folder; else the system's error number that says why not.
int FolderWriteErrorNumber(const std::string& folder);
// The same as a text: empty, or why not in the system's words (a full disk in the program's).
std::string FolderWriteError(const std::string& folder);
