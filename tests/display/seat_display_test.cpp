/*
 * Checks the four hands of one fixed deal against positions, texts and marks worked out
 * independently of the program's own layout code. The fixture loads the deal from a temporary
 * copy. MakeTable then builds a window with a table, four hand panels and four seat displays,
 * StartPlay deals the cards to the seats, and ShowAll lays them out. Seats, displays, grids, deck
 * and selected card are program-wide objects, so a test has to set up the deck first, then the
 * table, then the deal. The tests that play cards or read the solver's marks are skipped when the
 * solver library cannot be loaded.
 */
#include "display/seat_display.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMoveEvent>
#include <QTest>
#include <filesystem>
#include <map>

#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/hand_text.h"
#include "core/holding_text.h"
#include "core/numbers.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/play_steps.h"
#include "core/program_values.h"
#include "core/screen_scale.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/card_deck.h"
#include "display/deal_to_seats.h"
#include "message_recorder.h"
#include "temp_home.h"
#include "widget_pixels.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

int Round(double v) { return int(RoundHalfEven(v)); }

// Board 1 of the verifier's reference file: 5HX by South, North void in spades.
const char* const DealFile = "pbn/verifier/correct_10.pbn";

// The places the hand's cards must take, card by card, worked out from the rules of the table
// rather than by walking the hand as the layout does.
std::vector<TPlace> ExpectedPlaces(const TSeat& seat, const std::vector<TSuit>& suits, const TBox& hand,
                                   const TBox& table, int style, int cw, int ch, int pct) {
  // DisplayPos runs clockwise on the screen: 0 top, 1 right, 2 bottom, 3 left.
  const int pos = seat.DisplayPos, n = int(suits.size());
  // the group of each card (its suit's turn in the row) and its place within the group
  std::vector<int> group(n), within(n);
  // For suits H H D C C the loop gives groups 0 0 1 2 2 and places within the group 0 1 0 0 1. It
  // relies on the cards of a suit standing next to each other.
  for (int i = 0; i < n; ++i) {
    group[i] = i == 0 ? 0 : group[i - 1] + (suits[i] != suits[i - 1]);
    within[i] = i == 0 || suits[i] != suits[i - 1] ? 0 : within[i - 1] + 1;
  }
  std::vector<TPlace> places(n);
  // A closed hand ignores suits: its cards overlap by one fixed step. The stack is cw + (total -
  // 1) * step long, so 13 cards of width 80 with step 9 take 188, and at the top and bottom that
  // row is centred on the table. At position 3 the column stands left of the table, with step + 2
  // units between them.
  if (!seat.HandShown) {
    const int step = ScalePercent(9, pct), total = seat.TotalCards();
    const int left = pos == 1   ? hand.Left
                     : pos == 3 ? table.Left - cw - step - 2
                                : table.Left + (table.Width - (cw - step + total * step)) / 2;
    for (int i = 0; i < n; ++i)
      places[i] = pos == 1 || pos == 3 ? TPlace{left, hand.Top + i * step} : TPlace{left + i * step, hand.Top};
    return places;
  }
  // The longest suit sets the overlap for the whole hand, and counts as at least four cards, so
  // that L - 1 below is never zero, even for an empty hand.
  int longest = 0;
  for (const TSuitData& s : seat.Suits) longest = std::max(longest, s.Length);
  const int L = std::max(4, longest);
  int s = Round(cw * (style == 1 ? 0.24 : style == 2 ? 0.29 : 0.32));
  const int g = Round(cw * (style == 3 ? 0.05 : 0.31));
  // Side hands put each suit in a row of its own, with r as the width reserved for the longest
  // row. When the panel is too narrow, the excess is spread over the L - 1 overlaps. With cw 100,
  // style 2, L 6 and a panel of 270, s is 29 and r is 276; the excess of 6 takes Round(6 / 5) = 1
  // off s, and r becomes 271. Rounding can thus leave r slightly above the panel's width.
  if (pos == 1 || pos == 3) {
    int r = cw + std::max(4, L - 1) * s + g;
    if (hand.Width <= r) {
      s -= Round(double(r - hand.Width) / (L - 1));
      r = cw + std::max(4, L - 1) * s + g;
    }
    // Four rows span three steps, so the last row ends about level with the table's height: for
    // height 330 and card height 96 the step is 234 / 3 = 78, and 3 * 78 + 96 = 330. Styles other
    // than 2 add two units to each step.
    const int v = (table.Height - ch) / 3 + (style == 2 ? 0 : 2);
    // The left hand is pushed right by the unused width, towards the table; the right hand starts
    // at its panel's left edge. The max keeps a row that is still too wide from starting outside
    // the panel.
    const int x0 = pos == 1 ? hand.Left : hand.Left + std::max(0, hand.Width - r) + Round(s * 0.06);
    for (int i = 0; i < n; ++i) {
      const int length = seat.Suits[suits[i]].Length;
      const int step = length > 6 && length != L ? (hand.Width - cw - 4) / (length - 1) : s;
      places[i] = {x0 + within[i] * step, hand.Top + group[i] * v};
    }
    return places;
  }
  // Top and bottom hands form a single row in which a change of suit costs one extra step, except
  // in style 3. With cw 100, s 29 and 13 cards in three suits, t is 100 + 12 * 29 + 2 * 29 = 506.
  const int gaps = style == 3 ? 0 : seat.SuitsHeld() - 1;
  const int t = cw + (seat.TotalCards() - 1) * s + gaps * s;
  int base;
  // A row wider than the table is tightened by three percent and lined up with the table's right
  // edge, but never starts left of the hand panel. The order matters: t still holds the width from
  // the old step and is corrected only by Round(s * 0.03) of the new one.
  if (t > table.Width) {
    s = Round(s * 0.97);
    base = std::max(hand.Left, table.Left + table.Width - (t - Round(s * 0.03)));
  } else {
    base = table.Left + (table.Width - t) / 2;
  }
  // Outside style 3 the index below starts at one, so the base first moves back by a little more
  // than one step. For s = 29 it moves back 32 and the first card goes forward 29, ending 3 left
  // of the computed start.
  base -= style == 3 ? Round(s * 0.1) : Round(s * 1.12);
  for (int i = 0; i < n; ++i) places[i] = {base + s * (i + (style == 3 ? 0 : 1 + group[i])), hand.Top};
  return places;
}

