#include "database/dd_refresh/dd_tables_refresh.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "core/calls.h"
#include "core/dd_library.h"
#include "core/deal_record.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"

std::string LowestParContract(const parResultsDealer& par) {
  std::string text;
  int lowest = 110;  // above every contract code
  for (int i = 0; i < std::min(par.number, 10); ++i) {
    const std::string contract(par.contracts[i], strnlen(par.contracts[i], sizeof par.contracts[i]));
    const int bid = BaseBid(StrToBid(contract));
    if (bid < lowest) {
      lowest = bid;
      text = contract;
    }
  }
  text = ReplaceAll(text, "*", "X");
  std::erase(text, '\\');
  return text;
}

void DDTableToSolverTable(const std::array<std::array<int, 5>, 4>& table, ddTableResults& solverTable) {
  for (int hand = North; hand <= West; ++hand)
    for (int strain = club; strain <= NT; ++strain)
      solverTable.resTable[strain == NT ? 4 : 3 - strain][hand] = table[hand][strain];
}

namespace {

// A row the first pass solves: its table is not whole or it has no par contract. A player who adds
// an evening to a solved collection waits for that evening's deals only.
const std::string LacksTableOrPar =
    "(Length(Coalesce(OptimumResultTable, '')) <> 20 OR Length(Coalesce(OptimumResult, '')) <= 2)";

// The boards of rows (ID, Deal, Board, ...) whose deal is not valid and that no message of the file
// has named yet, in the order of their IDs, each once.
std::string BoardsWithoutDeal(TBridgeINI& file, const TRowSet& rows) {
  std::vector<std::pair<long long, std::string>> found;
  TFillRecord rec;
  for (int r = 0; r < rows.Count(); ++r) {
    rec.Deal = rows.Value(r, 1);
    const std::string& board = rows.Value(r, 2);
    const long long id = StrToIntDef(rows.Value(r, 0), 0);
    if (rec.DealIsValid() || board == "Recap" || !file.FirstLeftOut(id)) continue;
    found.emplace_back(id, board.empty() || board == "?" ? "# " + rows.Value(r, 0) : board);
  }
  std::sort(found.begin(), found.end());
  std::unordered_set<std::string_view> named;
  std::string text;
  for (const auto& [id, board] : found)
    if (named.insert(board).second) text += (text.empty() ? "" : ", ") + board;
  return text;
}

}  // namespace

bool TOptimumRefresh::RefreshOptimumResults() {
  TDBSession& db = file_.Connection;
  const long long lacking = db.Select("SELECT count(*) AS KT FROM Game WHERE " + LacksTableOrPar).FieldAsInt("KT");
  StopExport = false;
  invalidDeals_ = 0;
  if (lacking > 0) {
    SolveOptimumBatch();
    if (StopExport) return false;
  }
  RewriteParScores();
  db.Commit();
  progress_.Hide();
  return true;
}

bool TOptimumRefresh::SolveOptimumBatch() {
  // Equal deal texts come together, so each deal is solved once however many of its tables lack it.
  const TRowSet rows = file_.Connection.Select("SELECT ID, Deal, Board, Vulnerable, Dealer FROM Game WHERE " +
                                               LacksTableOrPar + " ORDER BY Deal ASC, ID ASC");
  progress_.SetRange(0, rows.Count());
  progress_.SetPosition(0);
  progress_.Show();
  bool result = false;
  int entry = -1;
  int processed = 0;
  std::string lastDeal;
  TFillRecord rec;  // the deal on screen stays in the file's own record
  for (int r = 0; r < rows.Count(); ++r) {
    const std::string id = rows.Value(r, 0), deal = rows.Value(r, 1);
    progress_.SetPosition(processed + 1);
    progress_.ProcessEvents();
    if (StopExport) {
      // the batch in hand is not solved: its rows keep their old values
      ShowMessage(Msg("sb_calcterm", "Calculation terminated"));
      entry = -1;
      break;
    }
    rec.Deal = deal;
    if (!rec.DealIsValid()) {
      // left out, and named once when the pass ends: the other deals of the file are solved
      file_.UpdateGameField(id, "OptimumResultTable", "?");
      ++invalidDeals_;
    } else {
      result = true;
      if (entry < 0 || deal != lastDeal) {
        if (++entry == DDTableBatchSize) {
          SolveOptimumChunk(DDTableBatchSize);
          entry = 0;
        }
        entries_[entry].Deal = {deal, rows.Value(r, 3), rows.Value(r, 4)};
        entries_[entry].IDs.clear();
      }
      entries_[entry].IDs.push_back(id);
    }
    lastDeal = deal;
    ++processed;
  }
  if (entry >= 0) SolveOptimumChunk(entry + 1);
  progress_.SetPosition(processed);
  file_.Connection.Commit();
  if (const std::string boards = invalidDeals_ > 0 ? BoardsWithoutDeal(file_, rows) : ""; !boards.empty())
    ShowMessage(Msg("sb_boardsleftout", "These boards have no valid deal; they are left out of the double-dummy "
                                        "tables and the statistics of this file:") +
                "\r\n" + boards + "\r\n\r\n" + file_.FileName);
  return result;
}

