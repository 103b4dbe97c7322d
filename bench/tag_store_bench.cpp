// Writing deals through the tag store, against a bare insert of the same rows in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "core/numbers.h"
#include "bare_insert.h"
#include "ratio_reporter.h"
#include "database/deal_database.h"

namespace {

constexpr int DealCount = 20000;

struct Tag {
  std::string key, value;
};

// The tags of each deal as a PBN reader hands them over: twenty Game columns, a note and two comments.
struct Corpus {
  std::vector<std::string> ids;
  std::vector<std::vector<Tag>> tags;
  BareRows rows;  // what the tag store wrote

  // Fills ids and tags and leaves rows empty; Deals() fills that one by running the tags through
  // the store once.
  Corpus() {
    for (int d = 1; d <= DealCount; ++d) {
      const std::string n = IntToStr(d);
      ids.push_back(n);
      // The day keeps to one digit, d % 9 + 1 running from 1 to 9, and the boards run from 1 to 36
      // and start again: deal 37 gets day 2 and board 1. The player names carry the deal number,
      // so they differ from deal to deal.
      tags.push_back({{"Event", "Spring Pairs"},
                      {"Site", "Bridge Club"},
                      {"Date", "2024.04.0" + IntToStr(d % 9 + 1)},
                      {"Board", IntToStr((d - 1) % 36 + 1)},
                      {"West", "West " + n},
                      {"North", "North " + n},
                      {"East", "East " + n},
                      {"South", "South " + n},
                      {"Dealer", "N"},
                      {"Vulnerable", "None"},
                      {"Deal", "N:AKQ2.J54.T83.K2 J6.AQ92.K764.J83 T843.KT7.AQJ.Q75 975.863.952.AT964"},
                      {"Scoring", "MP"},
                      {"Declarer", "S"},
                      {"Contract", "4S"},
                      {"Result", "10"},
                      {"Auction", "N,1C,Pass,1S,Pass,2S,Pass,4S,Pass,Pass,Pass"},
                      {"Play", "W,H3,H2,HA,H7,D2,D3,DK,DA,SA,S6,S3,S5"},
                      {"Score", "NS 420"},
                      {"ScoreIMP", "NS 1.5"},
                      {"OptimumResultTable", "78AD9000000000065304"},
                      {"Note1", "natural, 11-15 points"},
                      {"_Event", "\" club evening, second session\""},
                      {"_Play", "\"{The opening lead gave nothing away; declarer drew trumps\",\"and later threw a "
                                "loser on the long suit of dummy.}\""}});
    }
  }
};

// Hands over the tags deal by deal, with one record carried through all of them, then flushes the
// Game row of the last id and commits. BM_TagStore times the whole call, so the flush and the
// commit count too.
void StoreTags(TBDB& db, const Corpus& corpus) {
  TFillRecord rec;
  for (int d = 0; d < DealCount; ++d)
    for (const Tag& t : corpus.tags[d]) db.SetTag(corpus.ids[d], t.key, t.value, rec);
  db.FlushGameRow(corpus.ids.back(), rec, true);
  db.Connection.Commit();
}

// A new, empty deal database for each round.
std::string FreshFile(const char* name) {
  // The process id keeps two runs at the same time off each other's files; a file left under the
  // same name is removed first.
  const auto file = std::filesystem::temp_directory_path() / (std::string(name) + IntToStr(getpid()) + ".sql");
  std::filesystem::remove(file);
  TBDB create(file.string());
  return file.string();
}

// Built on the first call, which both benchmarks make ahead of their loops. The rows for the bare
// insert come from a real run of StoreTags, so both sides write the same content.
const Corpus& Deals() {
  static const Corpus corpus = [] {
    Corpus made;
    const std::string file = FreshFile("bench_tagstore_rows");
    {
      // The block ends the store's life before ReadBareRows reads the file.
      TBDB db(file);
      StoreTags(db, made);
    }
    made.rows = ReadBareRows(file);
    std::filesystem::remove(file);
    return made;
  }();
  return corpus;
}

void BM_TagStore(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = FreshFile("bench_tagstore");
    // Held by pointer so that it can be destroyed at a chosen point: after the clock stops and
    // before StoredRows reads the file.
    auto db = std::make_unique<TBDB>(file);
    state.ResumeTiming();
    StoreTags(*db, corpus);
    state.PauseTiming();
    db.reset();
    CountWork(state, StoredRows(file));
    std::filesystem::remove(file);
    state.ResumeTiming();
  }
  // The rate is the total divided by the measured time: three rounds in 1.5 seconds give 60000 /
  // 1.5 = 40000.
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BareInsert(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = FreshFile("bench_bare");
    { TBDB opened(file); }  // the collection as the tag store meets it: opened once, its index made
    sqlite3* db = OpenBare(file);
    state.ResumeTiming();
    InsertRowsBare(db, corpus.rows);
    state.PauseTiming();
    sqlite3_close(db);
    CountWork(state, StoredRows(file));
    std::filesystem::remove(file);
    state.ResumeTiming();
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMedians("BM_TagStore", 5, BM_TagStore);
  RegisterMedians("BM_BareInsert", 5, BM_BareInsert);
  return RunBenchmarksWithRatios(argc, argv, {{"BM_TagStore", "BM_BareInsert", "tag store / bare insert", "1.50"}});
}
