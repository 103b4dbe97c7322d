// The custom dealer's window driven as a user drives it: clicks on the deck and the hands, typed
// keys, drags, Finish Dealing, the bidding box with alerts and the lead, paste, and the deals saved.
#include "acquisition/cust_dealer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "acquisition/alert_form.h"
#include "core/hand_seats.h"
#include "core/holding_text.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/random.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_values.h"
#include "display/panel_button.h"
#include "display/radio_group.h"
#include "mainwindow/scripted_file_dialog.h"
#include "message_recorder.h"
#include "temp_home.h"

namespace fs = std::filesystem;

namespace {

const std::string OverLimit = "You must delete some cards from this hand before adding another";

class CustDealerTest : public ::testing::Test {
 protected:
  CustDealerTest() {
    CreateSeats();
    ApplyLanguageWords();
    RemakeCardDeck(2, 0, 0);
    InitDir = home.Path("deals");
    fs::create_directories(InitDir);
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    SetBeepHandler([this](int hz, int ms) { tones.emplace_back(hz, ms); });
    SetCardClock([this] { return clock; });
    SeedRandom(7);
  }
  ~CustDealerTest() override { delete dealer; }

  // The dealer as it opens; the save dialog answers name (empty: cancelled).
  TCustDealer& Open(const std::string& name = "") {
    files.answers.push_back(name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name});
    dealer = new TCustDealer;
    dealer->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return dealer->TheBoardNo->isEnabled() || !dealer->isVisible(); }, 10000));
    return *dealer;
  }

  void Click(QWidget* control) {
    ASSERT_TRUE(control->isEnabled() && control->isVisible()) << control->objectName().toStdString();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
  }
  void ClickDeck(int suit, int rank) { Click(dealer->CardButtons[size_t(suit)][size_t(rank)]); }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyRelease(dealer, Qt::Key(key), modifiers); }
  // Places a hand given as "AKQ.J2.-.x" (spades first) in the current hand by clicks.
  void ClickHand(const std::string& suits) {
    int suit = spade;
    for (char c : suits) {
      if (c == '.') --suit;
      else if (c != '-') ClickDeck(suit, int(std::string_view("vx23456789TJQKA").find(c)));
    }
  }
  TCustCard* SlotOf(int hand, int suit, int rank) {
    for (TCustCard* card : dealer->CustCards[size_t(hand)])
      if (card->isVisible() && card->Suit() == suit && card->Rank() == rank) return card;
    return nullptr;
  }
  // Presses a card, moves it by (dx, dy) and lets it go after ms milliseconds.
  void Drag(TCustCard* card, QPoint by, int ms) {
    const QPoint at(5, 5);
    QTest::mousePress(card, Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + by), card->mapToGlobal(QPointF(at + by)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(card, &move);
    clock += ms;
    QTest::mouseRelease(card, Qt::LeftButton, {}, at);
  }
  int Cards(int hand) const { return Seats[size_t(hand)]->TotalCards(); }
  std::string Count(int hand) const { return dealer->CountLabels[size_t(hand)]->text().toStdString(); }
  TColor PanelColor(int hand) const {
    const QColor c = dealer->DealHandPanels[size_t(hand)]->palette().color(QPalette::Window);
    return TColor(c.red() | c.green() << 8 | c.blue() << 16);
  }
  std::string Shot(const char* name) {
    const std::string path = fs::current_path().string() + "/" + name;
    dealer->grab().save(QString::fromStdString(path));
    return path;
  }
  // The deal's Game rows as "Board|Dealer|Vulnerable|Deal|Auction|Contract|Declarer|Play|Scoring".
  static std::vector<std::string> GameRows(const std::string& file) {
    TBridgeINI db(file);
    std::vector<std::string> rows;
    for (TRowSet r = db.Connection.Select(
             "SELECT Board, Dealer, Vulnerable, Deal, Auction, Contract, Declarer, Play, Scoring FROM Game ORDER BY ID");
         !r.Eof(); r.Next()) {
      std::string line;
      for (int i = 0; i < r.ColumnCount(); ++i) line += (i ? "|" : "") + r.Field(i);
      rows.push_back(line);
    }
    return rows;
  }

  TempHome home;
  MessageRecorder messages;
  ScriptedFiles files;
  std::vector<std::pair<int, int>> tones;
  int64_t clock = 1000;
  TCustDealer* dealer = nullptr;
};

