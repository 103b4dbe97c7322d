/*
 * Finds, opens and calls the double-dummy solver, a shared library. FindDDLibrary judges the file
 * by reading its bytes, without loading it; OpenDDLibrary loads it and fills the DDLib pointers,
 * ReportDDLibraryOpening tells the user of a failure, and SetUpDDLibrary must follow before the
 * first solve. Solves pass through SolveBoardQuiet, which only returns the outcome, or
 * SolveBoardChecked, which also shows a failure. The handle, entry points, result buffers and
 * error count are globals shared by these steps.
 */
#include "core/dd_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

// The multiarch folder of this machine's libraries, as Debian names it.
#if defined(__x86_64__)
#define DD_MULTIARCH "x86_64-linux-gnu"
#elif defined(__aarch64__)
#define DD_MULTIARCH "aarch64-linux-gnu"
#else
// Left empty, the first two default folders in FindLibraryFile become "/lib/" and "/usr/lib/",
// which are on its list anyway.
#define DD_MULTIARCH ""
#endif

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/text_utils.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Non-null once the library is open; FindDDLibrary, OpenDDLibrary and EndProcess all decide by it.
void* DDLibHandle = nullptr;
DDLibEntryPoints DDLib;
futureTricks DDLibFuture;
ddTableDealsPBN DDLibTableDeals;
ddTablesRes DDLibTablesRes;
allParResults DDLibParResults;
parResultsDealer DDLibDealerPar;
int DDLibTrumpFilter[DDS_STRAINS];
std::array<std::pair<std::string, std::string>, 32> ChunkDealVul;
int DDTricksResult = 0;
CardCode BestCard = 0;
// Raised with each message for a negative code or a solve that threw, until ResetDDLibraryState
// sets it back.
int DDLibErrorCount = 0;