// Suits in display order for the trump of the deal, hearts, while it is played: the trump, then
// the colours alternating; West reversed while mirrored.
std::vector<TSuit> ExpectedSuitOrder(int seat) {
  std::vector<TSuit> order = {heart, spade, diamond, club};
  // Mirrored, West's order becomes club, diamond, spade, heart, which puts the trump at the other
  // end.
  if (seat == West && MirrorWest) std::reverse(order.begin(), order.end());
  return order;
}

// Records where a widget is moved to.
class MoveRecorder : public QObject {
 public:
  // Installing the filter gives no ownership. Qt drops the filter by itself when the recorder is
  // destroyed, so it may go before the widget does.
  explicit MoveRecorder(QWidget* w) { w->installEventFilter(this); }
  std::vector<TPlace> Places;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move) {
      // The event carries the new position, in the coordinates of the widget's parent.
      const QPoint p = static_cast<QMoveEvent*>(e)->pos();
      Places.push_back({p.x(), p.y()});
    }
    // False lets the event travel on to the widget; true would swallow it.
    return false;
  }
};

// The members go in reverse order of declaration, so the window is destroyed before the message
// recorder and the temporary home.
class HandsAtTheTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenScale = 1.0;
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests may take a
    // loaded, valid deal for granted.
    const fs::path source = fs::path(VORTANIX_TESTDATA) / DealFile;
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
    const fs::path copy = fs::path(home.Path()) / source.filename();
    // The bridge file is opened on the copy, so whatever loading or playing writes stays away from
    // the shared test data.
    fs::copy_file(source, copy);
    BridgeFile = std::make_unique<TBridgeINI>(copy.string());
    ASSERT_TRUE(BridgeFile->IsOpen());
    BridgeFile->LoadDeal("1", BridgeFile->DealRec, false);
    ASSERT_TRUE(BridgeFile->DealRec.Valid);
    // ExpectedSuitOrder has hearts as trumps built in, so another trump would make its order
    // wrong.
    ASSERT_EQ(BridgeFile->DealRec.Trump, heart);
    messages.shown.clear();  // the conversion's report of the file's deliberate faults
    FormColor = 0xB9CFB6;
    PanelColor = 0x98BD7D;
    TableColor = 0x808262;
  }

  // The parent owns the returned widget. Without autoFillBackground a plain child widget does not
  // paint its palette's window colour, and the panels would be missing from the screenshots.
  static QWidget* Panel(QWidget* parent, const char* name, QRect r, TColor color) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Rgb(color));
    w->setPalette(p);
    return w;
  }

  // A table window at the zoom step with the given seat at the bottom: the table panel in the
  // middle, a hand panel on each side, a text grid in each hand panel, and the seats' controls.
  void MakeTable(int zoom, THand bottom) {
    // The displays go before the form because they were built with pointers to the old form and
    // its panels, which die with it.
    for (auto& d : SeatDisplays) d.reset();
    form.reset();
    auto z = [zoom](int v) { return ScalePercent(v, zoom); };
    form = std::make_unique<QWidget>();
    form->setObjectName("Table window");
    form->resize(z(1000), z(740));
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Rgb(FormColor));
    form->setPalette(p);
    form->setAutoFillBackground(true);
    table = Panel(form.get(), "Table", QRect(z(290), z(200), z(420), z(330)), TableColor);
    BoardPanel = table;
    // The order top, right, bottom, left matches DisplayPos, so a display position indexes
    // rectangles, names, panels and HandGrids alike.
    const QRect hands[4] = {QRect(z(290), z(10), z(420), z(180)), QRect(z(720), z(200), z(270), z(330)),
                            QRect(z(290), z(540), z(420), z(190)), QRect(z(10), z(200), z(270), z(330))};
    const char* names[4] = {"HandTop", "HandRight", "HandBottom", "HandLeft"};
    for (int pos = 0; pos < 4; ++pos) {
      panels[pos] = Panel(form.get(), names[pos], hands[pos], PanelColor);
      // The panel owns the grid and HandGrids keeps a plain pointer, which is replaced at the next
      // MakeTable. Column 0 takes the suit mark and the other 13 leave room for a suit holding a
      // whole hand; the four rows are the suits.
      auto* grid = new TBridgeGrid(panels[pos]);
      grid->setObjectName(QStringLiteral("BG%1").arg(pos + 1));
      grid->SetFixedRows(0);
      grid->SetFixedCols(0);
      grid->SetColCount(14);
      grid->SetRowCount(4);
      grid->SetDefaultRowHeight(z(22));
      grid->SetScrollBars(ssNone);
      grid->SetTopRow(0);
      grid->SetLeftCol(0);
      grid->setGeometry(0, 0, hands[pos].width(), 4 * z(22) + 6);
      // The grid starts hidden; ShowHandText brings it up for an open hand.
      grid->hide();
      HandGrids[pos] = grid;
    }
    for (int seat = North; seat <= West; ++seat) {
      // Adding 6 puts the bottom seat at position 2 and keeps the sum positive for the largest
      // negative difference, -3. With South at the bottom, South gives 6 % 4 = 2, West 7 % 4 = 3,
      // North 4 % 4 = 0 and East 5 % 4 = 1.
      const int pos = (seat - bottom + 6) % 4;
      Seats[seat]->DisplayPos = pos;
      SeatDisplays[seat] = std::make_unique<TSeatDisplay>(THand(seat), form.get(), panels[pos]);
    }
    // A widget counts as visible only when its ancestors are shown too, so the isVisible checks
    // depend on this call.
    form->show();
  }

  // The table and the panels are children of the form, so their boxes share one coordinate system,
  // the one the card controls' geometry is compared in.
  static TBox Box(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

  // The play started as the main window starts it, the hands dealt to the seats afresh.
  void StartPlay() {
    StartNewHand(BridgeFile->DealRec);
    DealToSeats(*BridgeFile);
  }

  void ShowAll() {
    for (auto& d : SeatDisplays) d->ShowHand();
  }

  // Saved next to the test program for looking at by eye; nothing compares the picture, but a
  // failed save fails the test.
  void Screenshot(const QString& name) {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    EXPECT_TRUE(form->grab().save(path, "PNG")) << path.toStdString();
  }

  TempHome home;
  MessageRecorder messages;
  std::unique_ptr<QWidget> form;
  // The form owns the table and the panels, so these pointers hold until the next MakeTable.
  QWidget* table = nullptr;
  std::array<QWidget*, 4> panels{};
};

