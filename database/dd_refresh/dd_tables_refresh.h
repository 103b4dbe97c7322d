#pragma once
// The double-dummy table, par contract and par score of every deal of the open file, brought up to
// date before the statistics are built. Plain logic: the window hands in its gauge, its pump and the
// wait for the card play's solves (mainwindow/window/refresh_in_window.cpp).
#include <dds/dll.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/dd_tables.h"
#include "core/progress.h"

class TBridgeINI;
class TFillRecord;

// The par contract of the library's answer with the lowest bid (the first one on a tie), "*" written
// "X" and "\" left out; empty when the answer names none.
std::string LowestParContract(const parResultsDealer& par);
// A deal record's table (by declarer, strain club .. no trump) in the library's order (strain
// spades .. clubs, no trump, by hand).
void DDTableToSolverTable(const std::array<std::array<int, 5>, 4>& table, ddTableResults& solverTable);

class TOptimumRefresh {
 public:
  // progress: the gauge with the pump between rows. BeforeLibraryCall runs before each batch the
  // library solves and before the par pass: no other solve may be running then.
  TOptimumRefresh(TBridgeINI& file, ProgressSink& progress, std::function<void()> beforeLibraryCall = {})
      : file_(file), progress_(progress), beforeLibraryCall_(std::move(beforeLibraryCall)) {}

  // The whole refresh; false when the first pass was stopped (Esc or the fifth invalid deal).
  bool RefreshOptimumResults();
  // The first pass: the deals of every row that lacks its table or its par contract solved, in
  // batches of distinct deal texts; true when at least one valid deal was met.
  bool SolveOptimumBatch();
  // The second pass: the par of every row whose score is not yet "NS " + score.
  void RewriteParScores();

 private:
  struct TEntry {
    TTableDeal Deal;
    std::vector<std::string> IDs;  // every row of this deal text
  };
  void SolveOptimumChunk(int count);
  void BeforeLibraryCall() const {
    if (beforeLibraryCall_) beforeLibraryCall_();
  }

  TBridgeINI& file_;
  ProgressSink& progress_;
  std::function<void()> beforeLibraryCall_;
  std::array<TEntry, DDTableBatchSize> entries_;
  int invalidDeals_ = 0;
};