namespace {

// The messages for the codes -1 .. -13.
const std::array<std::pair<const char*, const char*>, 13> DDLibErrorTexts = {{
    {"sdd_error1", "No valid card"},
    {"sdd_error2", "Number of cards=0"},
    {"sdd_error3", "target > Number of left cards"},
    {"sdd_error4", "Duplicated cards"},
    {"sdd_error5", "target < -1"},
    {"sdd_error6", "target=0"},
    {"sdd_error7", "target >13"},
    {"sdd_error8", "solutions < 1"},
    {"sdd_error9", "solutions > 3"},
    {"sdd_error10", "No of cards > 52"},
    {"sdd_error11", "DDS needs at least 512 MB RAM to solve this difficult hand"},
    {"sdd_error12", "Suit or rank value out of range for Suit or Rank"},
    {"sdd_error13", "Access error"},
}};

// index is 0..12 and is not checked here; the code -1 has index 0.
std::string DDLibErrorMessage(int index) { return Msg(DDLibErrorTexts[index].first, DDLibErrorTexts[index].second); }

template <typename F>
void Resolve(F& entry, const char* name) {
  // dlsym gives null for a name the library lacks, so an entry point outside the required four has
  // to be tested before it is called.
  entry = reinterpret_cast<F>(dlsym(DDLibHandle, name));
}

// The names the program needs of the library.
constexpr const char* RequiredEntryPoints[] = {"CalcDDtablePBN", "DealerPar", "CalcAllTablesPBN", "SolveBoard"};

std::string ReadWholeFile(const std::string& path) {
  // Opening at the end lets tellg give the size. A file that cannot be opened or read in full
  // comes back as an empty string, which callers treat as unusable content.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
  if (size < 0) return {};
  std::string bytes(size_t(size), '\0');
  in.seekg(0);
  return in.read(bytes.data(), std::streamsize(bytes.size())) ? bytes : std::string();
}

template <typename T>
bool ReadAt(const std::string& bytes, size_t at, T& value) {
  // Subtracting from the size, after checking at against it, avoids the overflow that at +
  // sizeof(T) could have with an offset taken from a file. The copy by memcpy allows for values
  // that are not aligned in the buffer.
  if (at > bytes.size() || bytes.size() - at < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return true;
}

// The path the system's loader gives for a library named without a folder in its cache, as the
// tool ldconfig writes it ("glibc-ld.so.cache1.1", maybe after the old format); empty when none.
std::string CachedLibraryPath(const std::string& name) {
  const std::string cache = ReadWholeFile("/etc/ld.so.cache");
  constexpr std::string_view oldMagic("ld.so-1.7.0"), newMagic("glibc-ld.so.cache1.1");
  size_t start = 0;
  if (cache.compare(0, oldMagic.size(), oldMagic) == 0) {
    uint32_t oldCount = 0;
    if (!ReadAt(cache, 12, oldCount)) return {};
    // The old format has a 16-byte header and 12 bytes an entry; adding 7 before dividing rounds
    // up to a multiple of 8. Three entries end at 16 + 36 = 52, so the new format starts at 56.
    start = (16 + size_t(oldCount) * 12 + 7) / 8 * 8;  // the new format follows, aligned
  }
  if (cache.compare(start, newMagic.size(), newMagic) != 0) return {};
  uint32_t count = 0;
  if (!ReadAt(cache, start + 20, count)) return {};
  constexpr size_t HeaderSize = 48, EntrySize = 24;
  // String offsets count from the start of the new format, not of the file. strnlen stops at the
  // end of the buffer if the closing zero is absent.
  auto text = [&](uint32_t offset) {
    const size_t at = start + offset;
    if (at >= cache.size()) return std::string_view();
    return std::string_view(cache.c_str() + at, strnlen(cache.c_str() + at, cache.size() - at));
  };
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = 0, value = 0;
    // Within an entry the offset of the library name is at byte 4 and that of its path at byte 8.
    // The first entry with the name wins.
    const size_t entry = start + HeaderSize + size_t(i) * EntrySize;
    if (!ReadAt(cache, entry + 4, key) || !ReadAt(cache, entry + 8, value)) return {};
    if (text(key) == name) return std::string(text(value));
  }
  return {};
}

// The functions an ELF shared object of this machine's kind defines in its dynamic symbol table,
// as views into its bytes.
std::set<std::string_view> DefinedFunctions(const std::string& bytes) {
  // The views point into bytes, so the caller has to keep that string alive and unchanged as long
  // as it uses the set.
  std::set<std::string_view> names;
  Elf64_Ehdr header;
  if (!ReadAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return names;
  // Reads one section header; false for an index outside the table or a header that runs past the
  // end of the file.
  auto section = [&](size_t index, Elf64_Shdr& out) {
    return index < header.e_shnum && ReadAt(bytes, size_t(header.e_shoff) + index * sizeof(Elf64_Shdr), out);
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr symbols, strings;
    // sh_link of the symbol table gives the section that holds its names.
    if (!section(i, symbols) || symbols.sh_type != SHT_DYNSYM || !section(symbols.sh_link, strings)) continue;
    // The whole string table must lie inside the file before a view is laid over it.
    if (strings.sh_offset > bytes.size() || bytes.size() - strings.sh_offset < strings.sh_size) continue;
    const std::string_view table(bytes.data() + strings.sh_offset, size_t(strings.sh_size));
    for (size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      if (!ReadAt(bytes, size_t(symbols.sh_offset) + at, symbol)) break;
      // An undefined symbol is one the library wants from elsewhere, not one it offers, so it must
      // not count as an entry point. Data symbols are passed over as well.
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_name >= table.size())
        continue;
      const std::string_view rest = table.substr(symbol.st_name);
      names.emplace(rest.substr(0, rest.find('\0')));
    }
  }
  return names;
}

// What an ELF shared object asks of the loader: the libraries it needs, and the folders of its
// run path with $ORIGIN put in.
struct TNeeds {
  std::vector<std::string> Libraries, Folders;
};

TNeeds NeededLibraries(const std::string& bytes, const std::string& file) {
  TNeeds needs;
  Elf64_Ehdr header;
  // The ELF signature is not tested again: FindDDLibrary comes here only after DefinedFunctions
  // has accepted the same bytes.
  if (!ReadAt(bytes, 0, header) || header.e_shentsize != sizeof(Elf64_Shdr)) return needs;
  auto section = [&](size_t index, Elf64_Shdr& out) {
    return index < header.e_shnum && ReadAt(bytes, size_t(header.e_shoff) + index * sizeof(Elf64_Shdr), out);
  };
  const std::string origin = std::filesystem::path(file).parent_path().string();
  for (size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr dynamic, strings;
    if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC || !section(dynamic.sh_link, strings)) continue;
    if (strings.sh_offset > bytes.size() || bytes.size() - strings.sh_offset < strings.sh_size) continue;
    const std::string_view table(bytes.data() + strings.sh_offset, size_t(strings.sh_size));
    auto text = [&](uint64_t at) {
      if (at >= table.size()) return std::string();
      const std::string_view rest = table.substr(at);
      return std::string(rest.substr(0, rest.find('\0')));
    };
    for (size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      // DT_NULL marks the end of the entries, even where the section is longer.
      if (!ReadAt(bytes, size_t(dynamic.sh_offset) + at, entry) || entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_NEEDED) {
        needs.Libraries.push_back(text(entry.d_un.d_val));
      } else if (entry.d_tag == DT_RUNPATH || entry.d_tag == DT_RPATH) {
        for (std::string_view rest = text(entry.d_un.d_val); !rest.empty();) {
          const size_t colon = rest.find(':');
          needs.Folders.push_back(ReplaceAll(std::string(rest.substr(0, colon)), "$ORIGIN", origin));
          rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
      }
    }
  }
  return needs;
}

// Whether the loader would find every library the file needs: a library found but not loadable
// fails on the solve worker, after the window is up, where it cannot end the start.
bool NeededLibrariesFound(const std::string& file, const std::string& bytes) {
  const TNeeds needs = NeededLibraries(bytes, file);
  std::error_code ec;
  for (const std::string& name : needs.Libraries) {
    // A needed library may be in the usual places or in a folder of the file's own run path; one
    // that is in neither settles the answer.
    bool found = !FindLibraryFile(name).empty();
    for (const std::string& folder : needs.Folders)
      found = found || std::filesystem::is_regular_file(folder + "/" + name, ec);
    if (!found) return false;
  }
  return true;
}

}  // namespace

