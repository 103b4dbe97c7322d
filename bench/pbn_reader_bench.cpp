// Converting a PBN file of 10,000 deals with auctions and play, against a bare prepared insert of the
// rows it gives, in the same run.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include "core/calls.h"
#include "core/cards.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "bare_insert.h"
#include "ratio_reporter.h"
#include "database/bridge_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int DealCount = 10000;

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_pbn_" + IntToStr(getpid()));

// One deal dealt at random: its PBN text with an auction of a few bids and the whole play.
std::string RandomDeal(int board, std::mt19937& random) {
  std::vector<int> cards(52);
  for (int i = 0; i < 52; ++i) cards[i] = i;
  std::shuffle(cards.begin(), cards.end(), random);
  DealHoldings deal{};
  for (int i = 0; i < 52; ++i) deal[i / 13][cards[i] / 13] |= RankMask(1) << (cards[i] % 13 + 2);
  const std::string seats = "NESW";
  const THand dealer = THand((board - 1) % 4);
  const std::string n = IntToStr(board);
  std::string text = "[Event \"Spring Pairs\"]\n[Site \"Bridge Club\"]\n[Date \"2024.04.0" + IntToStr(board % 9 + 1) +
                     "\"]\n[Board \"" + n + "\"]\n[West \"West " + n + "\"]\n[North \"North " + n +
                     "\"]\n[East \"East " + n + "\"]\n[South \"South " + n + "\"]\n[Dealer \"" + seats[dealer] +
                     "\"]\n[Vulnerable \"None\"]\n[Deal \"" + DealToPbn(North, deal) + "\"]\n[Scoring \"MP\"]\n";
  // Bids rising from one club, each seat in turn, then three passes.
  const int bids = int(random() % 8) + 1;
  int code = 3;
  std::string auction;
  THand declarer = dealer;
  for (int b = 0; b < bids; ++b) {
    code += int(random() % 4) + 1;
    if (code > 37) code = 37;
    auction += (b % 4 == 0 && b > 0 ? "\n" : b > 0 ? " " : "") + BidToStr(code, true);
    declarer = THand((dealer + b) % 4);
    if (code == 37) break;
  }
  auction += " Pass Pass Pass\n";
  text += "[Declarer \"" + std::string(1, seats[declarer]) + "\"]\n[Contract \"" + BidToStr(code, true) +
          "\"]\n[Result \"" + IntToStr(random() % 14) + "\"]\n[Auction \"" + seats[dealer] + "\"]\n" + auction;
  // The play: each trick one card of each hand, from the leader on.
  const THand leader = NextSeat(declarer);
  text += "[Play \"" + std::string(1, seats[leader]) + "\"]\n";
  std::array<std::vector<int>, 4> hands;
  for (int i = 0; i < 52; ++i) hands[i / 13].push_back(cards[i]);
  for (int trick = 0; trick < 13; ++trick) {
    for (int k = 0; k < 4; ++k) {
      const int c = hands[(leader + k) % 4][trick];
      text += CardToSuitFirstStr(MakeCard(TSuit(c / 13), c % 13 + 2)) + (k < 3 ? " " : "\n");
    }
  }
  text += "[Score \"NS " + IntToStr(int(random() % 20) * 10) + "\"]\n\n";
  return text;
}

struct Corpus {
  std::string pbn;
  std::vector<std::vector<std::string>> rows;  // the converted Game rows: ID and 27 columns

  Corpus() {
    fs::create_directories(Folder);
    pbn = (Folder / "deals.pbn").string();
    std::mt19937 random(20240401);
    std::ofstream out(pbn, std::ios::binary);
    out << "% PBN 2.1\n% EXPORT\n";
    for (int d = 1; d <= DealCount; ++d) out << RandomDeal(d, random);
    out.close();
    TBridgeINI file(pbn);
    for (TRowSet game = file.Connection.Select("SELECT * FROM Game ORDER BY ID"); !game.Eof(); game.Next()) {
      std::vector<std::string> row;
      for (int c = 0; c < game.ColumnCount(); ++c) row.push_back(game.Field(c));
      rows.push_back(std::move(row));
    }
    if (rows.size() != DealCount) std::cerr << "the corpus gave " << rows.size() << " deals\n";
  }
};

const Corpus& Deals() {
  static const Corpus corpus;
  return corpus;
}

void BM_PbnReader(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) {
    TBridgeINI file(corpus.pbn);
    benchmark::DoNotOptimize(file.IsOpen());
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

// The part of the conversion that reads and decodes the file.
void BM_LoadText(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) benchmark::DoNotOptimize(LoadTextLines(corpus.pbn).lines.size());
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BareInsert(benchmark::State& state) {
  const Corpus& corpus = Deals();
  const std::string file = (Folder / "bare.sql").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(file);
    { TBDB create(file); }
    auto db = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE);
    state.ResumeTiming();
    InsertGameRowsBare(*db, corpus.rows);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PbnReader)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  RunBenchmarksWithRatio(argc, argv, "BM_PbnReader", "PBN reader / bare insert", "2.50");
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return 0;
}
