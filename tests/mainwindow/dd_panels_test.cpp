// The trick panel with the double-dummy changes of the recorded play, and the double-dummy table
// panel with par, on deals whose solver results are known, with the real solver.
#include <QAbstractButton>
#include <QLabel>
#include <atomic>
#include <filesystem>
#include <set>

#include "../core/dds_testdata.h"
#include "core/dd_answers.h"
#include "core/dd_library.h"
#include "core/dd_records.h"
#include "core/text_utils.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/play_state.h"
#include "core/scoring.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/dd_solve_worker.h"
#include "display/seat_display.h"
#include "main_window_fixture.h"
#include "mainwindow/panels/design_places.h"
#include "corpus_folder.h"

namespace {

using ddsdata::Hand;

const char* const StrainWords[] = {"C", "D", "H", "S", "NT"};

DealHoldings Dealt(const Hand& h) {
  THand first;
  DealHoldings dealt;
  PbnToDeal(h.deal, first, dealt);
  return dealt;
}

THand HolderOf(const Hand& h, CardCode card) {
  const DealHoldings dealt = Dealt(h);
  for (int seat = North; seat <= West; ++seat)
    if (dealt[seat][SuitOfCard(card)] & (RankMask(card) & FullSuitMask)) return THand(seat);
  throw std::logic_error("a card nobody holds");
}

// The recorded play trick by trick as the solver's own lists give it, the tricks' winners and the
// position after each card, worked out here without the program's play engine.
struct TKnownPlay {
  THand Leader = North;
  std::vector<THand> Winners;     // of each complete trick
  std::vector<deal> Positions;    // before the lead, then after each card
  std::vector<bool> DefendersOnPlay;
  std::vector<int> DeclarerTricks, TricksDone;
};

TKnownPlay KnownPlay(const Hand& h) {
  TKnownPlay p;
  DealHoldings held = Dealt(h);
  const tTrump strain = h.Strain();
  const THand declarer = h.Declarer();
  p.Leader = THand(h.leader);
  THand leader = p.Leader, toPlay = p.Leader;
  int declarerTricks = 0;
  std::vector<CardCode> trick;
  auto keep = [&] {
    deal d{};
    d.trump = StrainToDDLib(strain);
    d.first = leader;
    for (size_t i = 0; i < trick.size(); ++i) {
      d.currentTrickSuit[i] = 3 - SuitOfCard(trick[i]);
      d.currentTrickRank[i] = CardRankOrAce(trick[i]);
    }
    for (int seat = North; seat <= West; ++seat)
      for (int suit = club; suit <= spade; ++suit) d.remainCards[seat][3 - suit] = held[seat][suit] & FullSuitMask;
    p.Positions.push_back(d);
    p.DefendersOnPlay.push_back((toPlay + declarer) % 2 != 0);
    p.DeclarerTricks.push_back(declarerTricks);
    p.TricksDone.push_back(int(p.Winners.size()));
  };
  keep();
  for (size_t n = 0; n < h.play.size() && n < 48; ++n) {
    const CardCode card = h.play[n];
    const THand seat = HolderOf(h, card);
    held[seat][SuitOfCard(card)] &= ~(RankMask(card) & FullSuitMask);
    trick.push_back(card);
    toPlay = NextSeat(seat);
    if (trick.size() == 4) {
      size_t best = 0;
      for (size_t i = 1; i < 4; ++i) {
        const bool ruff = strain != NT && SuitOfCard(trick[i]) == strain && SuitOfCard(trick[best]) != strain;
        const bool higher =
            SuitOfCard(trick[i]) == SuitOfCard(trick[best]) && RankOfCard(trick[i]) > RankOfCard(trick[best]);
        if (ruff || higher) best = i;
      }
      leader = toPlay = THand((leader + best) % 4);
      p.Winners.push_back(leader);
      if ((leader + declarer) % 2 == 0) ++declarerTricks;
      trick.clear();
    }
    keep();
  }
  return p;
}

// What the library says directly: the cards after which declarer's total differs from the one before.
std::set<std::string> SolvedChanges(const TKnownPlay& p, const Hand& h) {
  std::set<std::string> cards;
  int before = -1;
  for (size_t i = 0; i < p.Positions.size(); ++i) {
    const TDDSolve solve = SolveBoardQuiet(DDLib.SolveBoard, p.Positions[i], -1, 2, 1);
    EXPECT_EQ(solve.Result, RETURN_NO_FAULT);
    const int score = solve.Future.score[0];
    const int total = p.DefendersOnPlay[i] ? 13 - (score + p.TricksDone[i] - p.DeclarerTricks[i])
                                           : score + p.DeclarerTricks[i];
    if (i > 0 && total != before) cards.insert(CardToSuitFirstStr(h.play[i - 1]));
    before = total;
  }
  if (cards.empty()) cards.insert("-");
  return cards;
}

// The library's own play analysis: its trace of declarer's tricks before the play and after each card.
std::set<std::string> TracedChanges(const Hand& h) {
  std::set<std::string> cards;
  for (size_t i = 1; i < h.trace.size() && i <= 48; ++i)
    if (h.trace[i] != h.trace[i - 1]) cards.insert(CardToSuitFirstStr(h.play[i - 1]));
  if (cards.empty()) cards.insert("-");
  return cards;
}

// A board of the solver's lists as a PBN game: contract in the list's strain by the hand before the
// leader, the recorded play, the trick table and par. badLead puts the leader's partner's card first.
std::string PbnGame(const Hand& h, int board, bool badLead = false) {
  const THand declarer = h.Declarer();
  const THand leader = THand(h.leader);
  std::string game = "[Board \"" + std::to_string(board) + "\"]\n[Dealer \"" + SeatLetter(h.dealer) +
                     "\"]\n[Vulnerable \"None\"]\n[Deal \"" + h.deal + "\"]\n[Declarer \"" + SeatLetter(declarer) +
                     "\"]\n[Contract \"3" + StrainWords[h.Strain()] + "\"]\n[Result \"9\"]\n";
  game += "[Play \"" + SeatLetter(leader) + "\"]\n";
  // a column per seat from the opening leader on
  std::vector<std::string> cells(((h.play.size() + 3) / 4) * 4, "-");
  for (size_t n = 0; n < h.play.size(); ++n)
    cells[(n / 4) * 4 + (HolderOf(h, h.play[n]) - leader + 4) % 4] = CardToSuitFirstStr(h.play[n]);
  if (badLead) cells[0] = cells[2];
  for (size_t t = 0; t < cells.size(); t += 4)
    game += cells[t] + " " + cells[t + 1] + " " + cells[t + 2] + " " + cells[t + 3] + "\n";
  if (h.play.size() < 52) game += "*\n";
  game += "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
  static const int libStrains[] = {4, 0, 1, 2, 3};  // NT, spades .. clubs
  static const char* const words[] = {"NT", "S", "H", "D", "C"};
  for (int seat = North; seat <= West; ++seat)
    for (int s = 0; s < 5; ++s)
      game += SeatLetter(seat) + " " + words[s] + " " + std::to_string(h.table[libStrains[s]][seat]) + "\n";
  // The par as the program stores it: "4S EW-1" for the solver's "4S*-EW-1".
  std::string par = h.par2Contracts.at(0);
  for (char& c : par)
    if (c == '*') c = 'X';
  if (const size_t dash = par.find('-'); dash != std::string::npos) par[dash] = ' ';
  game += "[OptimumResult \"" + par + "\"]\n[OptimumScore \"NS " + std::to_string(h.par2Score) + "\"]\n\n";
  return game;
}

// The solver seam: the calls numbered in FailingCalls give an error, the others are the library's.
// Called on the solve worker; set up before the replay starts.
std::atomic<int> SolveCalls{0};
std::set<int> FailingCalls;
int (*LibrarySolveBoard)(deal, int, int, int, futureTricks*, int) = nullptr;
int SolveWithFailures(deal d, int target, int solutions, int mode, futureTricks* future, int thread) {
  if (FailingCalls.count(++SolveCalls)) return RETURN_ZERO_CARDS;
  return LibrarySolveBoard(d, target, solutions, mode, future, thread);
}

class DDPanels : public MainWindowTest {
 protected:
  ModalCloser closer;
  void SetUp() override {
    if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    const std::vector<Hand> list10 = ddsdata::ReadHands("list10.txt");
    for (int i : {1, 4, 5, 6}) hands.push_back(list10.at(i));
    hands.push_back(ddsdata::ReadHands("nothing_makes.txt").at(0));
    closer.inspect = TakeFixedPlayer;  // a saved play builds the statistics anew
  }
  // The hands as deals 1..n of a collection, each deal's Player row with a bidding verdict code.
  void Open(const std::vector<std::string>& verdicts = {}, bool badLead = false) {
    WriteSettings();
    StartWindow();
    std::string pbn = "[Event \"Known results\"]\n";
    for (size_t i = 0; i < hands.size(); ++i) pbn += PbnGame(hands[i], int(i + 1), badLead && i == 0);
    BridgeFile = std::make_unique<TBridgeINI>(home.Write("deals/known.pbn", pbn));
    ASSERT_TRUE(BridgeFile->IsOpen());
    BridgeFile->CreatePlayerTable();
    BridgeFile->Connection.Exec("INSERT INTO Player (IDNo, FP, DDBidding) SELECT ID, 0, '-01' FROM Game");
    for (size_t i = 0; i < verdicts.size(); ++i)
      BridgeFile->Connection.Exec("UPDATE Player SET DDBidding = ? WHERE IDNo = ?", {verdicts[i], (long long)(i + 1)});
    BridgeFile->Connection.Commit();
    BridgeFile->DealRec.HasPlayerTable = true;
    ListEveryDeal(*BridgeFile);
  }
  void Show(size_t index) {
    BridgeFile->DealRec.ID = std::to_string(index + 1);
    window->ProcessDeal(false);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  }
  void ShowTricks() {
    window->ShowTrkBtnClick();
    ASSERT_TRUE(WaitFor([this] { return !window->ReplayingForDDChanges(); }, 60000));
  }
  template <class T = QWidget>
  T* Find(const char* name) const {
    return window->findChild<T*>(name);
  }
  std::string Text(const char* name) const { return Find<QLabel>(name)->text().toStdString(); }
  static TFormatOptions FormatOf(TBridgeGrid* grid, int col, int row) {
    grid->PrepareCellFormat(col, row);
    return grid->FormatOptions;
  }
  // At the window's designed size, as a user first sees it.
  void Screenshot(const char* name) {
    window->resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + window->menuWidget()->height());
    QTest::qWait(400);
    ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/" + name));
  }