// Where the system's loader would find the library: the name itself when it holds a folder, else
// the folders of LD_LIBRARY_PATH, the loader's cache and its default folders.
std::string FindLibraryFile(const std::string& name) {
  std::error_code ec;
  // A name with a folder is taken as it is and never searched for.
  if (name.find('/') != std::string::npos) return std::filesystem::is_regular_file(name, ec) ? name : std::string();
  std::vector<std::string> folders;
  if (const char* path = std::getenv("LD_LIBRARY_PATH"))
    for (std::string_view rest = path; !rest.empty();) {
      const size_t colon = rest.find(':');
      folders.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  // The order of the searches decides which copy is found when there are several: LD_LIBRARY_PATH
  // first, then the cache, then the default folders.
  for (const std::string& folder : folders)
    if (!folder.empty() && std::filesystem::is_regular_file(folder + "/" + name, ec)) return folder + "/" + name;
  // The cache may still list a file that has since been removed, so its path counts only if the
  // file exists.
  if (std::string cached = CachedLibraryPath(name); !cached.empty() && std::filesystem::is_regular_file(cached, ec))
    return cached;
  for (const char* folder : {"/lib/" DD_MULTIARCH, "/usr/lib/" DD_MULTIARCH, "/lib64", "/usr/lib64", "/lib", "/usr/lib"})
    if (std::filesystem::is_regular_file(std::string(folder) + "/" + name, ec)) return std::string(folder) + "/" + name;
  return {};
}

int FindDDLibrary(const std::string& libraryName) {
  if (DDLibHandle) return 0;  // opened already
  const std::string file = FindLibraryFile(libraryName);
  if (file.empty()) return DDLibNotLoaded;
  // Must stay in scope as long as defined is used, whose names are views into it.
  const std::string bytes = ReadWholeFile(file);
  const std::set<std::string_view> defined = DefinedFunctions(bytes);
  // The checks go from the file to its contents: no file, no defined functions or a needed library
  // not found give DDLibNotLoaded; only a file that passes all these can give
  // DDLibFunctionsMissing.
  if (defined.empty()) return DDLibNotLoaded;  // not a library the loader could open
  if (!NeededLibrariesFound(file, bytes)) return DDLibNotLoaded;
  for (const char* name : RequiredEntryPoints)
    if (!defined.count(name)) return DDLibFunctionsMissing;
  return 0;
}

int OpenDDLibrary(const std::string& libraryName) {
  for (int& f : DDLibTrumpFilter) f = 0;
  // An open library is used again rather than loaded twice. RTLD_NOW makes a function the library
  // cannot resolve fail here instead of at its first call, and RTLD_LOCAL keeps its symbols from
  // serving libraries loaded later.
  if (!DDLibHandle) DDLibHandle = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!DDLibHandle) return DDLibNotLoaded;
  Resolve(DDLib.SolveBoard, "SolveBoard");
  Resolve(DDLib.SolveBoardPBN, "SolveBoardPBN");
  Resolve(DDLib.CalcDDtable, "CalcDDtable");
  Resolve(DDLib.CalcDDtablePBN, "CalcDDtablePBN");
  Resolve(DDLib.CalcAllTablesPBN, "CalcAllTablesPBN");
  Resolve(DDLib.Par, "Par");
  Resolve(DDLib.SolveAllChunksBin, "SolveAllChunksBin");
  Resolve(DDLib.SolveAllChunksPBN, "SolveAllChunksPBN");
  Resolve(DDLib.FreeMemory, "FreeMemory");
  Resolve(DDLib.SetMaxThreads, "SetMaxThreads");
  Resolve(DDLib.DealerPar, "DealerPar");
  Resolve(DDLib.SolveBoardBin, "SolveBoardBin");
  // Only these four decide success; the others may stay null.
  if (!DDLib.CalcDDtablePBN || !DDLib.DealerPar || !DDLib.CalcAllTablesPBN || !DDLib.SolveBoard)
    return DDLibFunctionsMissing;  // the same names as RequiredEntryPoints
  return 0;
}

