// Cards played at the table through the real window and the real solver: the marks before each card
// against a blocking solve of the same position, undo and replay, autoplay, the trick buttons, the
// play keys, a recorded play that ends early, bad recorded cards, failing solves and a slow solve.
#include <QGuiApplication>

#include "display/color_values.h"
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/calls.h"
#include "core/dd_answers.h"
#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/deal_record.h"
#include "core/hand_text.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/theme_colors.h"
#include "display/bc_button.h"
#include "display/bridge_cell.h"
#include "display/bridge_grid.h"
#include "display/card_deck.h"
#include "display/dd_solve_worker.h"
#include "display/panel_card.h"
#include "display/seat_display.h"
#include "display/window_placement.h"
#include "../core/dds_testdata.h"
#include "main_window_fixture.h"
#include "mainwindow/panels/design_places.h"
#include "ticks_while.h"
#include "corpus_folder.h"

namespace {

std::string TestDataFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(VORTANIX_TESTDATA) / relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

constexpr const char* RobotEvent = "pbn/collection/AlsNat4-Final_excerpt.pbn";  // board 1: 3HX by East, played out
constexpr const char* ShortPlay = "pbn/endplay/example1.pbn";                   // board 1: three tricks, then "*"

// One deal of the fixture club: trick 1 holds East's revoke (a diamond on a heart lead), trick 3
// is led with East's diamond two a second time; and a passed-out board.
const char* const BadPlays = R"([Event "Bad plays"]
[Board "1"]
[West "W"]
[North "N"]
[East "E"]
[South "Sam"]
[Dealer "N"]
[Vulnerable "None"]
[Deal "N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43"]
[Declarer "S"]
[Contract "3NT"]
[Result "9"]
[Play "W"]
H3 HQ D2 HA
C3 C9 CJ C2
D3 D8 D2 DA
*

[Event "Bad plays"]
[Board "2"]
[West "W"]
[North "N"]
[East "E"]
[South "Sam"]
[Dealer "E"]
[Vulnerable "NS"]
[Deal "N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43"]
[Declarer ""]
[Contract "Pass"]
[Result ""]
[Auction "E"]
Pass Pass Pass Pass
)";

int FailingSolve(deal, int, int, int, futureTricks*, int) { return RETURN_UNKNOWN_FAULT; }

// What a blocking solve of the position on the table gives, built from the record's cards alone.
struct TBlockingSolve {
  futureTricks Future{};
  int Code = 0;
};