  std::vector<Hand> hands;
};

TEST_F(DDPanels, TheStoredTableAndParOfEachDeal) {
  Open({"05", "30", "00"});
  int splitCells = 0;
  for (size_t i = 0; i < hands.size(); ++i) {
    SCOPED_TRACE("deal " + std::to_string(i + 1));
    const Hand& h = hands[i];
    Show(i);
    if (i == 0) window->ShowDDTable(Find("ShowDDTableBut"));
    // the panel stays up from deal to deal
    ASSERT_TRUE(Find("DDPanel")->isVisible());
    EXPECT_EQ(Find<QAbstractButton>("ShowDDTableBut")->text().toStdString(), "Hide DD Table");
    auto* grid = Find<TBridgeGrid>("DDGrid");
    EXPECT_EQ(grid->Cells(1, 0), "N-S");
    EXPECT_EQ(grid->Cells(2, 0), "E-W");
    static const int libStrains[] = {4, 0, 1, 2, 3};
    static const char* const titles[] = {"!N", "!S", "!H", "!D", "!C"};
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(grid->Cells(0, row), titles[row - 1]);
      for (int side = 0; side < 2; ++side) {
        const int first = h.table[libStrains[row - 1]][side], partner = h.table[libStrains[row - 1]][side + 2];
        const std::string expected = first == partner ? std::to_string(first)
                                                      : std::to_string(first) + " - " + std::to_string(partner);
        EXPECT_EQ(grid->Cells(side + 1, row), expected) << "row " << row << " side " << side;
        splitCells += first != partner;
      }
    }
    const int score = h.par2Score;
    const std::string side = score > 0 ? "N-S" : score < 0 ? "E-W" : "Pass Out";
    EXPECT_EQ(Text("ParNSScore"), side + "   " + std::to_string(std::abs(score)));
    const std::string verdict = i == 0 ? DDBiddingTexts[5] : i == 2 ? DDBiddingTexts[0] : "-";
    EXPECT_EQ(Find<QLabel>("DDBidding")->toolTip().toStdString(), verdict);
    EXPECT_EQ(Text("DDBidding"), verdict) << "on a line of its own every verdict is whole";
  }
  EXPECT_GT(splitCells, 0) << "no deal whose partners differ in a strain";
  auto* verdictLabel = Find<QLabel>("DDBidding");
  for (const std::string& text : DDBiddingTexts)
    EXPECT_LE(verdictLabel->fontMetrics().horizontalAdvance(QString::fromStdString(text)),
              verdictLabel->contentsRect().width())
        << text;
  // Par texts as stored: the seat letters stand, a doubled par keeps its X, a passed-out par its word.
  Show(0);
  EXPECT_EQ(Find<TBridgeLab>("ParContract")->Caption(), "4!SX EW-1");
  Show(2);
  EXPECT_EQ(Find<TBridgeLab>("ParContract")->Caption(), "4!N W+1");
  Screenshot("dd_table_panel.png");

  // The button closes it; the next deal then fills only the par panel.
  window->ShowDDTable(Find("ShowDDTableBut"));
  EXPECT_FALSE(Find("DDPanel")->isVisible());
  EXPECT_EQ(Find<QAbstractButton>("ShowDDTableBut")->text().toStdString(), "Show DD Table");
  Show(4);
  EXPECT_FALSE(Find("DDPanel")->isVisible());
  EXPECT_TRUE(Find("ParPanel")->isVisible());
  EXPECT_EQ(Text("ParNSScore"), "Pass Out   0");
}

