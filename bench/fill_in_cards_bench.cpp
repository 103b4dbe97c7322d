// Finish Dealing over many seeds. Without constraints it runs beside a bare loop that shuffles the
// same free cards into the same free places with the same generator, the two taking turns seed by
// seed, and its median is compared with the loop's; the rare patterns, which run every random
// attempt before the last fill, and an impossible one are held to a time per call. The last fill,
// which deals every completion alike, runs alone beside the bare shuffle too.
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/random.h"
#include "database/custom_dealer/fill_in_cards.h"
#include "hand_pattern.h"
#include "ratio_reporter.h"

namespace {

// The rare patterns run every random attempt on nearly every seed, so they take fewer seeds.
constexpr int seeds = 10000, rareSeeds = 1000;

class SilentSink : public MessageSink {
 public:
  void Show(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
};

// The free cards dealt to the hands' free places in the order of a Fisher-Yates shuffle.
void BareShuffle() {
  std::vector<std::pair<int, int>> cards;  // suit, rank
  for (int s = club; s <= spade; ++s) {
    RankMask held = 0;
    for (const auto& seat : Seats) held |= seat->Suits[s].Holding;
    for (int rank = 2; rank <= 14; ++rank)
      if (!(held & (RankMask(1) << rank))) cards.emplace_back(s, rank);
  }
  for (int i = int(cards.size()) - 1; i > 0; --i) std::swap(cards[i], cards[Random(i + 1)]);
  size_t next = 0;
  for (const auto& seat : Seats)
    for (int n = seat->TotalCards(); n < 13; ++n) {
      auto [s, rank] = cards[next++];
      seat->Suits[s].Holding |= RankMask(1) << rank;
      ++seat->Suits[s].Length;
    }
}

double Microseconds(void (*pass)()) {
  const auto start = std::chrono::steady_clock::now();
  pass();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void Finish() { benchmark::DoNotOptimize(FinishDealing()); }
void FillExactly() { benchmark::DoNotOptimize(FillInCards(TFillDraws::Exactly)); }

// The time of one pass from the pattern, on the given seed; dealt counts the passes that left every
// hand with thirteen cards.
double TimedFrom(const THands& hands, int seed, void (*pass)(), double& dealt) {
  PlacePattern(hands);
  SeedRandom(seed);
  const double time = Microseconds(pass);
  dealt += std::all_of(Seats.begin(), Seats.end(), [](const auto& seat) { return seat->TotalCards() == 13; });
  return time;
}

double Quantile(std::vector<double> times, double q) {
  std::sort(times.begin(), times.end());
  return times[std::min(times.size() - 1, size_t(q * double(times.size())))];
}

void BM_FinishDealingAgainstBareShuffle(benchmark::State& state) {
  const THands none = {"", "", "", ""};
  std::vector<double> finish, bare;
  double finished = 0, shuffled = 0;
  for (auto _ : state)
    for (int seed = 0; seed < seeds; ++seed) {
      if (seed % 2 == 0) {
        finish.push_back(TimedFrom(none, seed, Finish, finished));
        bare.push_back(TimedFrom(none, seed, BareShuffle, shuffled));
      } else {
        bare.push_back(TimedFrom(none, seed, BareShuffle, shuffled));
        finish.push_back(TimedFrom(none, seed, Finish, finished));
      }
    }
  CountWork(state, finished, shuffled);
  state.counters["median_us"] = Quantile(finish, 0.5);
  state.counters["bare_median_us"] = Quantile(bare, 0.5);
  state.counters["ratio"] = Quantile(finish, 0.5) / Quantile(bare, 0.5);
}

// The work is the passes that ended as the pattern asks: dealt whole, or left as placed when no deal
// keeps it.
void BM_FinishDealingPattern(benchmark::State& state, THands hands, bool dealable) {
  std::vector<double> times;
  double dealt = 0;
  for (auto _ : state)
    for (int seed = 0; seed < rareSeeds; ++seed) times.push_back(TimedFrom(hands, seed, Finish, dealt));
  CountWork(state, dealable ? dealt : double(times.size()) - dealt);
  state.counters["median_ms"] = Quantile(times, 0.5) / 1e3;
  state.counters["p99_ms"] = Quantile(times, 0.99) / 1e3;
  state.counters["max_ms"] = Quantile(times, 1.0) / 1e3;
}

// The exact fill alone, which finishes the rare patterns once the random attempts have failed,
// beside the bare shuffle on the same seeds.
void BM_ExactFillAgainstBareShuffle(benchmark::State& state, THands hands) {
  std::vector<double> exact, bare;
  double filled = 0, shuffled = 0;
  for (auto _ : state)
    for (int seed = 0; seed < seeds; ++seed) {
      exact.push_back(TimedFrom(hands, seed, FillExactly, filled));
      bare.push_back(TimedFrom({"", "", "", ""}, seed, BareShuffle, shuffled));
    }
  CountWork(state, filled, shuffled);
  state.counters["median_us"] = Quantile(exact, 0.5);
  state.counters["p99_us"] = Quantile(exact, 0.99);
  state.counters["ratio"] = Quantile(exact, 0.5) / Quantile(bare, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  SilentSink silent;
  SetMessageSink(&silent);
  CreateSeats();
  benchmark::RegisterBenchmark("BM_FinishDealingAgainstBareShuffle", BM_FinishDealingAgainstBareShuffle)
      ->Iterations(1)->Unit(benchmark::kMillisecond);
  std::vector<CounterLine> lines = {
      {"BM_FinishDealingAgainstBareShuffle", "ratio", "Finish Dealing / bare shuffle, medians, nothing placed", "", "3"},
      {"BM_FinishDealingAgainstBareShuffle", "median_us", "Finish Dealing median, nothing placed", "us", ""},
      {"BM_FinishDealingAgainstBareShuffle", "bare_median_us", "bare shuffle median", "us", ""}};
  const std::vector<std::pair<std::string, THands>> patterns = {
      {"SouthWestVoidInSpades", {"", "", "v...", "v..."}},
      {"EastSouthWestVoidInSpades", {"", "v...", "v...", "v..."}},
      {"EachHandVoidInAnotherSuit", {"v...", ".v..", "..v.", "...v"}},  // the exact fill's most ways to count
      {"ImpossibleNorthThirteenHearts", {".AKQJT98765432..", "v...", "v...", "v..."}}};
  for (const auto& [name, hands] : patterns) {
    if (name.starts_with("Impossible")) continue;
    const std::string exact = "BM_ExactFill" + name;
    benchmark::RegisterBenchmark(exact.c_str(), BM_ExactFillAgainstBareShuffle, hands)
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    lines.push_back({exact, "ratio", "exact fill / bare shuffle, medians, " + name, "", ""});
    lines.push_back({exact, "p99_us", "exact fill p99, " + name, "us", ""});
  }
  for (const auto& [name, hands] : patterns) {
    const std::string benchmark = "BM_FinishDealing" + name;
    benchmark::RegisterBenchmark(benchmark.c_str(), BM_FinishDealingPattern, hands, !name.starts_with("Impossible"))
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    lines.push_back({benchmark, "median_ms", "Finish Dealing median, " + name, "ms", ""});
    lines.push_back({benchmark, "p99_ms", "Finish Dealing p99, " + name, "ms", "20"});
    lines.push_back({benchmark, "max_ms", "Finish Dealing longest, " + name, "ms", ""});
  }
  const int status = RunBenchmarksWithRatios(argc, argv, {}, {}, {}, {}, lines);
  SetMessageSink(nullptr);
  return status;
}
