#pragma once
// The double-dummy solver library: loading it, its entry points, the records handed to it and its
// error codes. The library is opened at start-up by name from the system's library folders.
#include <dds/dll.h>

#include <array>
#include <string>
#include <utility>

#include "core/cards.h"

inline constexpr const char* DDLibraryName = "libdds.so.0";

struct DDLibEntryPoints {
  int (*SolveBoard)(deal, int, int, int, futureTricks*, int) = nullptr;
  int (*SolveBoardPBN)(dealPBN, int, int, int, futureTricks*, int) = nullptr;
  int (*CalcDDtable)(ddTableDeal, ddTableResults*) = nullptr;
  int (*CalcDDtablePBN)(ddTableDealPBN, ddTableResults*) = nullptr;
  int (*CalcAllTablesPBN)(ddTableDealsPBN*, int, int*, ddTablesRes*, allParResults*) = nullptr;
  int (*Par)(ddTableResults*, parResults*, int) = nullptr;
  int (*SolveAllChunksBin)(boards*, solvedBoards*, int) = nullptr;
  int (*SolveAllChunksPBN)(boardsPBN*, solvedBoards*, int) = nullptr;
  void (*FreeMemory)() = nullptr;
  void (*SetMaxThreads)(int) = nullptr;
  int (*DealerPar)(ddTableResults*, parResultsDealer*, int, int) = nullptr;
  int (*SolveBoardBin)(deal, int, int, int, futureTricks*, int) = nullptr;  // absent from this version
};

extern void* DDLibHandle;
extern DDLibEntryPoints DDLib;

// Records handed to the library, one instance each.
extern futureTricks DDLibFuture;
extern ddTableDealsPBN DDLibTableDeals;
extern ddTablesRes DDLibTablesRes;
extern allParResults DDLibParResults;
extern parResultsDealer DDLibDealerPar;
extern int DDLibTrumpFilter[DDS_STRAINS];
extern std::array<std::pair<std::string, std::string>, 32> ChunkDealVul;  // vulnerability and dealer per deal

extern int DDTricksResult;  // declarer's total tricks of the last solved position
extern CardCode BestCard;   // the card the solver recommends for the seat to play
extern int DDLibErrorCount; // solver errors shown since the hand started

// What one solve of the library gave: its code and its answer; Threw when the library raised an
// exception (the code is then -13).
struct TDDSolve {
  int Result = 0;
  bool Threw = false;
  futureTricks Future{};
};

// Opens the library and resolves its entry points with nothing shown, so that the solve worker can
// do it while the window is built: 0, DDLibNotLoaded or DDLibFunctionsMissing. Its threads are not
// set up yet.
inline constexpr int DDLibNotLoaded = -1, DDLibFunctionsMissing = -2;
// What OpenDDLibrary would give, found without loading the library (whose initialiser takes
// a while): the file the system's loader would take is looked for, its symbol table read and the
// libraries it needs looked for.
int FindDDLibrary(const std::string& libraryName);
// The file the system's loader would take for a library's name; empty when there is none.
std::string FindLibraryFile(const std::string& name);
int OpenDDLibrary(const std::string& libraryName);
// The message of a failed opening: 0 for 0, else -1 after the message.
int ReportDDLibraryOpening(int opened, const std::string& libraryName);
// Sets up the library's thread memory (half a second), on whichever thread is to call it; every
// call into the library comes after it and none runs meanwhile.
void SetUpDDLibrary();
// All three on the calling thread: 0, or -1 after a message.
int LoadDDLibrary(const std::string& libraryName = DDLibraryName);
// The library's SolveBoard on a copy of the deal, thread 0; a failure is shown once and counted.
int SolveBoardChecked(const deal& dl, int target, int solutions, int mode, futureTricks& result);
// The same call through the given entry point with nothing shown and no program-wide value read or
// changed, so the solve worker can make it; an entry point never bound fails as a throw does. The
// library keeps one memory per thread index, and only one thread calls it at a time, so index 0.
TDDSolve SolveBoardQuiet(int (*solveBoard)(deal, int, int, int, futureTricks*, int), const deal& dl, int target,
                         int solutions, int mode);
// Shows and counts a failed solve as SolveBoardChecked does; nothing for a success.
void ShowSolveFailure(const TDDSolve& solve);
// The text of a failure code: ours for -1..-12, the library's own for the codes it defines.
std::string DDLibErrorText(int code);
void ShowDDLibError(int code);
// For results not already shown: 1 is success, a failure code shows its text, anything else is unknown.
void CheckDDLibResult(int code);

int VulnerabilityToDDLib(const std::string& vul);
// Library table [strain S,H,D,C,NT][hand] -> [hand][strain C,D,H,S,NT].
void TransposeTableResults(const ddTableResults& library, int out[4][5]);

// Ends the process. This library version crashes in its own finaliser at exit once it has been
// loaded, so a process that loaded it leaves without running the finalisers.
[[noreturn]] void EndProcess(int status);

// Back to the state before loading (tests); the library itself stays mapped.
void ResetDDLibraryState();