TEST_F(DDPanels, ChangesOfTheRecordedPlayMatchTheLibrary) {
  Open();
  for (size_t i = 0; i < hands.size(); ++i) {
    SCOPED_TRACE("deal " + std::to_string(i + 1));
    const Hand& h = hands[i];
    Show(i);
    const bool marksOn = i % 2 == 0;
    Options.DDCardsOn = marksOn;
    const quint64 before = window->SolveWorker->RequestCount();
    window->ShowTrkBtnClick();
    EXPECT_TRUE(window->ReplayingForDDChanges());
    EXPECT_FALSE(Options.DDCardsOn);  // no marks while the play is replayed
    ASSERT_TRUE(WaitFor([this] { return !window->ReplayingForDDChanges(); }, 60000));
    EXPECT_EQ(Options.DDCardsOn, marksOn);
    // every position of the play solved on the worker once: the opening one was, for its marks
    EXPECT_EQ(window->SolveWorker->RequestCount() - before, std::min<size_t>(h.play.size(), 48));
    ASSERT_TRUE(window->SolveWorker->Idle());
    const TKnownPlay play = KnownPlay(h);
    const std::set<std::string> expected = SolvedChanges(play, h);
    EXPECT_EQ(expected, TracedChanges(h));
    EXPECT_EQ(BridgeFile->DDCards, expected);
    EXPECT_TRUE(messages.shown.empty());

    ASSERT_TRUE(Find("PriorTrkPanel")->isVisible());
    EXPECT_TRUE(Find("HideTrkBtn")->isVisible());
    EXPECT_FALSE(Find("ShowTrksBut")->isVisible());
    auto* grid = Find<TBridgeGrid>("TrkGrid");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->Cells(c, 0), SeatNames[(play.Leader + c) % 4]);
    int marked = 0;
    for (int row = 1; row <= 13; ++row) {
      int underlined = 0;
      for (int c = 0; c < 4; ++c) {
        const size_t n = size_t(row - 1) * 4;
        const THand seat = THand((play.Leader + c) % 4);
        std::string card = " ";
        for (size_t k = n; k < n + 4 && k < h.play.size(); ++k)
          if (HolderOf(h, h.play[k]) == seat) card = CardToSuitFirstStr(h.play[k]);
        SCOPED_TRACE("row " + std::to_string(row) + " col " + std::to_string(c));
        // the ten as the hands write it
        EXPECT_EQ(grid->Cells(c, row), card == " " ? " " : "!" + ReplaceAll(card, "T", "10"));
        const TFormatOptions f = FormatOf(grid, c, row);
        const bool changed = expected.count(card) > 0;
        EXPECT_EQ(f.CellColor == 0xDDDDFB && f.BorderMode == 1, changed);
        marked += changed;
        if (card != " " && f.Font.underline()) {
          ++underlined;
          if (size_t(row) <= play.Winners.size()) {
            EXPECT_EQ(seat, play.Winners[row - 1]);
          }
        }
      }
      if (size_t(row) <= play.Winners.size()) {
        EXPECT_EQ(underlined, 1);
      }
    }
    EXPECT_EQ(marked, expected.count("-") ? 0 : int(expected.size()));
    if (i == 2) Screenshot("trick_panel.png");

    // Hidden by its button; shown again without a second replay, also after a restart of the deal.
    Find<QAbstractButton>("HideTrkBtn")->click();
    EXPECT_FALSE(Find("PriorTrkPanel")->isVisible());
    EXPECT_TRUE(Find("ShowTrksBut")->isVisible());
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
    Show(i);  // Home: the same deal from its start
    const quint64 requests = window->SolveWorker->RequestCount();
    window->ShowTrkBtnClick();
    EXPECT_FALSE(window->ReplayingForDDChanges());
    EXPECT_TRUE(Find("PriorTrkPanel")->isVisible());
    EXPECT_EQ(window->SolveWorker->RequestCount(), requests);
    EXPECT_EQ(BridgeFile->DDCards, expected);
    EXPECT_EQ(FormatOf(grid, 0, 1).Font.underline(), play.Winners.at(0) == play.Leader);
  }
}