class CardPlay : public MainWindowTest {
 protected:
  ~CardPlay() override {
    if (savedSolveBoard) DDLib.SolveBoard = savedSolveBoard;
  }
  // The window with these option lines, a file of the shared test data or of these bytes opened.
  void Open(const std::string& name, const std::string& bytes, const std::string& fixedPlayer,
            const std::string& options = "") {
    WriteSettings("SlidingCards=False\r\n" + options);
    StartWindow();
    OpenCollection(name, bytes, fixedPlayer);
  }
  void OpenTestData(const char* relative, const std::string& fixedPlayer, const std::string& options = "") {
    const std::string bytes = TestDataFile(relative);
    if (bytes.empty()) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    Open(std::filesystem::path(relative).filename().string(), bytes, fixedPlayer, options);
  }
  void Show(const std::string& id) {
    BridgeFile->DealRec.ID = id;
    window->ProcessDeal(false);
    ASSERT_TRUE(Settled());
  }
  // Events run until the table takes input again.
  bool Settled(int ms = GenerousMs) { return WaitFor([this] { return !window->CardPlay->PlayBusy(); }, ms); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), key, modifiers);
    ASSERT_TRUE(Settled());
  }
  void UndoButton(Qt::MouseButton button) {
    QTest::mouseClick(Button("ButUndo"), button);
    ASSERT_TRUE(Settled());
  }
  // A click on a card of the seat: its control posts the card to the window.
  void ClickCard(THand seat, const char* card) {
    QTest::mouseClick(SeatDisplay(seat).Cards[SeatDisplay(seat).PanelOfCard(StrToCard(card))], Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(Settled());
  }
  TBCButton* Button(const char* name) const { return window->findChild<TBCButton*>(name); }
  QLabel* Label(const char* name) const { return window->findChild<QLabel*>(name); }
  std::string Text(const char* name) const { return Label(name)->text().toStdString(); }
  quint64 Solves() const { return window->SolveWorker->RequestCount(); }

  TBlockingSolve SolveOnTable() const {
    const TFillRecord& rec = BridgeFile->DealRec;
    deal d{};
    d.trump = rec.Trump == NT ? 4 : 3 - rec.Trump;
    for (int hand = North; hand <= West; ++hand)
      for (int suit = club; suit <= spade; ++suit) d.remainCards[hand][3 - suit] = rec.CardMasks[hand][suit] & FullSuitMask;
    const int start = CardsPlayed / 4 * 4;
    for (int i = 0; i < CardsPlayed; ++i) {
      const TPlayedCard& played = rec.PlayedCards[i];
      d.remainCards[played.Seat][3 - SuitOfCard(played.Card)] &= ~(1u << CardRankOrAce(played.Card));
      if (i >= start) {
        d.currentTrickSuit[i - start] = 3 - SuitOfCard(played.Card);
        d.currentTrickRank[i - start] = CardRankOrAce(played.Card);
      }
    }
    d.first = start < CardsPlayed ? rec.PlayedCards[start].Seat : SeatToPlay;
    EXPECT_TRUE(WaitFor([this] { return window->SolveWorker->Idle(); }));
    TBlockingSolve solve;
    solve.Code = DDLib.SolveBoard(d, -1, 3, 1, &solve.Future, 0);
    return solve;
  }
  // Declarer's total when the side to play takes score more tricks.
  int DeclarerTotal(int score) const {
    const bool defenders = OnOpposingSides(SeatToPlay, BridgeFile->DealRec.DeclarerSeat) != 0;
    return defenders ? 13 - (score + TricksDone - DeclarerTricks) : score + DeclarerTricks;
  }
  // Every legal card of the seat to play carries the blocking solve's mark; DDResultTrks its best.
  void ExpectMarksOfBlockingSolve() {
    const TBlockingSolve solve = SolveOnTable();
    ASSERT_EQ(solve.Code, RETURN_NO_FAULT);
    const futureTricks& fut = solve.Future;
    const int needed = BridgeFile->DealRec.Level + 6;
    for (const TCardMark& mark : CardMarks[SeatToPlay]) {
      if (mark.Card == 0 || mark.Played) continue;
      SCOPED_TRACE(CardToSuitFirstStr(mark.Card) + " at card " + std::to_string(CardsPlayed));
      if (!IsLegalPlay(mark.Card)) {
        EXPECT_EQ(mark.DDTricks, NoDDMark);
        continue;
      }
      int score = -1;
      for (int i = 0; i < fut.cards; ++i)
        if (fut.suit[i] == 3 - SuitOfCard(mark.Card) &&
            (fut.rank[i] == CardRankOrAce(mark.Card) || (fut.equals[i] >> CardRankOrAce(mark.Card) & 1)))
          score = fut.score[i];
      ASSERT_GE(score, 0);
      EXPECT_EQ(mark.DDTricks, DeclarerTotal(score) - needed);
      EXPECT_EQ(mark.DDBest, score == fut.score[0]);
    }
    EXPECT_EQ(Text("DDResultTrks"), std::to_string(DeclarerTotal(fut.score[0])));
  }

  // What the table shows, to compare a position reached by undo with one played straight there.
  struct TTable {
    int Cards, Tricks, Declarers;
    THand ToPlay;
    CardCode Selected;
    std::string Result, NorthSouth;
    std::vector<int> Marks;  // per seat and card: played, mark, and for the seat to play best and preselected
    std::vector<CardCode> OnTable;
    bool Undo, Actual;
    bool operator==(const TTable&) const = default;
  };
  TTable Snapshot() const {
    TTable t{CardsPlayed, TricksDone, DeclarerTricks, SeatToPlay, SelectedCard, Text("DDResultTrks"),
             Text("PlayPanelNSTrks"), {}, {}, Button("ButUndo")->isEnabled(), Button("ButActualPlay")->isEnabled()};
    for (int seat = North; seat <= West; ++seat) {
      for (const TCardMark& mark : CardMarks[seat]) {
        t.Marks.push_back(mark.Played);
        t.Marks.push_back(mark.DDTricks);
        if (seat == SeatToPlay && !mark.Played) {
          t.Marks.push_back(mark.DDBest);
          t.Marks.push_back(mark.Preselected);
        }
      }
      const int onTable = SeatDisplay(seat).PlayedControl();
      t.OnTable.push_back(onTable > 0 && SeatDisplay(seat).Cards[onTable]->isVisible()
                              ? SeatDisplay(seat).Cards[onTable]->CardCode()
                              : 0);
    }
    return t;
  }
  // The window as designed, or larger to show every control of a zoomed window.
  void SaveShot(const std::string& name) {
    const QRect controls = window->centralWidget()->childrenRect();
    window->resize(std::max(ScreenScaled(MainDesignWidth), controls.right() + 10),
                   std::max(ScreenScaled(MainDesignHeight), controls.bottom() + 10) + window->menuWidget()->height());
    QTest::qWait(300);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/" + QString::fromStdString(name) + "_" +
                                    QGuiApplication::platformName() + ".png"));
  }

  int (*savedSolveBoard)(deal, int, int, int, futureTricks*, int) = nullptr;
};