// Runs 4 seats x 4 zooms x 4 styles, 64 tables in all, each built from nothing. Style 0 shows the
// hands as text; the others are checked card by card against ExpectedPlaces.
TEST_F(HandsAtTheTable, EverySeatAtTheBottomInEveryStyleAndZoom) {
  for (int bottom = North; bottom <= West; ++bottom)
    for (int zoom : {-40, 0, 30, 100})
      for (int style = 0; style <= 3; ++style) {
        const std::string where =
            "bottom " + std::to_string(bottom) + " zoom " + std::to_string(zoom) + " style " + std::to_string(style);
        SCOPED_TRACE(where);
        ASSERT_TRUE(RemakeCardDeck(style, zoom, 0));
        MakeTable(zoom, THand(bottom));
        // Set before the deal and the layout, since it decides the order of West's suits.
        MirrorWest = bottom == East || bottom == West;
        StartPlay();
        // the bottom and left hands open; the top and right ones too in the new cards
        for (int seat = North; seat <= West; ++seat) {
          const int pos = Seats[seat]->DisplayPos;
          Seats[seat]->HandShown = pos >= 2 || style == 2;
        }
        ShowAll();
        if (style == 0)
          for (auto& d : SeatDisplays) d->ShowHandText();
        const int cw = CardDeck->CardWidth, ch = CardDeck->CardHeight, pct = CardDeck->ScreenPct();
        for (int seat = North; seat <= West; ++seat) {
          const TSeat& hand = *Seats[seat];
          const TSeatDisplay& shown = *SeatDisplays[seat];
          SCOPED_TRACE("seat " + std::to_string(seat));
          // every card of the hand in a control, in display order, each showing its own mark
          std::vector<CardCode> expectedCards;
          // Walks each suit from the ace, 14, down to the two, which gives the order from left to
          // right that the controls must have.
          for (TSuit suit : ExpectedSuitOrder(seat))
            for (int rank = 14; rank >= 2; --rank)
              if (hand.Suits[suit].HasCard(rank)) expectedCards.push_back(MakeCard(suit, rank));
          ASSERT_EQ(expectedCards.size(), 13u);
          std::vector<TSuit> suits;
          // Controls are numbered from 1, the expected cards from 0.
          for (int i = 1; i <= 13; ++i) {
            const TPanelCard& c = *shown.Cards[i];
            ASSERT_EQ(c.CardCode(), expectedCards[i - 1]) << i;
            EXPECT_FALSE(c.Played());
            // Compares addresses, not contents: the control must refer to the seat's own mark, so
            // that a later change to the mark reaches it.
            EXPECT_EQ(&c.Mark(), CardMarkOf(seat, c.CardCode())) << i;
            suits.push_back(c.Suit());
          }
          if (style == 0) {
            // In style 0 the card controls still know their cards but stay hidden, and the grid
            // stands in for them.
            for (int i = 1; i <= 13; ++i) EXPECT_TRUE(shown.Cards[i]->isHidden()) << i;
            const TBridgeGrid& grid = *HandGrids[hand.DisplayPos];
            EXPECT_EQ(grid.isVisible(), hand.HandShown);
            if (!hand.HandShown) continue;
            // The text rows keep this order whatever the trump is, unlike the card controls.
            const TSuit rows[4] = {spade, heart, diamond, club};
            for (int row = 0; row < 4; ++row) {
              std::string text;
              // Joins the filled cells of a row, so the cells A, K, 10 and a blank become "AKT",
              // the one-letter form HoldingToText uses.
              for (int col = 1; col <= 13; ++col)
                if (grid.Cells(col, row) != " ") text += grid.Cells(col, row) == "10" ? "T" : grid.Cells(col, row);
              // West leads: its cards carry the marks, none solved yet
              EXPECT_EQ(text, HoldingToText(hand.Suits[rows[row]].Holding, 0, "")) << row;
              EXPECT_EQ(grid.Cells(0, row), std::string("!") + "CDHS"[rows[row]]);
            }
            continue;
          }
          const std::vector<TPlace> expected =
              ExpectedPlaces(hand, suits, Box(panels[hand.DisplayPos]), Box(table), style, cw, ch, pct);
          for (int i = 1; i <= 13; ++i) {
            const TPanelCard& c = *shown.Cards[i];
            EXPECT_TRUE(c.isVisible()) << i;
            EXPECT_EQ(c.ShowBack(), !hand.HandShown) << i;
            EXPECT_EQ(c.geometry(), QRect(expected[i - 1].Left, expected[i - 1].Top, cw, ch)) << i;
          }
        }
        if (bottom == South && zoom != 30)
          Screenshot(QStringLiteral("hands_style%1_zoom%2.png").arg(style).arg(zoom));
        // South is left out because the condition above has already saved its picture at zoom 0.
        if (zoom == 0 && bottom != South)
          Screenshot(QStringLiteral("hands_style%1_bottom_%2.png")
                         .arg(style)
                         .arg(QString::fromStdString(SeatLetterConst[bottom])));
      }
}

