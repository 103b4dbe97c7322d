#pragma once
// Double-dummy trick tables and par of whole deals, solved by the library in batches.
#include <dds/dll.h>

#include <string>
#include <vector>

// One deal handed to a batch.
struct TTableDeal {
  std::string Deal;        // PBN deal string
  std::string Vulnerable;  // "None", "NS", "EW", "All" ...
  std::string Dealer;      // seat letter
};

// What the library gives for one deal.
struct TDealTable {
  int Tricks[4][5] = {};  // by declarer North..West and strain club..spade, no trump
  parResultsDealer Par{};  // score for North-South and the par contracts, from the dealer's side
};

constexpr int DDTableBatchSize = 32;

// Solves up to DDTableBatchSize deals: DDLibTableDeals and ChunkDealVul are filled, CalcAllTablesPBN
// gives every strain's tricks into DDLibTablesRes, and DealerPar each deal's par into DDLibDealerPar.
// The result is the library's code, 1 for success; a failure is shown and tables holds no deal. A
// deal that is not 52 different cards, thirteen to a hand, fails the batch as a PBN fault before the
// library sees it. RangeError for no deals or more than a batch holds.
int SolveTableBatch(const std::vector<TTableDeal>& deals, std::vector<TDealTable>& tables);