TEST_F(CardPlay, ARecordedPlayCardByCardShowsWhatABlockingSolveGives) {
  OpenTestData(RobotEvent, "peter smulders");
  if (IsSkipped()) return;
  Show("1");
  ASSERT_EQ(BridgeFile->DealRec.Play.size() > 3, true);
  EXPECT_EQ(SeatToPlay, South);
  EXPECT_EQ(Text("PlayPanelNSTrks"), "0");
  for (int card = 0; card < 52; ++card) {
    ExpectMarksOfBlockingSolve();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Button("ButActualPlay")->isEnabled()) << card;
    if (card == 22) SaveShot("card_play");
    const quint64 before = Solves();
    const THand seat = SeatToPlay;
    const bool best = CardMarkOf(seat, RecordedCardToPlay(BridgeFile->DealRec))->DDBest;
    Key(Qt::Key_Period);
    ASSERT_EQ(CardsPlayed, card + 1);
    if (card % 4 != 3) {  // the card lies on the table until the trick's end: a card off the best ones tinted
      const TSeatDisplay& display = SeatDisplay(seat);
      EXPECT_EQ(display.Cards[display.PlayedControl()]->HiliteColor(), best ? 0xFFFFFFu : 0xDDDDFBu) << card;
    }
    if (card == 51) {
      EXPECT_EQ(Solves(), before);  // after the last trick nothing is solved
    }
  }
  // East made four tricks in 3HX doubled, as the file says
  EXPECT_EQ(DeclarerTricks, 4);
  EXPECT_EQ(Text("PlayPanelNSTrks"), "9");
  EXPECT_EQ(Text("PlayPanelEWTrks"), "4");
  EXPECT_FALSE(Button("ButDDPlay")->isEnabled());
  EXPECT_FALSE(Button("ButDDTrick")->isEnabled());
  EXPECT_FALSE(Button("ButActualPlay")->isEnabled());
  EXPECT_TRUE(Label("ClaimMsg")->isHidden());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CardPlay, UndoAndReplayReachWhatPlayingStraightThereShows) {
  OpenTestData(RobotEvent, "peter smulders");
  if (IsSkipped()) return;
  Show("1");
  std::vector<TTable> straight{Snapshot()};
  for (int card = 0; card < 12; ++card) {
    Key(Qt::Key_Period);
    straight.push_back(Snapshot());
  }
  const quint64 solved = Solves();
  auto expectAt = [&](int cards) {
    SCOPED_TRACE("at card " + std::to_string(cards));
    ASSERT_EQ(CardsPlayed, cards);
    EXPECT_TRUE(Snapshot() == straight[cards]);
  };
  UndoButton(Qt::LeftButton);
  expectAt(11);
  UndoButton(Qt::LeftButton);
  expectAt(10);
  UndoButton(Qt::RightButton);  // mid-trick: the trick so far
  expectAt(8);
  UndoButton(Qt::RightButton);  // at a trick start: the whole trick before
  expectAt(4);
  Key(Qt::Key_Period);
  Key(Qt::Key_Period);
  Key(Qt::Key_Period);
  expectAt(7);
  Key(Qt::Key_Backspace);
  expectAt(6);
  Key(Qt::Key_Backspace, Qt::ShiftModifier);
  expectAt(4);
  Key(Qt::Key_Period, Qt::ShiftModifier);  // the rest of the trick
  expectAt(8);
  Key(Qt::Key_Period);
  Key(Qt::Key_Greater, Qt::ShiftModifier);  // as Shift and the full stop reach Qt on a US keyboard
  expectAt(12);
  Key(Qt::Key_Home);
  expectAt(0);
  for (int card = 0; card < 12; ++card) Key(Qt::Key_Period);
  expectAt(12);
  EXPECT_EQ(Solves(), solved);  // every position came from the answers kept

  // The opening lead taken back starts the deal again.
  Key(Qt::Key_Home);
  Key(Qt::Key_Period);
  UndoButton(Qt::LeftButton);
  expectAt(0);
  EXPECT_FALSE(Button("ButUndo")->isEnabled());
  Key(Qt::Key_Backspace);  // nothing to take back
  expectAt(0);
}