// While the replay waits for the solver the window paints and answers its own events, but the
// user's clicks and keys do nothing.
TEST_F(DDPanels, InputWaitsForTheReplay) {
  Open();
  Show(0);
  window->ShowTrkBtnClick();
  ASSERT_TRUE(window->ReplayingForDDChanges());
  bool timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  QTest::mouseClick(Find<QAbstractButton>("ShowDDTableBut"), Qt::LeftButton);
  QTest::keyClick(window.get(), Qt::Key_F3);
  EXPECT_TRUE(WaitFor([&] { return timerRan; }));
  EXPECT_FALSE(Find("DDPanel")->isVisible());
  EXPECT_EQ(BridgeFile->DealRec.ID, "1");
  ASSERT_TRUE(WaitFor([this] { return !window->ReplayingForDDChanges(); }, 60000));
  // afterwards the same click works
  QTest::mouseClick(Find<QAbstractButton>("ShowDDTableBut"), Qt::LeftButton);
  EXPECT_TRUE(Find("DDPanel")->isVisible());
}

// Opening the table over the trick panel closes the trick panel; the play stays where it is.
TEST_F(DDPanels, TheTableOverTheTrickPanel) {
  Open();
  Show(1);
  ShowTricks();
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  window->ShowDDTable(Find("ShowDDTableBut"));
  EXPECT_FALSE(window->CardPlay->FirstSolvePending());  // the deal was not shown again
  EXPECT_TRUE(Find("DDPanel")->isVisible());
  EXPECT_FALSE(Find("PriorTrkPanel")->isVisible());
  // "Show DD Tricks" closes the table again and keeps it wanted for the next deal
  window->ShowTrkBtnClick();
  EXPECT_FALSE(Find("DDPanel")->isVisible());
  EXPECT_TRUE(Find("PriorTrkPanel")->isVisible());
  Show(2);
  EXPECT_TRUE(Find("DDPanel")->isVisible());
  EXPECT_FALSE(Find("PriorTrkPanel")->isVisible());
}

