// Finish Dealing (F3) through the custom dealer's window on the rarest pattern that can be dealt,
// South and West void in spades, seed after seed: the longest the window thread is kept from its
// events.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <filesystem>
#include <string>

#include "acquisition/cust_dealer.h"
#include "acquisition/dealer_board_data.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/program_values.h"
#include "core/random.h"
#include "database/bridge_file.h"
#include "display/card_deck.h"
#include "display/file_dialogs.h"
#include "ratio_reporter.h"
#include "stall_meter.h"
#include "window_bench.h"

namespace {

constexpr int seeds = 300;

class SilentSink : public MessageSink {
 public:
  void Show(const std::string&) override {}
  // Yes: the dealer asks before it clears the deal built before, and a refusal would leave every
  // F3 after the first nothing to deal.
  bool AskYesNo(const std::string&) override { return true; }
};

class CancelledDialog : public TMainFileDialog {
 public:
  bool Execute() override { return false; }
};

void BM_DealerF3LongestStall(benchmark::State& state, TCustDealer* dealer) {
  for (auto _ : state) {
    qint64 longest = 0;
    int deals = 0;
    for (int seed = 0; seed < seeds; ++seed) {
      dealer->ButClearClick();
      if (Seats[North]->TotalCards() != 0) {
        state.SkipWithError("an F3 found the hands full: the clearing before it was refused");
        return;
      }
      for (int hand : {South, West}) dealer->Deal.DealCard(hand, spade, VoidRank);
      SeedRandom(seed);
      QApplication::processEvents();
      TStallMeter stalls;
      QApplication::postEvent(dealer, new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
      QApplication::postEvent(dealer, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier));
      while (Seats[North]->TotalCards() < 13) QApplication::processEvents();
      QApplication::processEvents();
      longest = std::max(longest, stalls.Longest());
      ++deals;
    }
    state.SetIterationTime(double(longest) / 1e3);
    CountWork(state, deals);
  }
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  SilentSink silent;
  SetMessageSink(&silent);
  CreateSeats();
  ApplyLanguageWords();
  RemakeCardDeck(2, 0, 0);
  InitDir = bench.Home + "/deals";
  std::filesystem::create_directories(InitDir);
  SetFileDialogMaker([] { return std::make_unique<CancelledDialog>(); });
  auto* dealer = new TCustDealer;
  if (!dealer->ChooseFile()) return 1;
  dealer->show();
  while (!dealer->PanelBottom->TheBoardNo->isEnabled()) QApplication::processEvents();
  benchmark::RegisterBenchmark("BM_DealerF3LongestStall", BM_DealerF3LongestStall, dealer)
      ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
  int status = RunBenchmarksWithRatios(argc, argv, {}, {},
                          {{"BM_DealerF3LongestStall",
                            "longest window-thread stall of F3, South and West void in spades, 300 seeds", "50"}},
                          {}, {});
  delete dealer;
  ResetBridgeFile();  // its last commit goes to the home before the home is removed
  SetMessageSink(nullptr);
  return status;
}