void TOptimumRefresh::SolveOptimumChunk(int count) {
  std::vector<TTableDeal> deals;
  for (int k = 0; k < count; ++k) deals.push_back(entries_[k].Deal);
  BeforeLibraryCall();
  std::vector<TDealTable> tables;
  if (SolveTableBatch(deals, tables) != RETURN_NO_FAULT) {
    // shown by the binding; the batch's rows keep their values
    progress_.ProcessEvents();
    return;
  }
  TFillRecord rec;
  for (int k = 0; k < count; ++k) {
    for (int hand = North; hand <= West; ++hand)
      for (int strain = club; strain <= NT; ++strain) rec.DDTable[hand][strain] = tables[k].Tricks[hand][strain];
    rec.OptimumScore = IntToStr((long long)tables[k].Par.score);
    rec.OptimumResult = LowestParContract(tables[k].Par);
    // only this entry's rows: the rows of one deal text, found when the batch was collected
    file_.SaveOptimumResults(rec, entries_[k].IDs);
    entries_[k].IDs.clear();
  }
  progress_.ProcessEvents();
}

void TOptimumRefresh::RewriteParScores() {
  TDBSession& db = file_.Connection;
  const long long m =
      db.Select("SELECT count(*) AS KT FROM Game WHERE OptimumResult = '?' OR OptimumScore NOT LIKE 'N%'").FieldAsInt("KT");
  if (m <= 0) return;
  const TRowSet ids =
      db.Select("SELECT ID FROM Game WHERE (OptimumScore NOT LIKE 'N%') OR (OptimumResult = '?') ORDER BY ID");
  BeforeLibraryCall();
  TFillRecord rec;
  for (int r = 0; r < ids.Count(); ++r) {
    const std::string id = ids.Value(r, 0);
    const TRowSet row =
        db.Select("SELECT OptimumResultTable, Dealer, Vulnerable FROM Game WHERE ID = ?", {DealId(id)});
    if (row.Eof()) continue;
    rec.OptimumResultTable = row.Field("OptimumResultTable");
    // a row without a whole table gets no par, rather than the one of the row before
    if (rec.OptimumResultTable.size() != 20) continue;
    rec.DDTableFromText();
    ddTableResults table{};
    DDTableToSolverTable(rec.DDTable, table);
    DDLibDealerPar = {};  // a passed-out par leaves the score as it was
    if (DDLib.DealerPar(&table, &DDLibDealerPar, StrToSeat(row.Field("Dealer")),
                        VulnerabilityToDDLib(row.Field("Vulnerable"))) < 0)
      ShowMessage(Msg("sb_errcalcdd", "Error calculating DD results"));
    std::string par = LowestParContract(DDLibDealerPar);
    const long long score = par == "pass" ? 0 : DDLibDealerPar.score;
    for (size_t at = 0; at + 1 < par.size(); ++at)
      if (par[at] == '-' && std::string("NESW").find(par[at + 1]) != std::string::npos) par[at] = ' ';
    db.Exec("UPDATE Game SET OptimumResult = ?, OptimumScore = ? WHERE ID = ?",
            {par, "NS " + IntToStr(score), DealId(id)});
  }
}
