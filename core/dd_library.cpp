#include "core/dd_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/text_utils.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

std::string DDLibErrorMessage(int index) { return Msg(DDLibErrorTexts[index].first, DDLibErrorTexts[index].second); }

template <typename F>
void Resolve(F& entry, const char* name) {
  entry = reinterpret_cast<F>(dlsym(DDLibHandle, name));
}

}  // namespace

int OpenDDLibrary(const std::string& libraryName) {
  for (int& f : DDLibTrumpFilter) f = 0;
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
  if (!DDLib.CalcDDtablePBN || !DDLib.DealerPar || !DDLib.CalcAllTablesPBN || !DDLib.SolveBoard)
    return DDLibFunctionsMissing;
  return 0;
}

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

int LoadDDLibrary(const std::string& libraryName) {
  if (ReportDDLibraryOpening(OpenDDLibrary(libraryName), libraryName) != 0) return -1;
  SetUpDDLibrary();
  return 0;
}

std::string DDLibErrorText(int code) {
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
    if (!solveBoard) throw std::logic_error("solver library not loaded");
    solve.Result = solveBoard(dl, target, solutions, mode, &solve.Future, 0);
  } catch (...) {
    solve.Result = -13;
    solve.Threw = true;
  }
  return solve;
}

void ShowSolveFailure(const TDDSolve& solve) {
  if (solve.Threw) {
    ShowMessage(DDLibErrorMessage(12));
    ++DDLibErrorCount;
  } else if (solve.Result < 0) {
    ShowDDLibError(solve.Result);
  }
}

int SolveBoardChecked(const deal& dl, int target, int solutions, int mode, futureTricks& result) {
  const TDDSolve solve = SolveBoardQuiet(DDLib.SolveBoard, dl, target, solutions, mode);
  result = solve.Future;
  ShowSolveFailure(solve);
  return solve.Result;
}

void CheckDDLibResult(int code) {
  if (code == RETURN_NO_FAULT) return;
  if (code < 0) ShowDDLibError(code);
  else ShowMessage(Msg("sdd_unknownerror", "Unknown error in DLL  ") + IntToStr(code));
}

int VulnerabilityToDDLib(const std::string& vul) {
  std::string v;
  for (char c : vul) v += (char)std::tolower((unsigned char)c);
  if (v.empty() || v == "none") return 0;
  if (v == "both" || v == "all") return 1;
  if (v[0] == 'n') return 2;
  if (v[0] == 'e') return 3;
  return 0;
}

void TransposeTableResults(const ddTableResults& library, int out[4][5]) {
  for (int h = 0; h < 4; ++h) {
    for (int s = 0; s < 4; ++s) out[h][s] = library.resTable[3 - s][h];
    out[h][4] = library.resTable[4][h];
  }
}

void EndProcess(int status) {
  std::fflush(nullptr);
  if (!DDLibHandle) std::exit(status);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  _exit(status);
}

void ResetDDLibraryState() {
  DDTricksResult = 0;
  BestCard = 0;
  DDLibErrorCount = 0;
}
[[maybe_unused]] const bool ddLibraryStateJoined = JoinProgramReset(ResetDDLibraryState);