// Turns both kinds of failure into -1 after one message. It does not end the program itself, so
// the caller has to act on the result.
int ReportDDLibraryOpening(int opened, const std::string& libraryName) {
  if (opened == 0) return 0;
  if (opened == DDLibNotLoaded)
    ShowMessage(ReplaceAll(Msg("sdd_notloaded", "%s not found / not loaded\r\nProgram will be terminated"), "%s",
                           libraryName));
  else
    ShowMessage(ReplaceAll(Msg("sdd_functionsmissing",
                               "Double Dummy functions not found! The %s routine must be in the same folder as your "
                               ".exe file"),
                           "%s", libraryName));
  return -1;
}

void SetUpDDLibrary() {
  // this version must set up its thread memory before the first solve, and again after FreeMemory
  if (DDLib.SetMaxThreads) DDLib.SetMaxThreads(0);
}

// Opening, reporting and setting up in the order they need; after a failure the set-up is skipped,
// as the entry points may be null.
int LoadDDLibrary(const std::string& libraryName) {
  if (ReportDDLibraryOpening(OpenDDLibrary(libraryName), libraryName) != 0) return -1;
  SetUpDDLibrary();
  return 0;
}

std::string DDLibErrorText(int code) {
  // Code -4 has index 3, "Duplicated cards". The range stops at -12 because the thirteenth text is
  // kept for a solve that threw, which ShowSolveFailure shows by its index; a -13 returned by the
  // library goes to the switch.
  if (code <= -1 && code >= -12) return DDLibErrorMessage(-code - 1);
  switch (code) {
    case RETURN_PLAYED_CARD: return TEXT_PLAYED_CARD;
    case RETURN_CARD_COUNT: return TEXT_CARD_COUNT;
    case RETURN_THREAD_INDEX: return TEXT_THREAD_INDEX;
    case RETURN_MODE_WRONG_LO: return TEXT_MODE_WRONG_LO;
    case RETURN_MODE_WRONG_HI: return TEXT_MODE_WRONG_HI;
    case RETURN_TRUMP_WRONG: return TEXT_TRUMP_WRONG;
    case RETURN_FIRST_WRONG: return TEXT_FIRST_WRONG;
    case RETURN_PLAY_FAULT: return TEXT_PLAY_FAULT;
    case RETURN_PBN_FAULT: return TEXT_PBN_FAULT;
    case RETURN_TOO_MANY_BOARDS: return TEXT_TOO_MANY_BOARDS;
    case RETURN_THREAD_CREATE: return TEXT_THREAD_CREATE;
    case RETURN_THREAD_WAIT: return TEXT_THREAD_WAIT;
    case RETURN_THREAD_MISSING: return TEXT_THREAD_MISSING;
    case RETURN_NO_SUIT: return TEXT_NO_SUIT;
    case RETURN_TOO_MANY_TABLES: return TEXT_TOO_MANY_TABLES;
    case RETURN_CHUNK_SIZE: return TEXT_CHUNK_SIZE;
    default: return Msg("sdd_errorno", "Vortanix error no.: ") + IntToStr(code);
  }
}