// A failed solve is shown and counted, compares nothing and leaves the other changes found; the
// third failure ends the program, with the marks' option given back.
TEST_F(DDPanels, SolverFailuresDuringTheReplay) {
  Open();
  const TKnownPlay play = KnownPlay(hands[0]);
  LibrarySolveBoard = DDLib.SolveBoard;
  struct Case {
    std::set<int> failing;
    size_t messages;
    bool ends;
  };
  for (const Case& c : {Case{{6}, 1, false}, Case{{2, 20, 40}, 4, true}}) {
    Show(0);
    messages.shown.clear();
    Options.DDCardsOn = true;
    SolveCalls = 0;
    FailingCalls = c.failing;
    DDLib.SolveBoard = SolveWithFailures;
    ShowTricks();
    DDLib.SolveBoard = LibrarySolveBoard;
    EXPECT_TRUE(Options.DDCardsOn);
    ASSERT_EQ(messages.shown.size(), c.messages);
    if (c.ends) {
      EXPECT_NE(messages.shown.back().find("Too many errors"), std::string::npos);
      EXPECT_FALSE(window->isVisible());
    } else {
      // the failure fell between the two changes of this play
      EXPECT_EQ(BridgeFile->DDCards, SolvedChanges(play, hands[0]));
      EXPECT_TRUE(Find("PriorTrkPanel")->isVisible());
      // the next deal works them out again
      Show(1);
    }
  }
}