TEST_F(CardPlay, DoubleDummyCardsKeepTheResultAndStopAtTheTricksEnd) {
  OpenTestData(RobotEvent, "peter smulders");
  if (IsSkipped()) return;
  Show("1");
  Key(Qt::Key_Period);
  const std::string result = Text("DDResultTrks");
  Key(Qt::Key_B, Qt::ShiftModifier);  // "DD Trick" in the middle of a trick: to its end only
  EXPECT_EQ(CardsPlayed, 4);
  EXPECT_EQ(Text("DDResultTrks"), result);
  for (int card = 4; card < 9; ++card) {
    QTest::mouseClick(Button("ButDDPlay"), Qt::LeftButton);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Text("DDResultTrks"), result) << card;
  }
  EXPECT_EQ(CardsPlayed, 9);
  // off the recorded play the actual-play buttons stay off
  EXPECT_FALSE(Button("ButActualPlay")->isEnabled() && !BridgeFile->DealRec.PlayFollowsRecord());

  // Without the double-dummy display no mark and no frame stays on a card.
  Options.DDCardsOn = false;
  Key(Qt::Key_B);
  for (const TCardMark& mark : CardMarks[SeatToPlay]) {
    EXPECT_EQ(mark.DDTricks, NoDDMark);
    EXPECT_FALSE(mark.Preselected);
  }
  EXPECT_EQ(Text("DDResultTrks"), result);
  EXPECT_TRUE(Button("ButDDPlay")->font().bold());

  // F6: only the bottom hand, dummy and a partner of declarer at the top stay face up (East
  // declares, West is dummy, South at the bottom).
  window->findChild<QAction*>("Hideshowoppscards1")->trigger();
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Options.Show4Hands);
  EXPECT_TRUE(LiveSeat(South).HandShown);
  EXPECT_TRUE(LiveSeat(West).HandShown);
  EXPECT_FALSE(LiveSeat(North).HandShown);
  EXPECT_FALSE(LiveSeat(East).HandShown);
  EXPECT_TRUE(SeatDisplay(East).Cards[SeatDisplay(East).PanelOfCard(CardMarks[East][12].Card)]->ShowBack() ||
              CardMarks[East][12].Played);
}

struct TLooks {
  int style, zoom;
};
void PrintTo(const TLooks& c, std::ostream* os) { *os << "card style " << c.style << ", zoom " << c.zoom; }
class CardPlayLooks : public CardPlay, public ::testing::WithParamInterface<TLooks> {};

// Halfway through the second trick with all hands open, in each card style and zoomed (pictures in
// the build folder): the seat to play's marks stand in their cards' index columns, in what the next
// card leaves in view, and each side hand's strip stands under its last row of cards.
TEST_P(CardPlayLooks, MarksAndSeatStripsAtMidPlay) {
  const TLooks c = GetParam();
  OpenTestData(RobotEvent, "peter smulders",
               "Show4Hands=True\r\nZooming=True\r\nCardStyle=" + std::to_string(c.style) +
                   "\r\n[ScreenSize]\r\nMain=" + std::to_string(c.zoom) + "\r\n");
  if (IsSkipped()) return;
  ASSERT_TRUE(WaitFor([this, c] { return window->AppliedZoom() == c.zoom; }));
  ASSERT_EQ(CardDeck->DeckStyle, c.style);
  Show("1");
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Period);
  SaveShot("card_play_style" + std::to_string(c.style) + "_zoom" + std::to_string(c.zoom));

  const QRect column = CardDeck->IndexColumn();
  std::vector<QRect> shown;  // every card in view, in the window's pixels
  for (int seat = North; seat <= West; ++seat)
    for (TPanelCard* card : SeatDisplay(seat).Cards)
      if (card && card->isVisibleTo(window.get())) shown.push_back(QRect(card->mapTo(window.get(), QPoint()), card->size()));
  int marks = 0;
  for (TPanelCard* card : SeatDisplay(SeatToPlay).Cards) {
    if (!card || !card->MarkLabel->isVisibleTo(window.get())) continue;
    ++marks;
    SCOPED_TRACE(CardToSuitFirstStr(card->CardCode()));
    const QRect mark = card->MarkLabel->geometry();
    EXPECT_TRUE(column.contains(QRect(mark.left(), column.top(), mark.width(), 1))) << "out of the index column";
    // no card of the same hand laid over it
    const QRect onWindow(card->mapTo(window.get(), mark.topLeft()), mark.size());
    for (TPanelCard* other : SeatDisplay(SeatToPlay).Cards) {
      if (other && other != card && other->isVisibleTo(window.get()) && ControlIndex(other) > ControlIndex(card)) {
        EXPECT_FALSE(QRect(other->mapTo(window.get(), QPoint()), other->size()).intersects(onWindow))
            << "covered by " << CardToSuitFirstStr(other->CardCode());
      }
    }
  }
  EXPECT_GT(marks, 0);
  for (const char* name : {"RotatedEast", "RotatedWest"}) {
    QLabel* strip = Label(name);
    ASSERT_TRUE(strip->isVisibleTo(window.get())) << name;
    const QRect onWindow(strip->mapTo(window.get(), QPoint()), strip->size());
    for (const QRect& card : shown) EXPECT_FALSE(card.intersects(onWindow)) << name << " covers a card";
  }
}

