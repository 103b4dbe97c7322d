#include "core/file_names.h"

#include <fcntl.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/text_encoding.h"
#include "core/text_utils.h"

namespace fs = std::filesystem;

namespace {

std::string MonthDayToday() {
  TDateParts today = DecodeDateTime(Now());
  return IntToStr(today.Month) + "-" + IntToStr(today.Day);
}

// stem + suffix when that is new, else stem + the first letter from "a" on that gives a new name.
std::string FirstFreeName(const std::string& stem, const std::string& suffix) {
  std::string candidate = stem + suffix;
  for (char letter = 'a'; FileExists(candidate); ++letter) {
    if (letter > '~') throw InOutError(Msg("sfile_nofreename", "No free file name for ") + stem + suffix);
    candidate = stem + letter + suffix;
  }
  return candidate;
}

}  // namespace

std::string UniqueDatedFileName(const std::string& folder, const std::string& base, const std::string& extension) {
  std::string dir = folder;
  if (!dir.empty() && dir.back() != PathDelim) dir += PathDelim;
  return FirstFreeName(dir + base + MonthDayToday(), extension);
}

std::string BackupFileName(const std::string& name) {
  std::string tag = "[Backup " + MonthDayToday();
  size_t at = name.find(tag);
  // Already one of today's backups: its stem ends before the tag's "]" (a "]" in a folder
  // name before the tag must not cut it).
  std::string stem = at != std::string::npos ? name.substr(0, name.find(']', at))
                     : name.size() >= 4      ? name.substr(0, name.size() - 4) + " " + tag
                                             : name + " " + tag;
  return FirstFreeName(stem, "].sql");
}

TDateTime FileDateOf(const std::string& fileName) {
  std::error_code ec;
  auto written = fs::last_write_time(fileName, ec);
  if (ec) return 0;
  return LocalDateTimeOf(std::chrono::file_clock::to_sys(written));
}

size_t LineEnd(std::string_view text, size_t from) {
  const char* p = text.data() + from;
  const char* const end = text.data() + text.size();
#ifdef __SSE2__
  // Sixteen bytes at a time: hand-record lines are short, but some lines of text are not.
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
    if (ends != 0) return size_t(p - text.data()) + size_t(__builtin_ctz(ends));
  }
#endif
  for (; p < end; ++p)
    if (*p == '\n' || *p == '\r') break;
  return size_t(p - text.data());
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t eol = LineEnd(text, start);
    lines.push_back(text.substr(start, eol - start));
    start = NextLineStart(text, eol);
  }
  return lines;
}

namespace {

// Room for a file's bytes and a closing byte, not cleared. A process's fresh memory is mapped page by
// page as it is first written, which for a large collection took longer than reading it; in pages
// of 2 MB, where the system has them, that is a few steps.
std::shared_ptr<char[]> RoomFor(size_t size) {
  constexpr size_t LargePage = size_t(2) << 20;
  if (size < LargePage) return std::shared_ptr<char[]>(new char[size + 1]);
  // a large page starts at a multiple of its size, which the mapping need not
  const size_t room = (size + 1 + LargePage - 1) / LargePage * LargePage + LargePage;
  void* mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return std::shared_ptr<char[]>(new char[size + 1]);
  char* const start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + LargePage - 1) / LargePage * LargePage);
  madvise(start, room - size_t(start - static_cast<char*>(mapped)), MADV_HUGEPAGE);  // a hint, else small pages
  return std::shared_ptr<char[]>(start, [mapped, room](char*) { munmap(mapped, room); });
}

}  // namespace

