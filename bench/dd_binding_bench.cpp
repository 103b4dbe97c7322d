// The solver binding against bare library calls with the same records, in the same run: every
// position of recorded plays solved through SolveCurrentPosition, and trick tables with par of whole
// deals through the batches.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/dd_records.h"
#include "core/dd_tables.h"
#include "core/deal_record.h"
#include "core/numbers.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "dds_testdata.h"
#include "paired_times.h"

namespace {

constexpr int PlayCount = 20;
constexpr int TableDealCount = 200;
constexpr int Solutions = 3;  // every card, as before each card at the table

// The recorded plays of the solver's regression list.
const std::vector<ddsdata::Hand>& Plays() {
  static const std::vector<ddsdata::Hand> plays = [] {
    std::vector<ddsdata::Hand> found;
    for (const ddsdata::Hand& h : ddsdata::ReadHands("list100.txt"))
      if (found.size() < PlayCount && h.play.size() >= 4) found.push_back(h);
    return found;
  }();
  return plays;
}

// Walks one recorded play through the engine and calls at the position before each card.
void WalkPlay(const ddsdata::Hand& h, const std::function<void(bool defendersOnPlay)>& atPosition) {
  static TFillRecord rec;
  THand first;
  DealHoldings holdings;
  PbnToDeal(h.deal, first, holdings);
  DealToLiveHands(holdings);
  rec.Trump = h.Strain();
  rec.DeclarerSeat = h.Declarer();
  ResetPlayState();
  SeatToPlay = TrickLeader = THand(h.leader);
  for (CardCode card : h.play) {
    atPosition(OnOpposingSides(SeatToPlay, rec.DeclarerSeat) != 0);
    SelectedCard = card;
    Seats[SeatToPlay]->PlayedCard = card;
    if (!PlayOneCard(rec)) throw std::runtime_error("a recorded card is not held");
    TrickPosition = TrickPosition % 4 + 1;
  }
}

// Per recorded play its positions as the library's deal records, for the bare calls.
const std::vector<std::vector<deal>>& PositionDeals() {
  static const std::vector<std::vector<deal>> deals = [] {
    std::vector<std::vector<deal>> found;
    for (const ddsdata::Hand& h : Plays()) {
      found.emplace_back();
      WalkPlay(h, [&](bool) {
        BuildDDLibDeal(h.Strain());
        found.back().push_back(DDLibDeal);
      });
    }
    return found;
  }();
  return deals;
}

void BM_PositionsBindingAgainstBare(benchmark::State& state) {
  PairedTimes times;
  futureTricks fut;
  for (auto _ : state)
    for (size_t p = 0; p < Plays().size(); ++p)
      times.Part(
          [&] {
            WalkPlay(Plays()[p], [&](bool defenders) {
              benchmark::DoNotOptimize(SolveCurrentPosition(Solutions, defenders, Plays()[p].Strain(), NoCardMark));
            });
          },
          [&] {
            for (const deal& d : PositionDeals()[p]) benchmark::DoNotOptimize(DDLib.SolveBoard(d, -1, Solutions, 1, &fut, 0));
          });
  times.Report(state);
  size_t positions = 0;
  for (const auto& play : PositionDeals()) positions += play.size();
  state.counters["positions"] = double(positions);
}

// The first deals of the other solver's thousand random deals, with varied dealers and vulnerability.
const std::vector<TTableDeal>& TableDeals() {
  static const std::vector<TTableDeal> deals = [] {
    const char* const vul[4] = {"None", "NS", "EW", "All"};
    std::vector<TTableDeal> found;
    std::ifstream all(ddsdata::Folder() / "macroxue/1k_deals/all_deals.txt");
    std::string name;
    while (int(found.size()) < TableDealCount && all >> name) {
      const int n = int(found.size());
      found.push_back({ddsdata::MacroxueDeal(all), vul[n % 4], SeatLetter(n / 4 % 4)});
    }
    return found;
  }();
  return deals;
}

void BM_TablesBindingAgainstBare(benchmark::State& state) {
  const std::vector<TTableDeal>& deals = TableDeals();
  PairedTimes times;
  std::vector<TDealTable> tables;
  static ddTableDealsPBN batch;
  static ddTablesRes results;
  static allParResults pars;
  int filter[DDS_STRAINS] = {};
  for (auto _ : state)
    for (size_t first = 0; first < deals.size(); first += DDTableBatchSize) {
      const size_t count = std::min<size_t>(DDTableBatchSize, deals.size() - first);
      const std::vector<TTableDeal> part(deals.begin() + first, deals.begin() + first + count);
      times.Part(
          [&] {
            if (SolveTableBatch(part, tables) != RETURN_NO_FAULT) state.SkipWithError("a batch failed");
          },
          [&] {
            batch.noOfTables = int(count);
            for (size_t i = 0; i < count; ++i) std::strcpy(batch.deals[i].cards, part[i].Deal.c_str());
            if (DDLib.CalcAllTablesPBN(&batch, -1, filter, &results, &pars) != RETURN_NO_FAULT)
              state.SkipWithError("a batch failed");
            for (size_t i = 0; i < count; ++i) {
              parResultsDealer par{};
              DDLib.DealerPar(&results.results[i], &par, StrToSeat(part[i].Dealer),
                              VulnerabilityToDDLib(part[i].Vulnerable));
              benchmark::DoNotOptimize(par);
            }
          });
    }
  times.Report(state);
  state.counters["deals"] = double(deals.size());
}

BENCHMARK(BM_PositionsBindingAgainstBare)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TablesBindingAgainstBare)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  if (!std::filesystem::exists(ddsdata::Folder())) {
    std::cerr << "test data folder absent: " << ddsdata::Folder() << "\n";
    EndProcess(1);
  }
  if (LoadDDLibrary() != 0) EndProcess(1);
  CreateSeats();
  // the positions once, and the library's first calls, which set up its memory, before any timing
  PositionDeals();
  WalkPlay(Plays()[0], [](bool defenders) { SolveCurrentPosition(Solutions, defenders, Plays()[0].Strain(), NoCardMark); });
  std::vector<TDealTable> tables;
  SolveTableBatch({TableDeals().begin(), TableDeals().begin() + DDTableBatchSize}, tables);
  CountLibrarySolves();
  const int status = RunBenchmarksWithRatios(
      argc, argv, {}, {}, {}, {},
      {{"BM_PositionsBindingAgainstBare", "ratio", "positions through the binding / bare library", "", "1.05"},
       {"BM_TablesBindingAgainstBare", "ratio", "tables and par through the binding / bare library", "", "1.05"}});
  FreeSeats();
  EndProcess(status);  // the library crashes in its own finaliser at a normal exit
}