INSTANTIATE_TEST_SUITE_P(StyleAndZoom, CardPlayLooks,
                         ::testing::Values(TLooks{1, 0}, TLooks{2, 0}, TLooks{3, 0}, TLooks{1, 30}, TLooks{2, 30},
                                           TLooks{3, 30}),
                         [](const auto& info) {
                           return "Style" + std::to_string(info.param.style) + "Zoom" + std::to_string(info.param.zoom);
                         });

TEST(HandCellDDColor, TheMarksColours) {
  struct TCase {
    int ddTricks;
    TColor form, expected;
  };
  const TCase cases[] = {{99, 0x123456, 0x123456}, {-14, 0x123456, 0x123456}, {14, 0x123456, 0x123456},
                         {-13, 0, 0x4B32FF},       {-4, 0, 0x4B32FF},         {-3, 0, 0xA5A5FF},
                         {-2, 0, 0xB7B7FB},        {-1, 0, 0xDDDDFB},         {0, 0, 0xE6C3AA},
                         {1, 0, 0xB9CFB6},         {1, 0xB9CFB6, 0xB2EED1},   {2, 0, 0x808040},
                         {3, 0, 0x6EC801},         {13, 0, 0x6EC801}};
  for (const TCase& c : cases) EXPECT_EQ(HandCellDDColor(c.ddTricks, c.form), c.expected) << c.ddTricks;
}