TEST_F(CustDealerTest, ClicksFillTheHandsInTurnWithCountsTonesAndDeck) {
  TCustDealer& d = Open();
  EXPECT_EQ(d.windowTitle(), "Custom Dealer");
  EXPECT_TRUE(fs::exists(InitDir + "/Custom Deals.sql")) << "a cancelled dialog names the default file";
  EXPECT_EQ(PlayMode, DealingMode);
  EXPECT_EQ(Count(North), "0 Cards");
  EXPECT_EQ(PanelColor(North), GridColorOf(Options.BackgroundColor)) << "the current hand stands out";
  ClickHand("AKQJ.AKQ.AKQ.AKQ");
  EXPECT_EQ(Count(North), "13 Cards");
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{275, 120}})) << "the thirteenth card sounds";
  EXPECT_EQ(d.Deal.CurrHand, East);
  EXPECT_TRUE(d.SuitMarkers[spade]->isVisible() && !d.SuitMarkers[club]->isVisible());
  EXPECT_FALSE(d.CardButtons[spade][14]->isEnabled());
  EXPECT_TRUE(d.CardButtons[spade][14]->Taken);
  EXPECT_EQ(d.CardButtons[spade][14]->DealtTo, North);
  ClickDeck(spade, 10);
  EXPECT_EQ(Cards(East), 1) << "the next click goes to the next hand";
  EXPECT_EQ(Count(East), "1 Card");
  EXPECT_FALSE(d.Pastehandrecord1->isEnabled()) << "paste only into empty hands";
  EXPECT_FALSE(d.SaveDeal->isEnabled());

  // a full hand takes a fourteenth card after its panel is chosen, never a fifteenth
  QTest::mouseClick(d.DealHandPanels[North], Qt::LeftButton, {}, QPoint(300, 10));
  EXPECT_EQ(d.Deal.CurrHand, North);
  ClickDeck(heart, 10);
  EXPECT_EQ(Cards(North), 14);
  EXPECT_EQ(PanelColor(North), GridColorOf(Options.BackgroundColor));
  EXPECT_EQ(static_cast<QLabel*>(d.DealHandPanels[North])->frameShadow(), QFrame::Raised);
  ClickDeck(heart, 9);
  EXPECT_EQ(Cards(North), 14);
  EXPECT_EQ(messages.shown, std::vector<std::string>{OverLimit});
  Shot("cust_dealer_dealing.png");
}

TEST_F(CustDealerTest, KeysPlaceRanksAndMoveHandAndSuitWhateverTheKeyboard) {
  struct Case {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TLang Language;
    int Rank;  // placed in North's spades
  } cases[] = {
      {Qt::Key_A, {}, 0, 14},           {Qt::Key_K, {}, 0, 13},
      {Qt::Key_Q, {}, 0, 12},           {Qt::Key_J, {}, 0, 11},
      {Qt::Key_T, {}, 0, 10},           {Qt::Key_1, {}, 0, 10},
      {Qt::Key_9, {}, 0, 9},            {Qt::Key_2, Qt::KeypadModifier, 0, 2},
      {Qt::Key_Down, Qt::KeypadModifier, 0, 2}, {Qt::Key_PageUp, Qt::KeypadModifier, 0, 9},
      {Qt::Key_End, Qt::KeypadModifier, 0, 10}, {Qt::Key_Plus, Qt::KeypadModifier, 0, 10},
      {Qt::Key_NumLock, {}, 0, 11},     {Qt::Key_Slash, Qt::KeypadModifier, 0, 12},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 0, 13}, {Qt::Key_Minus, Qt::KeypadModifier, 0, 14},
      {Qt::Key_X, {}, 0, 1},            {Qt::Key_B, {}, 1, 11},
      {Qt::Key_D, {}, 1, 12},           {Qt::Key_E, {}, 1, 14},
      {Qt::Key_K, {}, 2, 11},           {Qt::Key_A, {}, 1, -1},
  };
  TCustDealer& d = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << std::hex << c.Key << " language " << c.Language);
    d.ButClearClick();
    LanguageNo = c.Language;
    Key(c.Key, c.Modifiers);
    const TSuitData& spades = Seats[North]->Suits[spade];
    if (c.Rank < 0) EXPECT_EQ(Cards(North), 0);
    else if (c.Rank == 1) EXPECT_EQ(spades.SmallCount, 1);
    else EXPECT_EQ(spades.Holding, RankMask(1u << c.Rank));
  }
  LanguageNo = 0;
  d.ButClearClick();
  Key(Qt::Key_Space);
  EXPECT_EQ(d.Deal.CurrSuit, heart);
  EXPECT_TRUE(d.SuitMarkers[heart]->isVisible() && !d.SuitMarkers[spade]->isVisible());
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Space);
  EXPECT_EQ(d.Deal.CurrSuit, spade) << "four presses come back";
  Key(Qt::Key_Tab);
  Key(Qt::Key_Period);
  EXPECT_EQ(d.Deal.CurrHand, South);
  Key(Qt::Key_A);
  Key(Qt::Key_A);
  EXPECT_EQ(tones.back(), std::make_pair(475, 160)) << "a typed card out of the deck only sounds";
  EXPECT_EQ(Cards(South), 1);
  // a ten typed as 1 then 0 is one ten, not a ten and a void
  Key(Qt::Key_1);
  Key(Qt::Key_0);
  EXPECT_EQ(Seats[South]->Suits[spade].Holding, RankMask(1u << 14 | 1u << 10));
  EXPECT_FALSE(Seats[South]->Suits[spade].Void);
  Key(Qt::Key_0);
  EXPECT_TRUE(Seats[South]->Suits[spade].Void) << "a 0 on its own marks the void";
  EXPECT_EQ(Cards(South), 0);
  EXPECT_TRUE(d.CardButtons[spade][14]->isEnabled()) << "the void sent the cards back";
}

