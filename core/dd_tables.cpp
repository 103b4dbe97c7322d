#include "core/dd_tables.h"

#include <bit>
#include <cstring>

#include "core/cards.h"
#include "core/dd_library.h"
#include "core/range_error.h"
#include "core/seats.h"

namespace {

// The deal in the library's PBN form when it holds fifty-two different cards, thirteen to each hand;
// the library reads other texts past their end. Empty otherwise.
std::string WholeDealText(const std::string& text) {
  THand first;
  DealHoldings holdings;
  if (!PbnToDeal(text, first, holdings)) return "";
  for (const auto& hand : holdings) {
    int cards = 0;
    for (RankMask suit : hand) cards += std::popcount(suit & FullSuitMask);
    if (cards != 13) return "";
  }
  return DealToPbn(first, holdings);
}

}  // namespace

int SolveTableBatch(const std::vector<TTableDeal>& deals, std::vector<TDealTable>& tables) {
  tables.clear();
  const int count = CheckRange<int>(int(deals.size()), 1, DDTableBatchSize, "deals of a batch");
  for (int i = 0; i < count; ++i) {
    const std::string text = WholeDealText(deals[i].Deal);
    if (text.empty()) {
      ShowDDLibError(RETURN_PBN_FAULT);
      return RETURN_PBN_FAULT;
    }
    std::memcpy(DDLibTableDeals.deals[i].cards, text.c_str(), text.size() + 1);  // 69 characters
    ChunkDealVul[i] = {deals[i].Vulnerable, deals[i].Dealer};
  }
  DDLibTableDeals.noOfTables = count;
  // the par comes from DealerPar for each deal's own dealer and vulnerability, not from this call
  int r = DDLib.CalcAllTablesPBN(&DDLibTableDeals, -1, DDLibTrumpFilter, &DDLibTablesRes, &DDLibParResults);
  if (r != RETURN_NO_FAULT) {
    ShowDDLibError(r);
    return r;
  }
  tables.resize(count);
  for (int i = 0; i < count; ++i) {
    TransposeTableResults(DDLibTablesRes.results[i], tables[i].Tricks);
    // a passed-out par leaves the score as it was
    DDLibDealerPar = {};
    r = DDLib.DealerPar(&DDLibTablesRes.results[i], &DDLibDealerPar, StrToSeat(ChunkDealVul[i].second),
                        VulnerabilityToDDLib(ChunkDealVul[i].first));
    if (r != RETURN_NO_FAULT) {
      ShowDDLibError(r);
      tables.clear();
      return r;
    }
    tables[i].Par = DDLibDealerPar;
  }
  return r;
}