TEST_F(CardPlay, TheLettersStylePlaysTheLetterClicked) {
  OpenTestData(RobotEvent, "peter smulders");
  if (IsSkipped()) return;
  Options.CardStyle = 0;
  ASSERT_TRUE(RemakeCardDeck());
  Show("1");
  auto* south = window->findChild<TBridgeGrid*>("BG3");
  auto* west = window->findChild<TBridgeGrid*>("BG4");
  auto clickCell = [&](TBridgeGrid* grid, int col, int row) {
    const TCellRect r = grid->CellRect(col, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    ASSERT_TRUE(Settled());
  };
  // South's heart ten leads its row with its mark, whole in its column: the dark pixels of its
  // text end two pixels and more before the cell's edge
  ASSERT_EQ(south->Cells(1, 1).substr(0, 2), "10");
  ASSERT_GT(south->Cells(1, 1).size(), 2u);
  SaveShot("card_play_letters");
  {
    const QImage shown = south->viewport()->grab().toImage();
    const TCellRect r = south->CellRect(1, 1);
    // dark against the cell's own background, which shows the card's mark colour
    const int background = qGray(shown.pixel(r.Right - 1, r.Top + 1));
    int inkRight = -1;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (qGray(shown.pixel(x, y)) < background / 2) inkRight = std::max(inkRight, x);
    EXPECT_GT(inkRight, r.Left) << "no text";
    EXPECT_LT(inkRight, r.Right - 2) << "the ten is cut";
  }
  // South's club four stands alone in the clubs row; its cell shows its mark's colour
  ASSERT_EQ(south->Cells(1, 3).substr(0, 1), "4");
  TFormatOptions format;
  window->GetCellFormat(south, 1, 3, format);
  const TColor markColour = HandCellDDColor(CardMarkOf(South, StrToCard("C4"))->DDTricks, FormColor);
  EXPECT_EQ(format.BrushColor, markColour);
  {
    const TCellRect r = south->CellRect(1, 3);
    EXPECT_EQ(QColor(south->viewport()->grab().toImage().pixel(r.Right - 1, r.Top + 1)), ToQColor(markColour))
        << "the mark's colour is painted";
  }
  EXPECT_TRUE(format.Font.underline());  // the recorded card
  clickCell(west, 1, 3);  // another seat's letter plays nothing
  EXPECT_EQ(CardsPlayed, 0);
  clickCell(south, 1, 3);
  EXPECT_EQ(CardsPlayed, 1);
  EXPECT_EQ(LiveSeat(South).PlayedCard, StrToCard("C4"));
}

TEST_F(CardPlay, ArrowsWrapAndSkipCardsThatCannotBePlayed) {
  OpenTestData(RobotEvent, "peter smulders");
  if (IsSkipped()) return;
  Show("1");
  Key(Qt::Key_Period);  // South leads the club four
  ASSERT_EQ(SeatToPlay, West);
  // West holds three clubs among thirteen controls: the keys step over the others, in the
  // controls' order, and round again
  std::vector<CardCode> clubs;
  for (int i = 1; i <= 13; ++i)
    if (SeatDisplay(West).Cards[i]->Suit() == club) clubs.push_back(SeatDisplay(West).Cards[i]->CardCode());
  ASSERT_EQ(clubs.size(), 3u);
  std::vector<CardCode> stepped;
  for (int i = 0; i < 5; ++i) {
    Key(Qt::Key_Right);
    stepped.push_back(SelectedCard);
  }
  EXPECT_EQ(stepped, (std::vector<CardCode>{clubs[0], clubs[1], clubs[2], clubs[0], clubs[1]}));
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(SelectedCard, clubs[2]);
  Key(Qt::Key_Return);
  EXPECT_EQ(LiveSeat(West).PlayedCard, clubs[2]);
  EXPECT_EQ(CardsPlayed, 2);
}

class CardPlayChosen : public CardPlay, public ::testing::WithParamInterface<int> {};

// After each arrow key the card Return would play is the one that looks chosen, in every card
// style (pictures in the build folder): its frame in the highlight colour and, on a card, its paper
// tinted where the next card leaves it in view; the card chosen before looks as the others again.
TEST_P(CardPlayChosen, TheArrowsChoiceIsSeenAtAGlance) {
  const int style = GetParam();
  OpenTestData(RobotEvent, "peter smulders", "Show4Hands=True\r\nCardStyle=" + std::to_string(style) + "\r\n");
  if (IsSkipped()) return;
  ASSERT_EQ(CardDeck->DeckStyle, style);
  Show("1");
  Key(Qt::Key_Period);  // South leads; West, with three clubs, follows
  ASSERT_EQ(SeatToPlay, West);
  // the window at the pictures' size first: a resize solves the position again, which chooses anew
  SaveShot("chosen_card_style" + std::to_string(style));
  const QColor frame = ToQColor(CardHiliteColor);
  auto count = [](const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += QColor(image.pixel(x, y)) == colour;
    return n;
  };
  const std::pair<Qt::Key, const char*> keys[] = {
      {Qt::Key_Right, "right"}, {Qt::Key_Right, "right2"}, {Qt::Key_PageDown, "pagedown"},
      {Qt::Key_Left, "left"},   {Qt::Key_PageUp, "pageup"}};
  for (const auto& [key, name] : keys) {
    SCOPED_TRACE(name);
    Key(key);
    // the window as it is: grown for a picture, it would solve again and choose anew
    const QString shot = QCoreApplication::applicationDirPath() + "/chosen_card_style" + QString::number(style) + "_" + name + ".png";
    const QColor tint = ToQColor(SelectedCard == window->CardPlay->RecordedCard ? 0xB9CFB6 : 0xE6C3AA);
    if (style == 0) {
      auto* grid = window->findChild<TBridgeGrid*>("BG4");
      const QImage shown = grid->viewport()->grab().toImage();
      for (int row = 0; row < 4; ++row)
        for (int col = 1; col <= 13; ++col) {
          const std::string text = grid->Cells(col, row);
          if (text.empty() || text == " ") continue;
          const CardCode card = MakeCard(TSuit(3 - row), LetterToRank(text[0], LanguageNo));
          const TCellRect r = grid->CellRect(col, row);
          EXPECT_EQ(QColor(shown.pixel(r.Left + 1, (r.Top + r.Bottom) / 2)) == frame, card == SelectedCard)
              << CardToSuitFirstStr(card);
        }
      ASSERT_TRUE(window->grab().save(shot));
      continue;
    }
    int chosen = 0;
    for (TPanelCard* card : SeatDisplay(West).Cards) {
      if (!card || !card->isVisible() || card->Played()) continue;
      SCOPED_TRACE(CardToSuitFirstStr(card->CardCode()));
      const QImage shown = card->grab().toImage();
      const bool isChosen = card->CardCode() == SelectedCard;
      chosen += isChosen;
      EXPECT_EQ(count(shown, shown.rect(), frame) > 0, isChosen) << "the frame";
      // in view beside the next card: its index column, a good part of it paper
      const QRect index = CardDeck->IndexColumn();
      const int tinted = count(shown, index, tint);
      if (isChosen)
        EXPECT_GT(tinted, index.width() * index.height() / 4) << "the tint";
      else
        EXPECT_EQ(tinted, 0) << "the tint";
    }
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(window->grab().save(shot));
  }
  const CardCode last = SelectedCard;
  Key(Qt::Key_Return);
  EXPECT_EQ(LiveSeat(West).PlayedCard, last);
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, CardPlayChosen, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Style" + std::to_string(info.param); });

TEST_F(CardPlay, AutoplayWaitsForTheBottomSideAndLeadsOnATableClick) {
  struct TCase {
    const char* name;
    int bottomSeat;
  };
  // East declares 3HX and South leads. East at the bottom: West's and North's cards come by
  // themselves, dummy (West) and East wait. South at the bottom: only South waits.
  for (const TCase& c : {TCase{"declaring", 1}, TCase{"defending", 2}}) {
    SCOPED_TRACE(c.name);
    window.reset();
    ResetAll();
    OpenTestData(RobotEvent, "peter smulders", "AutoPlay=True\r\nBottomSeat=" + std::to_string(c.bottomSeat) + "\r\n");
    if (IsSkipped()) return;
    Show("1");
    EXPECT_EQ(CardsPlayed, 0);
    if (c.bottomSeat == 1) {
      // the opening lead is an automatic seat's: it waits for a click on the table (a card played by
      // itself would keep the table busy until it lay there)
      ASSERT_TRUE(Settled());
      EXPECT_EQ(CardsPlayed, 0);
      QTest::mouseClick(window->findChild<QWidget*>("Table"), Qt::LeftButton);
      ASSERT_TRUE(Settled());
      EXPECT_EQ(CardsPlayed, 1);
      EXPECT_EQ(SeatToPlay, West);  // dummy waits for declarer's choice
      Key(Qt::Key_Return);
      EXPECT_EQ(CardsPlayed, 3);  // North played by itself
      EXPECT_EQ(SeatToPlay, East);
    } else {
      EXPECT_EQ(SeatToPlay, South);
      Key(Qt::Key_Return);
      // West, North and East follow by themselves; the next lead waits for the table
      EXPECT_EQ(CardsPlayed, 4);
      if (SeatToPlay != South) {
        QTest::mouseClick(window->findChild<QWidget*>("Table"), Qt::LeftButton);
        ASSERT_TRUE(Settled());
        EXPECT_GT(CardsPlayed, 4);
      }
    }
    // taking a card back plays nothing by itself
    const int cards = CardsPlayed;
    UndoButton(Qt::LeftButton);
    EXPECT_EQ(CardsPlayed, cards - 1);
  }
}

TEST_F(CardPlay, ARecordedPlayEndingEarlyIsAClaim) {
  OpenTestData(ShortPlay, "Balschun R");
  if (IsSkipped()) return;
  Show("1");
  for (int card = 0; card < 12; ++card) Key(Qt::Key_Period);
  EXPECT_EQ(CardsPlayed, 12);
  EXPECT_FALSE(Label("ClaimMsg")->isHidden());
  EXPECT_EQ(Text("ClaimMsg"), "Claim accepted");
  EXPECT_EQ(RecordedPlayEnd, 12);
  EXPECT_FALSE(Button("ButActualPlay")->isEnabled());
  EXPECT_FALSE(Button("ButActualTrick")->isEnabled());
  EXPECT_TRUE(Button("ButDDPlay")->isEnabled());
  Key(Qt::Key_Period);  // the full stop has nothing to play
  EXPECT_EQ(CardsPlayed, 12);
  UndoButton(Qt::RightButton);
  EXPECT_EQ(CardsPlayed, 8);
  EXPECT_TRUE(Label("ClaimMsg")->isHidden());
  EXPECT_TRUE(Button("ButActualPlay")->isEnabled());
}

TEST_F(CardPlay, BadRecordedCardsAndAPassedOutDeal) {
  Open("bad_plays.pbn", BadPlays, "Sam");
  Show("1");
  Key(Qt::Key_Period);
  Key(Qt::Key_Period);
  Key(Qt::Key_Period);  // East's revoke stands as recorded
  ASSERT_EQ(CardsPlayed, 3);
  EXPECT_EQ(LiveSeat(East).PlayedCard, StrToCard("D2"));
  for (int card = 3; card < 8; ++card) Key(Qt::Key_Period);
  ASSERT_EQ(CardsPlayed, 8);
  ASSERT_EQ(SeatToPlay, East);
  const TTable before = Snapshot();
  messages.shown.clear();
  Key(Qt::Key_Period);  // the diamond two a second time
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error in Bridge file - card not found in hand!"}));
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_FALSE(window->CardPlay->PlayBusy());

  const quint64 solved = Solves();
  Show("2");
  EXPECT_EQ(BridgeFile->DealRec.ContractCode, PassCode);
  EXPECT_EQ(Text("DDResultTrks"), "-");
  EXPECT_FALSE(Button("ButDDPlay")->isEnabled());
  EXPECT_FALSE(Button("ButDDTrick")->isEnabled());
  EXPECT_EQ(Solves(), solved);
}

TEST_F(CardPlay, ARefusedSolveIsShownOnceAndTheThirdEndsTheProgram) {
  Open("bad_plays.pbn", BadPlays, "Sam");
  savedSolveBoard = DDLib.SolveBoard;
  DDLib.SolveBoard = FailingSolve;
  Show("1");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(DDLibErrorCount, 1);
  // the recorded card is preselected still
  EXPECT_EQ(SelectedCard, StrToCard("H3"));
  EXPECT_EQ(Text("DDResultTrks"), "0");
  EXPECT_TRUE(window->isVisible());
  // a new size lays the hands out again but does not ask the refused position again
  window->resize(window->width() + 40, window->height());
  ASSERT_TRUE(WaitFor([this] { return !window->ResolveTimer->isActive(); }));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(DDLibErrorCount, 1);
  ClickCard(West, "S2");
  EXPECT_EQ(CardsPlayed, 1);
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(SelectedCard, StrToCard("S3"));  // North follows low
  Key(Qt::Key_Return);
  EXPECT_EQ(CardsPlayed, 2);
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_NE(messages.shown.back().find("Too many errors"), std::string::npos);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(CardPlay, ASlowSolveLeavesTheWindowResponsiveAndIgnoresClicks) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("thomas1.txt");
  if (hands.empty()) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  const ddsdata::Hand& h = hands.at(0);
  const std::string strain = std::string("SHDCN").substr(h.trump, 1);
  const std::string pbn = "[Event \"Slow\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n[Deal \"" + h.deal +
                          "\"]\n[Declarer \"" + SeatLetterConst[h.Declarer()] + "\"]\n[Contract \"1" +
                          (strain == "N" ? std::string("NT") : strain) + "\"]\n[Result \"7\"]\n\n" +
                          "[Event \"Quick\"]\n[Board \"2\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
                          "[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43\"]\n"
                          "[Declarer \"S\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n";
  Open("slow.pbn", pbn, "nobody");
  BridgeFile->DealRec.ID = "1";
  window->ProcessDeal(false);
  ASSERT_EQ(SeatToPlay, THand(h.leader));
  TTicksWhile ticks([this] { return window->SolveWorker->Waiting(); });
  ASSERT_TRUE(WaitFor([this] { return window->SolveWorker->Waiting(); }));
  // while the library works every way of playing is ignored
  TPanelCard* card = SeatDisplay(SeatToPlay).Cards[1];
  QTest::mouseClick(card, Qt::LeftButton);
  QTest::keyClick(window.get(), Qt::Key_Return);
  QTest::keyClick(window.get(), Qt::Key_B);
  QTest::mouseClick(Button("ButDDPlay"), Qt::LeftButton);
  QTest::mouseClick(window->findChild<QWidget*>("Table"), Qt::LeftButton);
  ASSERT_TRUE(window->SolveWorker->Waiting()) << "the solve ended before the clicks were made";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(CardsPlayed, 0);
  // how long the window thread may wait is measured in bench/card_play_bench.cpp
  EXPECT_GT(ticks.Count(), 0) << "the window thread ran no event while the library worked";
  EXPECT_EQ(Solves(), 1u);
  EXPECT_NE(Text("DDResultTrks"), "");

  // A deal shown while the slow solve still runs: its answer comes later and is dropped.
  DDAnswers.Clear();
  deal other{};  // the library keeps what it learnt of the deal it solved last
  other.trump = 4;
  for (int hand = 0; hand < 4; ++hand) other.remainCards[hand][hand] = 1u << 14;
  futureTricks fut;
  ASSERT_TRUE(window->SolveWorker->Idle());
  DDLib.SolveBoard(other, -1, 1, 1, &fut, 0);
  BridgeFile->DealRec.ID = "1";
  window->ProcessDeal(false);
  ASSERT_TRUE(WaitFor([this] { return window->SolveWorker->Waiting(); }));
  Show("2");  // its solve waits on the worker behind the slow one
  EXPECT_EQ(Solves(), 3u);
  ExpectMarksOfBlockingSolve();
  EXPECT_EQ(SeatToPlay, West);
}

}  // namespace