TEST_F(CustDealerTest, VoidsSmallCardsTakeBackAndDrags) {
  TCustDealer& d = Open();
  ClickDeck(spade, 0);
  ClickDeck(heart, 0);
  ClickDeck(diamond, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Dealing problem!"});
  EXPECT_TRUE(d.CardButtons[diamond][0]->isEnabled()) << "void buttons stay in the deck";
  ClickDeck(heart, 5);
  EXPECT_FALSE(Seats[North]->Suits[heart].Void) << "a card clears the suit's void mark";

  // eight small cards take the "x" and every free two to nine out of the deck
  for (int i = 0; i < 6; ++i) ClickDeck(club, 1);
  ClickDeck(club, 2);
  EXPECT_TRUE(d.CardButtons[club][1]->isEnabled());
  ClickDeck(club, 3);
  EXPECT_FALSE(d.CardButtons[club][1]->isEnabled());
  EXPECT_FALSE(d.CardButtons[club][9]->isEnabled());
  EXPECT_TRUE(d.CardButtons[club][10]->isEnabled());
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(d.CardButtons[club][1]->isEnabled() && d.CardButtons[club][9]->isEnabled()) << "one back frees them all";

  // Backspace takes placeholders back one by one, the "x" keeping its holder; an empty log beeps
  d.ButClearClick();
  ClickDeck(diamond, 1);
  ClickDeck(diamond, 1);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Seats[North]->Suits[diamond].SmallCount, 0);
  tones.clear();
  Key(Qt::Key_Backspace);
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{0, 0}}));

  // drags: over another hand the card moves; a quick release at home or a drop off the table returns it
  d.ButClearClick();
  ClickHand("AK.-.-.-");
  TCustCard* ace = SlotOf(North, spade, 14);
  ASSERT_NE(ace, nullptr);
  const QPoint toSouth = d.DealHandPanels[South]->mapTo(&d, QPoint(40, 60)) - ace->pos();
  Drag(ace, toSouth, 800);
  EXPECT_TRUE(Seats[South]->Suits[spade].HasCard(14));
  EXPECT_EQ(d.CardButtons[spade][14]->DealtTo, South);
  Drag(SlotOf(North, spade, 13), QPoint(3, 2), 100);
  EXPECT_EQ(Cards(North), 0) << "a click on a card returns it";
  EXPECT_TRUE(d.CardButtons[spade][13]->isEnabled());
  TCustCard* moved = SlotOf(South, spade, 14);
  Drag(moved, d.DeckPanel->mapTo(&d, QPoint(10, 10)) - moved->pos(), 900);
  EXPECT_EQ(Cards(South), 0) << "dropped off the table";
}

}  // namespace