// Deals a valid hand first, so the second call has real cards to clear. An emptied control is both
// marked as played and hidden, and an emptied mark has card 0.
TEST_F(HandsAtTheTable, ADealThatIsNotValidEmptiesEveryHand) {
  ASSERT_TRUE(RemakeCardDeck(2, 0, 0));
  MakeTable(0, South);
  DealToSeats(*BridgeFile);
  EXPECT_TRUE(HandsAreDealt());
  BridgeFile->DealRec.Valid = false;
  DealToSeats(*BridgeFile);
  for (int seat = North; seat <= West; ++seat) {
    for (const TSuitData& suit : Seats[seat]->Suits) {
      EXPECT_EQ(suit.Holding, 0u);
      EXPECT_EQ(suit.Length, 0);
    }
    for (int i = 1; i <= 13; ++i) {
      EXPECT_TRUE(SeatDisplays[seat]->Cards[i]->Played()) << i;
      EXPECT_TRUE(SeatDisplays[seat]->Cards[i]->isHidden()) << i;
    }
    for (const TCardMark& mark : CardMarks[seat]) EXPECT_EQ(mark.Card, 0);
    // Opening the hand must not bring the controls back: with no cards in the seat they stay
    // hidden.
    Seats[seat]->HandShown = true;
    SeatDisplays[seat]->ShowHand();  // nothing to lay out, nothing shown
    for (int i = 1; i <= 13; ++i) EXPECT_TRUE(SeatDisplays[seat]->Cards[i]->isHidden()) << i;
  }
  // an empty hand as text: suit marks and blanks, no division by an empty longest suit
  ASSERT_TRUE(RemakeCardDeck(0, 0, 0));
  SeatDisplays[North]->ShowHandText();
  EXPECT_EQ(HandGrids[0]->Cells(0, 0), "!S");
  EXPECT_EQ(HandGrids[0]->Cells(1, 0), " ");
  EXPECT_TRUE(HandGrids[0]->isVisible());
}