TEST_F(DDPanels, ARecordedCardTheLeaderDidNotHold) {
  Open({}, true);
  Show(0);
  const quint64 requests = window->SolveWorker->RequestCount();
  // the lead is the card the leader's partner plays to the first trick
  std::string card;
  for (size_t n = 1; n < 4; ++n)
    if (HolderOf(hands[0], hands[0].play[n]) == PartnerOf(THand(hands[0].leader)))
      card = CardToSuitFirstStr(hands[0].play[n]);
  ASSERT_FALSE(card.empty());
  ASSERT_TRUE(Find("ShowTrksBut")->isEnabled());
  window->ShowTrkBtnClick();
  EXPECT_FALSE(window->ReplayingForDDChanges());
  EXPECT_NE(std::find(messages.shown.begin(), messages.shown.end(), "Error: " + card + " not held by leader"),
            messages.shown.end());
  EXPECT_FALSE(Find("ShowTrksBut")->isEnabled());
  EXPECT_FALSE(Find("PriorTrkPanel")->isVisible());
  EXPECT_EQ(window->SolveWorker->RequestCount(), requests);
}

}  // namespace

// Opened over a trick in progress the table hides the trick's cards and gives them back when it
// closes; a click on it is its own (the donation page), not the table's beneath.
TEST_F(DDPanels, TheTableOverATrickInProgressAndItsOwnClick) {
  Open();
  Options.MakerSite = "https://maker.example";
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  Show(0);
  window->CardPlay->MakePlay(true);  // the opening lead, the solver's card
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->PlayBusy(); }));
  const THand leader = LastToPlay;
  ASSERT_EQ(CardsPlayed, 1);
  TPanelCard* onTable = SeatDisplay(leader).Cards[SeatDisplay(leader).PlayedControl()];
  ASSERT_TRUE(onTable->isVisible());

  window->ShowDDTable(Find("ShowDDTableBut"));
  ASSERT_TRUE(Find("DDPanel")->isVisible());
  EXPECT_FALSE(onTable->isVisible());
  QTest::mouseClick(Find("DDPanel"), Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/Donation.html"});
  EXPECT_TRUE(Find("DDPanel")->isVisible());
  EXPECT_EQ(CardsPlayed, 1);

  window->ShowDDTable(Find("ShowDDTableBut"));
  EXPECT_FALSE(Find("DDPanel")->isVisible());
  EXPECT_TRUE(onTable->isVisible());
  SetDocumentOpener(nullptr);
}