void ShowDDLibError(int code) {
  ShowMessage(DDLibErrorText(code));
  ++DDLibErrorCount;
}

TDDSolve SolveBoardQuiet(int (*solveBoard)(deal, int, int, int, futureTricks*, int), const deal& dl, int target,
                         int solutions, int mode) {
  TDDSolve solve;
  try {
    // The throw is caught a few lines below, so a missing entry point ends like an exception from
    // the solver: Result -13 with Threw set. No exception leaves this function and no message is
    // shown.
    if (!solveBoard) throw std::logic_error("solver library not loaded");
    solve.Result = solveBoard(dl, target, solutions, mode, &solve.Future, 0);
  } catch (...) {
    solve.Result = -13;
    solve.Threw = true;
  }
  return solve;
}

void ShowSolveFailure(const TDDSolve& solve) {
  // Threw is tested first because Result is negative then too, and its -13 would otherwise be
  // shown as the library's own code.
  if (solve.Threw) {
    ShowMessage(DDLibErrorMessage(12));
    ++DDLibErrorCount;
  } else if (solve.Result < 0) {
    ShowDDLibError(solve.Result);
  }
}

int SolveBoardChecked(const deal& dl, int target, int solutions, int mode, futureTricks& result) {
  const TDDSolve solve = SolveBoardQuiet(DDLib.SolveBoard, dl, target, solutions, mode);
  // The caller's result is overwritten after a failure as well, so the returned code must be
  // checked before it is used.
  result = solve.Future;
  ShowSolveFailure(solve);
  return solve.Result;
}

void CheckDDLibResult(int code) {
  if (code == RETURN_NO_FAULT) return;
  // Only negative codes go through ShowDDLibError and raise DDLibErrorCount; other unexpected
  // codes get a message of their own and are not counted.
  if (code < 0) ShowDDLibError(code);
  else ShowMessage(Msg("sdd_unknownerror", "Unknown error in DLL  ") + IntToStr(code));
}

int VulnerabilityToDDLib(const std::string& vul) {
  std::string v;
  for (char c : vul) v += (char)std::tolower((unsigned char)c);
  // "none" has to be ruled out before the test for a first letter n, which would read it as
  // north-south. After that the first letter is enough: "NS" gives 2 and "EW" gives 3. Unknown
  // text counts as none vulnerable.
  if (v.empty() || v == "none") return 0;
  if (v == "both" || v == "all") return 1;
  if (v[0] == 'n') return 2;
  if (v[0] == 'e') return 3;
  return 0;
}

// The library's table is indexed by strain and then hand, the output by hand and then strain. The
// four suits are also reversed, while no trump keeps index 4: out[2][0] comes from resTable[3][2]
// and out[2][4] from resTable[4][2].
void TransposeTableResults(const ddTableResults& library, int out[4][5]) {
  for (int h = 0; h < 4; ++h) {
    for (int s = 0; s < 4; ++s) out[h][s] = library.resTable[3 - s][h];
    out[h][4] = library.resTable[4][h];
  }
}

void EndProcess(int status) {
  // _exit below does not flush the C streams, so pending output would be lost without this.
  std::fflush(nullptr);
  // With no library open the ordinary exit runs, with its exit handlers and static destructors.
  // Once the library is open, _exit skips all of these, the library's own included.
  if (!DDLibHandle) std::exit(status);
#if defined(__SANITIZE_ADDRESS__)
  // The leak check normally runs at an ordinary exit, which _exit bypasses, so it is called by
  // hand.
  __lsan_do_leak_check();
#endif
  _exit(status);
}

// Clears only results and the error count. The library stays open and its entry points remain
// valid, so a program reset needs no second load.
void ResetDDLibraryState() {
  DDTricksResult = 0;
  BestCard = 0;
  DDLibErrorCount = 0;
}
[[maybe_unused]] const bool ddLibraryStateJoined = JoinProgramReset(ResetDDLibraryState);