// Follows a deal from an undealt table through the first lead to dummy going down. The steps build
// on each other, since the seat to play, the trick position and the played card carry over.
TEST_F(HandsAtTheTable, FindingControlsAndTheCardsThatMayBePlayed) {
  if (LoadDDLibrary() != 0) GTEST_SKIP() << "the solver library is not installed";
  ASSERT_TRUE(RemakeCardDeck(2, 0, 0));
  MakeTable(0, South);
  // Freshly built displays have no cards yet, so the hands count as dealt only after StartPlay.
  EXPECT_FALSE(HandsAreDealt());
  StartPlay();
  ShowAll();
  EXPECT_TRUE(HandsAreDealt());
  const TSeatDisplay& north = *SeatDisplays[North];
  // North: void in spades, hearts first as trumps: 63, AKQ987 of diamonds, A9732 of clubs
  EXPECT_EQ(north.Cards[1]->CardCode(), StrToCard("H6"));
  // Two hearts come first, so the ace of diamonds is in control 3 and the king in control 4.
  EXPECT_EQ(north.FindCardPanel(14, diamond), 3);
  EXPECT_EQ(north.FindCardPanel(14, spade), 1);  // a card it does not hold: the first control
  EXPECT_EQ(north.PanelOfCard(StrToCard("C2")), 13);
  // PanelOfCard answers 14, one past the last control, for a card not in the hand, whereas
  // FindCardPanel falls back to 1. A caller must check for 14 before using it as an index.
  EXPECT_EQ(north.PanelOfCard(StrToCard("SA")), 14);
  EXPECT_TRUE(north.PanelShowsCard(diamond, 13, 4));
  EXPECT_EQ(PanelOfCardToPlay(0), 14);
  ASSERT_EQ(SeatToPlay, West);
  EXPECT_EQ(PanelOfCardToPlay(StrToCard("SK")), SeatDisplays[West]->PanelOfCard(StrToCard("SK")));
  // North holds this card, but West is to play, and only the hand of the seat to play is searched.
  EXPECT_EQ(PanelOfCardToPlay(StrToCard("H6")), 14);

  // West leads: every card; then North, void in spades after a spade lead, any card; East follows
  SeatDisplays[West]->EnablePlayableCards(true);
  for (int i = 1; i <= 13; ++i) EXPECT_TRUE(SeatDisplays[West]->Cards[i]->isEnabled()) << i;
  SeatDisplays[West]->EnablePlayableCards(false);
  for (int i = 1; i <= 13; ++i) EXPECT_FALSE(SeatDisplays[West]->Cards[i]->isEnabled()) << i;
  // MakePlay takes its card from SelectedCard, so this comes first; the card is then moved to the
  // table before the next seat is selected.
  SelectedCard = StrToCard("SK");
  ASSERT_EQ(MakePlay(BridgeFile->DealRec, TPreselect::BestCard), TPlayStep::Played);
  SeatDisplays[West]->AnimatePlayedCard(true);
  SelectSeatToPlay();
  SeatDisplays[North]->EnablePlayableCards(true);
  for (int i = 1; i <= 13; ++i) EXPECT_TRUE(north.Cards[i]->isEnabled()) << i;
  SeatDisplays[East]->EnablePlayableCards(true);
  for (int i = 1; i <= 13; ++i)
    EXPECT_EQ(SeatDisplays[East]->Cards[i]->isEnabled(), SeatDisplays[East]->Cards[i]->Suit() == spade) << i;
  // West's card lies on the table and is no longer one it may play
  SeatToPlay = West;
  TrickPosition = 1;
  SeatDisplays[West]->EnablePlayableCards(true);
  const int onTable = SeatDisplays[West]->PlayedControl();
  ASSERT_GT(onTable, 0);
  EXPECT_EQ(SeatDisplays[West]->Cards[onTable]->CardCode(), StrToCard("SK"));
  EXPECT_FALSE(SeatDisplays[West]->Cards[onTable]->isEnabled());

  // dummy, closed until now, goes down face up
  Seats[North]->HandShown = false;
  SeatDisplays[North]->ShowHand();
  EXPECT_TRUE(north.Cards[1]->ShowBack());
  // Takes the declarer and opens the partner's hand, here North's.
  ExposeDummy(South);
  EXPECT_TRUE(Seats[North]->HandShown);
  for (int i = 1; i <= 12; ++i) EXPECT_FALSE(north.Cards[i]->ShowBack()) << i;

  HideAllHandCards();
  for (auto& d : SeatDisplays)
    for (int i = 1; i <= 13; ++i) EXPECT_TRUE(d->Cards[i]->isHidden());
}