// "DD Play" stores the solver's play of the whole hand: 52 cards that replay cleanly, the table's
// tricks as the result and their score; "New Play" stores the cards so far and, before the last
// card, keeps the result it has; a deal passed out and a failing solver store nothing.
TEST_F(DDPanels, SavedPlaysAndTheirResults) {
  Open();
  auto stored = [this](const std::string& column) {
    return BridgeFile->GetGameField(BridgeFile->DealRec.ID, column, "(none)");
  };
  auto saveDDPlay = [this] {
    messages.answers.push_back(true);  // the recorded play is overwritten
    window->SavePlaysClick(0);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->SavingDDPlay() && !window->CardPlay->PlayBusy(); }, 60000));
  };
  for (size_t i = 0; i < hands.size(); ++i) {
    SCOPED_TRACE("deal " + std::to_string(i + 1));
    Show(i);
    const TFillRecord& rec = BridgeFile->DealRec;
    const int tricks = rec.DDTable[rec.DeclarerSeat][rec.Trump];
    Options.DDCardsOn = i % 2 == 0;
    const std::string contract = stored("Contract");
    saveDDPlay();
    EXPECT_EQ(Options.DDCardsOn, i % 2 == 0);
    EXPECT_EQ(stored("Result"), std::to_string(tricks));
    EXPECT_EQ(stored("Score"), std::to_string(ContractScore(rec.ContractCode, rec.DeclarerSeat, tricks, false)));
    EXPECT_EQ(stored("Contract"), contract);  // the contract played: its text and auction stay
    // the statistics built anew, from South's seat as the file has no names
    EXPECT_EQ(BridgeFile->Connection.Select("SELECT FP FROM Player WHERE IDNo = 1").Field(0), "3");
    // shown again as stored, from the lead: every card replays
    EXPECT_EQ(rec.ID, std::to_string(i + 1));
    EXPECT_EQ(CardsPlayed, 0);
    ASSERT_EQ(rec.PlayList.size(), 53u);
    std::string bad;
    TFillRecord replay = rec;
    EXPECT_TRUE(replay.CheckPlay(bad, true)) << bad;
  }

  Show(0);
  BridgeFile->UpdateGameField("1", "Score", "?");  // no score recorded: it stays so
  BridgeFile->Connection.Commit();
  const std::string result = stored("Result");
  window->CardPlay->MakePlay(true);  // the opening lead
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->PlayBusy(); }));
  const std::string lead = CardToSuitFirstStr(LiveSeat(LastToPlay).PlayedCard);
  const THand leader = LastToPlay;
  messages.answers.push_back(true);
  window->SavePlaysClick(1);
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->PlayBusy(); }));
  EXPECT_EQ(stored("Play"), SeatLetter(leader) + "," + lead + ",*");
  EXPECT_EQ(stored("Result"), result);
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT Score FROM Game WHERE ID = 1", {}).Field(0), "?");
  EXPECT_FALSE(Options.DDCardsOn);  // the marks stay off after a play of one's own
  messages.answers.push_back(false);  // No keeps the play stored
  window->SavePlaysClick(1);
  EXPECT_EQ(stored("Play"), SeatLetter(leader) + "," + lead + ",*");
  EXPECT_TRUE(messages.answers.empty());

  Options.DDCardsOn = true;
  BridgeFile->DealRec.ContractCode = PassCode;
  messages.shown.clear();
  messages.answers.push_back(true);
  window->SavePlaysClick(0);
  EXPECT_FALSE(window->CardPlay->SavingDDPlay());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(stored("Play"), SeatLetter(leader) + "," + lead + ",*");

  // The solver fails on the fifth card: the run stops there and stores nothing.
  Show(1);
  const std::string play = stored("Play");
  static std::atomic<int> solves;
  static decltype(DDLib.SolveBoard) real;
  solves = 0;
  real = DDLib.SolveBoard;
  DDLib.SolveBoard = [](deal d, int target, int solutions, int mode, futureTricks* future, int thread) {
    return ++solves >= 5 ? RETURN_UNKNOWN_FAULT : real(d, target, solutions, mode, future, thread);
  };
  DDAnswers.Clear();
  messages.shown.clear();
  saveDDPlay();
  DDLib.SolveBoard = real;
  EXPECT_EQ(solves, 5);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(stored("Play"), play);
  EXPECT_TRUE(Options.DDCardsOn);
  EXPECT_EQ(CardsPlayed, 0);

  // A contract changed only for the table ("OK" of the contract dialog) is stored with the play,
  // and the recorded auction, which leads elsewhere, goes.
  BridgeFile->UpdateGameField("2", "Auction", "N,3NT,Pass,Pass,Pass");
  BridgeFile->Connection.Commit();
  Show(1);
  ASSERT_EQ(stored("Auction"), "N,3NT,Pass,Pass,Pass");
  TFillRecord& rec = BridgeFile->DealRec;
  rec.ContractCode = MakeContract(4, spade, 0);
  rec.Trump = spade;
  rec.Level = 4;
  messages.answers.push_back(true);
  window->SavePlaysClick(1);
  EXPECT_EQ(stored("Contract"), "4S");
  EXPECT_EQ(stored("Auction"), "(none)");
}