TText LoadText(const std::string& fileName) {
  const auto cannotRead = [&] { return InOutError(Msg("sfile_cannotread", "Cannot read ") + fileName); };
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw cannotRead();
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw cannotRead();
  }
  // One read into room that is not cleared first: large collections make this the reader's hot
  // spot, and the bytes of valid UTF-8 are the text, without a copy.
  const size_t size = size_t(status.st_size);
  std::shared_ptr<char[]> bytes = RoomFor(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes.get() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  ::close(fd);
  if (done != size) throw cannotRead();
  const std::string_view raw(bytes.get(), size);
  // Valid UTF-8, after its byte-order mark or without one, is the text as it stands. Any other mark
  // holds bytes that UTF-8 never has.
  const std::string_view afterMark = raw.substr(raw.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  if (IsValidUtf8(afterMark)) return {std::move(bytes), afterMark};
  auto decoded = std::make_shared<const std::string>(DecodeText(raw));
  return {std::shared_ptr<const char[]>(decoded, decoded->data()), *decoded};
}

std::vector<std::string> LoadTextAsUtf8(const std::string& fileName) {
  const TText text = LoadText(fileName);
  const std::vector<std::string_view> lines = SplitLines(text.text);
  return {lines.begin(), lines.end()};
}

std::string ExtractFileDir(const std::string& name) {
  size_t slash = name.rfind(PathDelim);
  if (slash == std::string::npos) return "";
  return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

std::string ExtractFileName(const std::string& name) {
  size_t slash = name.rfind(PathDelim);
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string LowerExtension(const std::string& name) {
  const std::string file = ExtractFileName(name);
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? std::string() : LowerAscii(file.substr(dot));
}

std::string WithoutExtension(const std::string& name) { return name.substr(0, name.size() - LowerExtension(name).size()); }

bool IsBridgeFileName(const std::string& name) {
  const std::string ext = LowerExtension(name);
  return ext == ".pbn" || ext == ".lin" || ext == ".sql";
}

std::string DatabaseNameOf(const std::string& name) {
  return LowerExtension(name) == ".sql" ? name : WithoutExtension(name) + ".sql";
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  // A name that cannot be made absolute (the empty one) names no file.
  const fs::path left = fs::absolute(a, error);
  if (error) return false;
  const fs::path right = fs::absolute(b, error);
  return !error && left.lexically_normal() == right.lexically_normal();
}

void RemoveQuietly(const std::string& name) {
  std::error_code ignored;
  fs::remove(name, ignored);
}

std::string LinkTarget(const std::string& name) {
  fs::path path = name;
  std::error_code error;
  // a loop of links ends somewhere: the system then refuses the name itself
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
    const fs::path to = fs::read_symlink(path, error);
    if (error) break;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path.string();
}

bool IsReadOnlyFile(const std::string& name) {
  std::error_code error;
  const fs::file_status status = fs::status(name, error);
  if (error || !fs::is_regular_file(status)) return false;
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((status.permissions() & writable) == fs::perms::none) return true;
  // a disk that takes no writes (a locked card, a CD, a share mounted read-only) protects it too
  return ::access(name.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

std::string ReplaceRefusal(const std::string& name) {
  if (!IsReadOnlyFile(name)) return "";
  return Msg("sf_readonly", "This file is read-only, so it is not replaced: ") + name;
}

size_t NameLimit(const std::string& folder) {
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? size_t(limit) : 255;
}

bool NameTooLong(const std::string& name, size_t extra) {
  return ExtractFileName(name).size() + extra > NameLimit(ExtractFileDir(name));
}

namespace {

// The longest start of text of at most bytes bytes that ends on a whole UTF-8 character.
std::string Utf8Prefix(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

}  // namespace

namespace {

constexpr std::string_view ScratchMark = "~vortanix-";
constexpr size_t ScratchTokenSize = 12;

// A fresh scratch name beside name: hidden, its stem cut short where the name and its journal's
// would be longer than the folder's file system takes, a random token after the mark so that two
// runs in one folder never meet, and name's extension, by which some writers (a PDF) know the kind.
std::string NewScratchName(const std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";
  const std::string stem = WithoutExtension(name), extension = name.substr(stem.size());
  const std::string base = ExtractFileName(stem);
  const std::string folderPart = stem.substr(0, stem.size() - base.size());
  std::string token;
  for (size_t i = 0; i < ScratchTokenSize; ++i) token += letters[random() % letters.size()];
  const size_t fixed = 1 + ScratchMark.size() + token.size() + extension.size() + JournalNameExtra;
  const size_t limit = NameLimit(ExtractFileDir(name));
  return folderPart + "." + Utf8Prefix(base, limit > fixed ? limit - fixed : 0) + std::string(ScratchMark) + token +
         extension;
}

}  // namespace

bool IsScratchFileName(const std::string& name) {
  const std::string file = ExtractFileName(name);
  const size_t mark = file.rfind(ScratchMark);
  if (!file.starts_with('.') || mark == std::string::npos) return false;
  const size_t token = mark + ScratchMark.size();
  if (file.size() < token + ScratchTokenSize) return false;
  for (size_t i = token; i < token + ScratchTokenSize; ++i)
    if (!std::isdigit((unsigned char)file[i]) && !(file[i] >= 'a' && file[i] <= 'z')) return false;
  // then the extension (of one dot), a database's "-journal" after it, or nothing
  const std::string_view rest = std::string_view(file).substr(token + ScratchTokenSize);
  return rest.empty() || (rest[0] == '.' && rest.find('.', 1) == std::string_view::npos);
}

std::string DiskFullText() { return Msg("scmd_diskfull", "The disk is full."); }

std::string SystemErrorText(int error) {
  return error == ENOSPC || error == EDQUOT ? DiskFullText() : std::string(std::strerror(error));
}

namespace {

// 0, or the system's error number for the opening or the sync.
int SyncOpened(const char* path, int flags) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace

int TDiskCalls::SyncFile(const std::string& path) { return SyncOpened(path.c_str(), 0); }

int TDiskCalls::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int TDiskCalls::SyncFolder(const std::string& folder) {
  return SyncOpened(folder.empty() ? "." : folder.c_str(), O_DIRECTORY);
}

namespace {

TDiskCalls systemDiskCalls;
TDiskCalls* diskCalls = &systemDiskCalls;

}  // namespace

TDiskCalls& DiskCalls() { return *diskCalls; }
void SetDiskCalls(TDiskCalls* calls) { diskCalls = calls ? calls : &systemDiskCalls; }
[[maybe_unused]] const bool diskCallsJoined = JoinProgramReset([] { SetDiskCalls(nullptr); });

namespace {

using TFileId = std::pair<dev_t, ino_t>;

// The files this process holds open: its databases, its files being written and the locks of its
// scratch files. None when the system does not tell.
std::optional<std::set<TFileId>> FilesOpenHere() {
  std::error_code error;
  fs::directory_iterator entry("/proc/self/fd", error);
  if (error) return std::nullopt;
  std::set<TFileId> open;
  for (const fs::directory_iterator end; entry != end; entry.increment(error)) {
    struct stat status {};
    if (::stat(entry->path().c_str(), &status) == 0) open.insert({status.st_dev, status.st_ino});
  }
  return open;
}

bool SameFileAs(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes a scratch file that no run builds any more: none holds its lock, and this process has it
// not open (closing a file of this process's would also free the engine's locks of it). A file
// whose lock cannot be asked for stays, as does anything but a regular file.
bool RemoveIfDead(const std::string& path, const std::set<TFileId>& openHere) {
  struct stat named {}, opened {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || openHere.count({named.st_dev, named.st_ino}))
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  if (::fstat(fd, &opened) == 0 && SameFileAs(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && SameFileAs(opened, named))
    removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

// Removes what killed runs left of scratch files in the folder, with their journals.
void RemoveScratchLeftovers(const std::string& folder) {
  std::vector<std::string> marked;
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
       entry.increment(error))
    if (IsScratchFileName(entry->path().filename().string())) marked.push_back(entry->path().string());
  if (marked.empty()) return;
  const std::optional<std::set<TFileId>> openHere = FilesOpenHere();
  if (!openHere) return;  // nothing can be proved dead
  for (const std::string& path : marked)
    if (!path.ends_with("-journal") && RemoveIfDead(path, *openHere)) RemoveQuietly(path + "-journal");
  // a journal whose database is gone: its run ended before it could remove it
  for (const std::string& path : marked)
    if (path.ends_with("-journal") && !fs::exists(fs::symlink_status(path.substr(0, path.size() - JournalNameExtra), error)))
      RemoveQuietly(path);
}

}  // namespace

TScratchFile::TScratchFile(std::string name) : name_(std::move(name)), target_(LinkTarget(name_)) {
  if (const std::string refusal = ReplaceRefusal(name_); !refusal.empty()) throw InOutError(refusal);
  RemoveScratchLeftovers(ExtractFileDir(target_));
  for (;;) {
    path_ = NewScratchName(target_);
    lock_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (lock_ < 0 && errno == EEXIST) continue;
    if (lock_ < 0 && (errno == ENOSPC || errno == EDQUOT))
      throw InOutError(Msg("sf_cannotwrite", "This file cannot be written: ") + name_ + "\n\n" + DiskFullText(),
                       DiskFullText());
    // Any other refusal (a folder that takes no writes) is the writer's to say, in its own words.
    if (lock_ < 0) return;
    // Another run's clean-up may have taken the file between its making and its lock: a new name
    // then. A disk that keeps no locks (some shares) gets the file unlocked.
    struct stat opened {}, named {};
    const bool cleanedUp = ::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!cleanedUp && ::fstat(lock_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFileAs(opened, named))
      return;
    ::close(lock_);
    lock_ = -1;
  }
}

void TScratchFile::Commit() {
  int error = DiskCalls().SyncFile(path_);
  if (error == 0) error = DiskCalls().Rename(path_, target_);
  if (error != 0) {
    Discard();
    throw InOutError(Msg("sb_cannotreplace", "This file cannot be replaced: ") + name_ + "\n\n" +
                     SystemErrorText(error));
  }
  done_ = true;
  Unlock();
  // The file is whole under its name; a folder that cannot be synced (some file systems refuse)
  // leaves it there, as any other program would.
  DiskCalls().SyncFolder(ExtractFileDir(target_));
}

TScratchFile::~TScratchFile() { Discard(); }

void TScratchFile::Discard() {
  if (!done_) {
    done_ = true;
    RemoveQuietly(path_);
    RemoveQuietly(path_ + "-journal");
  }
  Unlock();
}

void TScratchFile::Unlock() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

bool FileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(name, ec);
}

std::string SafeFileName(std::string name) {
  std::erase_if(name, [](char c) { return c == '/' || c == '\\' || (unsigned char)c < 32 || c == 127; });
  // ".." goes, again and again, in one pass: of a run of dots one stays when their number is odd.
  std::string safe;
  for (size_t at = 0; at < name.size();) {
    const size_t run = name[at] == '.' ? std::min(name.find_first_not_of('.', at), name.size()) - at : 1;
    if (name[at] != '.' || run % 2 == 1) safe += name[at];
    at += run;
  }
  return safe;
}

std::string ProposedFileName(const std::string& folder, const std::string& base, const std::string& extension) {
  std::string name = SafeFileName(base);
  std::erase_if(name, [](char c) { return std::string_view(":*?\"<>|").find(c) != std::string_view::npos; });
  name.erase(0, name.find_first_not_of('.'));  // no hidden file
  name += extension;
  if (folder.empty()) return name;
  return folder + (folder.back() == PathDelim ? "" : std::string(1, PathDelim)) + name;
}

bool DirectoryExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_directory(name, ec);
}

int FolderWriteErrorNumber(const std::string& folder) {
  // Only a file made there tells: permissions, a read-only disk and access lists all count.
  static int probes = 0;
  const std::string probe = (folder.empty() ? std::string(".") : folder) + PathDelim + ".vortanix-probe-" +
                            std::to_string(getpid()) + "-" + std::to_string(++probes);
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

std::string FolderWriteError(const std::string& folder) {
  const int error = FolderWriteErrorNumber(folder);
  return error == 0 ? std::string() : SystemErrorText(error);
}