// The solver fills the marks in BeforeEachPlay, and ShowCardMarks then brings them to the
// controls. Style 2 must show them on the cards, style 0 in the text grid behind each card.
TEST_F(HandsAtTheTable, TheSolversMarksInTheControlsAndInTheHandText) {
  if (LoadDDLibrary() != 0) GTEST_SKIP() << "the solver library is not installed";
  for (int style : {2, 0}) {
    ASSERT_TRUE(RemakeCardDeck(style, 0, 0));
    MakeTable(0, South);
    StartPlay();
    for (auto& seat : Seats) seat->HandShown = true;
    ShowAll();
    ASSERT_TRUE(BeforeEachPlay(BridgeFile->DealRec, TPreselect::BestCard));
    ASSERT_EQ(SeatToPlay, West);
    TSeatDisplay& west = *SeatDisplays[West];
    west.ShowCardMarks();
    int marked = 0;
    for (int i = 1; i <= 13; ++i) {
      const TPanelCard& c = *west.Cards[i];
      const TCardMark* mark = CardMarkOf(West, c.CardCode());
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(c.DDTricks(), mark->DDTricks);
      EXPECT_NE(mark->DDTricks, NoDDMark);
      if (style != 0) {
        // Asks whether the label would show if its card did, so the answer does not depend on the
        // rest of the window.
        EXPECT_TRUE(c.MarkLabel->isVisibleTo(&c)) << i;
      }
      marked += mark->DDTricks != NoDDMark;
    }
    EXPECT_EQ(marked, 13);
    if (style != 0) {
      // the marks cleared: none shown, none kept
      ClearAllCardMarks();
      for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(CardMarkOf(West, west.Cards[i]->CardCode())->DDTricks, NoDDMark);
        EXPECT_FALSE(west.Cards[i]->MarkLabel->isVisibleTo(west.Cards[i])) << i;
        EXPECT_EQ(west.Cards[i]->HiliteColor(), 0xFFFFFFu);
      }
      continue;
    }
    west.ShowHandText();
    // With South at the bottom, West sits at position 3.
    const TBridgeGrid& grid = *HandGrids[3];
    EXPECT_TRUE(grid.isVisible());
    const TSuit rows[4] = {spade, heart, diamond, club};
    std::map<std::string, int> seen;
    for (int row = 0; row < 4; ++row) {
      // The column moves on only for a card that is held, so the texts stand side by side without
      // gaps for missing ranks.
      int col = 1;
      for (int rank = 14; rank >= 2; --rank) {
        const CardCode card = MakeCard(rows[row], rank);
        if (!Seats[West]->Suits[rows[row]].HasCard(rank)) continue;
        // The string starts at the two, so rank 14 picks index 12, the ace. The ten is written
        // with two characters in the grid.
        const std::string letter = rank == 10 ? "10" : std::string(1, "23456789TJQKA"[rank - 2]);
        const std::string markText = DDMarkText(CardMarkOf(West, card)->DDTricks);
        EXPECT_EQ(grid.Cells(col++, row), letter + markText) << CardToStr(card);
        ++seen[markText];
      }
    }
    // An empty mark text would mean a card the solver left unmarked.
    EXPECT_EQ(seen.count(""), 0u);
    // The streamed front() is evaluated only on failure, when the list has at least one message.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    for (auto& d : SeatDisplays) d->ShowHandText();
    Screenshot("hands_marks_text.png");
  }
}

// Covers a full slide, a slide cut short by the next play, and a jump with sliding off, all within
// one trick.
TEST_F(HandsAtTheTable, APlayedCardSlidesInTwentyStepsWhileTheEventLoopRuns) {
  if (LoadDDLibrary() != 0) GTEST_SKIP() << "the solver library is not installed";
  ASSERT_TRUE(RemakeCardDeck(2, 0, 0));
  MakeTable(0, South);
  StartPlay();
  for (auto& seat : Seats) seat->HandShown = true;
  ShowAll();
  SlidingCards = 1;
  const int cw = CardDeck->CardWidth, ch = CardDeck->CardHeight;
  const TBox t = Box(table);
  // Three cards side by side leave four equal gaps and two cards above each other leave three. A
  // table 420 wide with cards of 80 has gaps of 45, so the left card starts at 45 and the right
  // one at 295.
  const int hg = (t.Width - 3 * cw) / 4, vg = (t.Height - 2 * ch) / 3;
  // where each display position's card lies on the table
  const TPlace spots[4] = {{t.Left + (t.Width - cw) / 2, t.Top + vg + 2},
                           {t.Left + t.Width - cw - hg, t.Top + (t.Height - ch) / 2},
                           {t.Left + (t.Width - cw) / 2, t.Top + ch + 2 * vg},
                           {t.Left + hg, t.Top + (t.Height - ch) / 2}};

  // Plays one card for the seat whose turn it is and returns its control. The control is looked up
  // while the card is still in the hand, before MakePlay takes it out.
  auto play = [&](const char* card) -> TPanelCard* {
    SelectSeatToPlay();
    const THand seat = SeatToPlay;
    SelectedCard = StrToCard(card);
    TSeatDisplay& shown = *SeatDisplays[seat];
    TPanelCard* c = shown.Cards[shown.PanelOfCard(SelectedCard)];
    EXPECT_EQ(MakePlay(BridgeFile->DealRec, TPreselect::BestCard), TPlayStep::Played) << card;
    shown.AnimatePlayedCard(true);
    return c;
  };

  // West leads: the card leaves its place in the hand, which the rest of the hand closes up
  TSeatDisplay& west = *SeatDisplays[West];
  TPanelCard* king = west.Cards[west.PanelOfCard(StrToCard("SK"))];
  const TPlace start{king->x(), king->y()};
  // Installed before the play, so that no move of the king can be missed.
  MoveRecorder moves(king);
  TPanelCard* played = play("SK");
  ASSERT_EQ(played, king);
  EXPECT_TRUE(moves.Places.empty()) << "the slide waits for the event loop";
  // The seat knows its spot on the table at once, although the card has not moved yet.
  EXPECT_EQ((TPlace{Seats[West]->SpotLeft, Seats[West]->SpotTop}), spots[3]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return moves.Places.size() >= 20; }, 60000));
  // Waits three more steps, so that a surplus 21st move would be recorded and fail the exact
  // count.
  QTest::qWait(3 * SlideStepMs);
  ASSERT_EQ(moves.Places.size(), 20u);
  const std::array<TPlace, SlideSteps> steps = SlidePlaces(start, spots[3]);
  for (int k = 0; k < SlideSteps; ++k) {
    // each step: x0 + round(k x (dx / 20)), single precision
    const float dx = float(spots[3].Left - start.Left) / 20.0f, dy = float(spots[3].Top - start.Top) / 20.0f;
    // Each place is counted from the start and not from the previous place, so rounding errors do
    // not add up. A distance of 30 gives 1.5 a step: 2 after the first, 3 after the second and
    // exactly 30 after the twentieth.
    const TPlace expected{start.Left + Round(float(k + 1) * dx), start.Top + Round(float(k + 1) * dy)};
    EXPECT_EQ(moves.Places[k], expected) << k + 1;
    EXPECT_EQ(steps[k], expected) << k + 1;
  }
  EXPECT_TRUE(king->Played());
  EXPECT_FALSE(king->isEnabled());
  EXPECT_FALSE(king->isHidden());

  // North plays while nothing runs; East plays before North's slide is over: North's card lands
  // on its spot at once
  TPanelCard* northCard = play("C2");  // void in spades
  // Gives North's slide a chance to begin before East plays.
  QCoreApplication::processEvents();
  TPanelCard* eastCard = play("S4");
  EXPECT_EQ(northCard->pos(), QPoint(spots[0].Left, spots[0].Top));
  // East's own slide has only been started, so its card cannot be on its spot yet.
  EXPECT_NE(eastCard->pos(), QPoint(spots[1].Left, spots[1].Top));
  ASSERT_TRUE(QTest::qWaitFor([&] { return eastCard->pos() == QPoint(spots[1].Left, spots[1].Top); }, 60000));

  // without sliding the card jumps to its spot
  SlidingCards = 0;
  TPanelCard* southCard = play("S3");
  EXPECT_EQ(southCard->pos(), QPoint(spots[2].Left, spots[2].Top));
  Screenshot("hands_trick.png");
}

}  // namespace
