// The custom dealer's window driven as a user drives it: clicks on the deck and the hands, typed
// keys, drags, Finish Dealing, the bidding box with alerts and the lead, paste, and the deals saved.
#include "acquisition/cust_dealer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>

#include "acquisition/alert_form.h"
#include "acquisition/dealer_bidding_box.h"
#include "acquisition/dealer_board_data.h"
#include "acquisition/dealer_controls.h"
#include "acquisition/dealer_deck.h"
#include "acquisition/dealer_hands.h"
#include "core/hand_seats.h"
#include "core/calls.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/random.h"
#include "core/suit_marks.h"
#include "core/web_fetch.h"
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
#include "file_contents.h"
#include "unwritable.h"
#include "ink_contrast.h"
#include "corpus_folder.h"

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
    if (!dealer->ChooseFile()) return *dealer;
    dealer->show();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return dealer->PanelBottom->TheBoardNo->isEnabled() || !dealer->isVisible(); }, 10000));
    return *dealer;
  }

  // Clear, answering Yes when it asks (a deal being built), the question left out of the record.
  void ClearHands() {
    const size_t asked = messages.asked.size();
    messages.answers.push_front(true);
    dealer->ButClearClick();
    if (messages.asked.size() == asked) messages.answers.pop_front();
    else messages.asked.resize(asked);
  }
  void Click(QWidget* control) {
    ASSERT_TRUE(control->isEnabled() && control->isVisible()) << control->objectName().toStdString();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
  }
  void ClickDeck(int suit, int rank) { Click(dealer->DeckPanel->CardButtons[size_t(suit)][size_t(rank)]); }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(dealer, Qt::Key(key), modifiers); }
  // Places a hand given as "AKQ.J2.-.x" (spades first) in the current hand by clicks.
  void ClickHand(const std::string& suits) {
    int suit = spade;
    for (char c : suits) {
      if (c == '.') --suit;
      else if (c != '-') ClickDeck(suit, int(std::string_view("vx23456789TJQKA").find(c)));
    }
  }
  TCustCard* SlotOf(int hand, int suit, int rank) {
    for (TCustCard* card : dealer->PanelMiddle->CustCards[size_t(hand)])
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
  // The hands as placed, cards, placeholders and void marks.
  static std::string Hands() {
    std::string text;
    for (const auto& seat : Seats)
      for (const TSuitData& suit : seat->Suits)
        text += std::to_string(suit.Holding) + "x" + std::to_string(suit.SmallCount) + (suit.Void ? "v " : " ");
    return text;
  }
  // The width of the first card shown in a hand.
  static int CustomShownCardWidth(const TCustDealer& d) {
    for (const auto& hand : d.PanelMiddle->CustCards)
      for (const TCustCard* card : hand)
        if (card->isVisible()) return card->width();
    return CardDeck->CardWidth;
  }
  std::string Count(int hand) const { return dealer->PanelMiddle->CountLabels[size_t(hand)]->text().toStdString(); }
  TColor PanelColor(int hand) const {
    const QColor c = dealer->PanelMiddle->DealHandPanels[size_t(hand)]->palette().color(QPalette::Window);
    return TColor(c.red() | c.green() << 8 | c.blue() << 16);
  }
  std::string Shot(const char* name) {
    const std::string path = fs::current_path().string() + "/" + name;
    QApplication::processEvents();  // controls made while the window shows appear through the event loop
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
  EXPECT_TRUE(d.DeckPanel->SuitMarkers[spade]->isVisible() && !d.DeckPanel->SuitMarkers[club]->isVisible());
  EXPECT_FALSE(d.DeckPanel->CardButtons[spade][14]->isEnabled());
  EXPECT_TRUE(d.DeckPanel->CardButtons[spade][14]->Taken);
  EXPECT_EQ(d.DeckPanel->CardButtons[spade][14]->DealtTo, North);
  ClickDeck(spade, 10);
  EXPECT_EQ(Cards(East), 1) << "the next click goes to the next hand";
  EXPECT_EQ(Count(East), "1 Card");
  EXPECT_FALSE(d.Pastehandrecord1->isEnabled()) << "paste only into empty hands";
  EXPECT_FALSE(d.SaveDeal->isEnabled());

  // a full hand takes a fourteenth card after its panel is chosen, never a fifteenth
  QTest::mouseClick(d.PanelMiddle->DealHandPanels[North], Qt::LeftButton, {}, QPoint(300, 10));
  EXPECT_EQ(d.Deal.CurrHand, North);
  ClickDeck(heart, 10);
  EXPECT_EQ(Cards(North), 14);
  EXPECT_EQ(PanelColor(North), GridColorOf(Options.BackgroundColor));
  EXPECT_EQ(static_cast<QLabel*>(d.PanelMiddle->DealHandPanels[North])->frameShadow(), QFrame::Raised);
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
    const char* Text = nullptr;  // what the key types when Caps Lock changes it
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
      // Swedish: "k" the knave, "K" the king, as typed, Caps Lock counting
      {Qt::Key_K, {}, 4, 11},           {Qt::Key_K, Qt::ShiftModifier, 4, 13, "K"},
      {Qt::Key_K, {}, 4, 13, "K"},      {Qt::Key_K, Qt::ShiftModifier, 4, 11, "k"},
      {Qt::Key_I, {}, 0, -1, "\u0131"},  // the Turkish dotless i is no letter of the deck
  };
  TCustDealer& d = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << std::hex << c.Key << " language " << c.Language);
    ClearHands();
    LanguageNo = c.Language;
    if (c.Text) {
      QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, c.Text);
      QApplication::sendEvent(dealer, &press);
      QKeyEvent release(QEvent::KeyRelease, c.Key, c.Modifiers, c.Text);
      QApplication::sendEvent(dealer, &release);
    } else {
      Key(c.Key, c.Modifiers);
    }
    const TSuitData& spades = Seats[North]->Suits[spade];
    if (c.Rank < 0) EXPECT_EQ(Cards(North), 0);
    else if (c.Rank == 1) EXPECT_EQ(spades.SmallCount, 1);
    else EXPECT_EQ(spades.Holding, RankMask(1u << c.Rank));
  }
  LanguageNo = 0;
  ClearHands();
  Key(Qt::Key_Space);
  EXPECT_EQ(d.Deal.CurrSuit, heart);
  EXPECT_TRUE(d.DeckPanel->SuitMarkers[heart]->isVisible() && !d.DeckPanel->SuitMarkers[spade]->isVisible());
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
  EXPECT_TRUE(d.DeckPanel->CardButtons[spade][14]->isEnabled()) << "the void sent the cards back";
}

TEST_F(CustDealerTest, VoidsSmallCardsTakeBackAndDrags) {
  TCustDealer& d = Open();
  ClickDeck(spade, 0);
  ClickDeck(heart, 0);
  ClickDeck(diamond, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Dealing problem!"});
  EXPECT_TRUE(d.DeckPanel->CardButtons[diamond][0]->isEnabled()) << "void buttons stay in the deck";
  ClickDeck(heart, 5);
  EXPECT_FALSE(Seats[North]->Suits[heart].Void) << "a card clears the suit's void mark";

  // eight small cards take the "x" and every free two to nine out of the deck
  for (int i = 0; i < 6; ++i) ClickDeck(club, 1);
  ClickDeck(club, 2);
  EXPECT_TRUE(d.DeckPanel->CardButtons[club][1]->isEnabled());
  ClickDeck(club, 3);
  EXPECT_FALSE(d.DeckPanel->CardButtons[club][1]->isEnabled());
  EXPECT_FALSE(d.DeckPanel->CardButtons[club][9]->isEnabled());
  EXPECT_TRUE(d.DeckPanel->CardButtons[club][10]->isEnabled());
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(d.DeckPanel->CardButtons[club][1]->isEnabled() && d.DeckPanel->CardButtons[club][9]->isEnabled())
      << "one back frees them all";

  // Backspace takes placeholders back one by one, the "x" keeping its holder; an empty log beeps
  ClearHands();
  ClickDeck(diamond, 1);
  ClickDeck(diamond, 1);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Seats[North]->Suits[diamond].SmallCount, 0);
  tones.clear();
  Key(Qt::Key_Backspace);
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{0, 0}}));

  // drags: over another hand the card moves; a quick release at home or a drop off the table returns it
  ClearHands();
  ClickHand("AK.-.-.-");
  TCustCard* ace = SlotOf(North, spade, 14);
  ASSERT_NE(ace, nullptr);
  const QPoint toSouth = d.PanelMiddle->DealHandPanels[South]->mapTo(&d, QPoint(40, 60)) - ace->pos();
  Drag(ace, toSouth, 800);
  EXPECT_TRUE(Seats[South]->Suits[spade].HasCard(14));
  EXPECT_EQ(d.DeckPanel->CardButtons[spade][14]->DealtTo, South);
  Drag(SlotOf(North, spade, 13), QPoint(3, 2), 100);
  EXPECT_EQ(Cards(North), 0) << "a click on a card returns it";
  EXPECT_TRUE(d.DeckPanel->CardButtons[spade][13]->isEnabled());
  TCustCard* moved = SlotOf(South, spade, 14);
  Drag(moved, d.DeckPanel->mapTo(&d, QPoint(10, 10)) - moved->pos(), 900);
  EXPECT_EQ(Cards(South), 0) << "dropped off the table";
}


TEST_F(CustDealerTest, FinishDealingCompletesThePatternAndLeavesOnlyVoidsInTheDeck) {
  TCustDealer& d = Open();
  ClickHand("AKQ.xx.-.-");
  ClickDeck(diamond, 0);
  Key(Qt::Key_F3);
  for (int hand = North; hand <= West; ++hand) EXPECT_EQ(Cards(hand), 13);
  const TSeat& north = *Seats[North];
  EXPECT_EQ(north.Suits[spade].Holding & 0x7000, 0x7000) << "placed cards stay";
  EXPECT_EQ(north.Suits[heart].SmallCount, 0);
  EXPECT_EQ(north.Suits[diamond].Length, 0) << "the void stays empty";
  EXPECT_EQ(north.Suits[heart].Holding & ~RankMask(0x07FC), 0) << "placeholders became twos to tens";
  for (int suit = club; suit <= spade; ++suit)
    for (int rank = 0; rank <= 14; ++rank)
      EXPECT_EQ(d.DeckPanel->CardButtons[size_t(suit)][size_t(rank)]->isEnabled(), rank == VoidRank)
          << suit << " " << rank;
  EXPECT_FALSE(d.Pastehandrecord1->isEnabled());
  EXPECT_TRUE(d.SaveDeal->isEnabled() && d.AddBidBtn->isEnabled());
  EXPECT_FALSE(SlotOf(North, diamond, VoidRank)) << "void marks are no longer drawn";
  EXPECT_EQ(BridgeFile->DealRec.Deal.substr(0, 2), "N:");
  Shot("cust_dealer_after_f3.png");

  // a pattern no deal can keep is refused at once and the hands stay as placed
  ClearHands();
  messages.shown.clear();
  ClickHand("-.AKQJT98765432.-.-");
  for (int hand : {East, South, West}) {
    d.Deal.SetCurrHand(hand);
    ClickDeck(spade, VoidRank);
  }
  Key(Qt::Key_F3);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Use a less restrictive hand pattern"});
  EXPECT_EQ(Cards(North), 13);
  EXPECT_EQ(Cards(East), 0);
  EXPECT_TRUE(d.DeckPanel->CardButtons[spade][14]->isEnabled());
}

// Nothing built goes without a question or a way back: Clear and F2 ask while a deal is being
// built; the random fill, a paste and a void mark over typed cards are each one step of Backspace,
// the typed cards taken back one by one after it.
TEST_F(CustDealerTest, WhatWasBuiltIsAskedForOrTakenBack) {
  TCustDealer& d = Open();
  const auto typeCards = [&] {
    for (int key : {Qt::Key_A, Qt::Key_K, Qt::Key_Q, Qt::Key_J, Qt::Key_T, Qt::Key_9, Qt::Key_Space, Qt::Key_A,
                    Qt::Key_K, Qt::Key_Q})
      Key(key);
  };
  typeCards();
  const std::string typed = Hands();
  const std::string clearAsked = "The deal being built is not saved. Clear the hands?";
  for (const std::function<void()>& clear : std::vector<std::function<void()>>{[&] { Key(Qt::Key_F2); },
                                                                               [&] { Click(d.ButClear); }}) {
    messages.asked.clear();
    messages.answers = {false};
    clear();
    EXPECT_EQ(messages.asked, std::vector<std::string>{clearAsked});
    EXPECT_EQ(Hands(), typed) << "No keeps the hands";
  }
  messages.answers = {true};
  Key(Qt::Key_F2);
  EXPECT_EQ(Cards(North), 0);

  // the fill, then the typed cards, one step each
  typeCards();
  Key(Qt::Key_F3);
  for (int hand = North; hand <= West; ++hand) ASSERT_EQ(Cards(hand), 13);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Hands(), typed) << "one step back undoes the fill";
  EXPECT_FALSE(d.DeckPanel->CardButtons[spade][14]->isEnabled());
  EXPECT_TRUE(d.DeckPanel->CardButtons[spade][2]->isEnabled() && d.DeckPanel->CardButtons[club][14]->isEnabled());
  EXPECT_FALSE(d.SaveDeal->isEnabled());
  Key(Qt::Key_Backspace);
  EXPECT_FALSE(Seats[North]->Suits[heart].HasCard(12)) << "then the last card typed";
  EXPECT_EQ(Cards(North), 8);
  Key(Qt::Key_Q);

  // a void mark over typed cards gives them back in one step
  d.Deal.NewSuitActive(heart);
  Key(Qt::Key_0);
  EXPECT_TRUE(Seats[North]->Suits[heart].Void);
  EXPECT_EQ(Cards(North), 6);
  const TCustCard* nine = SlotOf(North, spade, 9);
  const TCustCard* voidMark = SlotOf(North, heart, VoidRank);
  ASSERT_TRUE(nine && voidMark);
  EXPECT_GE(voidMark->x(), nine->x() + nine->width()) << "the void mark covers no card's face";
  Shot("cust_dealer_void_mark.png");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Hands(), typed);
  EXPECT_FALSE(d.DeckPanel->CardButtons[heart][13]->isEnabled());

  // a paste over the hands, and the hands before it back
  ClearHands();
  const std::string empty = Hands();
  QGuiApplication::clipboard()->setText("N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 65432.876.876.87 .5432.5432.65432");
  Click(d.Pastehandrecord1);
  ASSERT_EQ(Cards(West), 13);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Hands(), empty);
  EXPECT_TRUE(d.Pastehandrecord1->isEnabled()) << "the paste can be made again";
  EXPECT_TRUE(d.DeckPanel->CardButtons[spade][14]->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CustDealerTest, AuctionWithAlertsThenTheLeadOfTheLeftHandOpponent) {
  TCustDealer& d = Open();
  Key(Qt::Key_F3);
  Click(d.AddBidBtn);
  EXPECT_EQ(PlayMode, BiddingMode);
  EXPECT_TRUE(d.BiddingPanel->isVisible() && !d.DeckPanel->isVisible());
  EXPECT_FALSE(d.BiddingPanel->TakeBackBtn->isEnabled()) << "nothing to take back yet";
  EXPECT_EQ(d.BiddingPanel->BidReview->Cells(0, 1), " ---") << "North deals board 1: West's cell is empty";
  Click(d.BiddingPanel->BidButtons[heart][1]);
  Click(d.BiddingPanel->DblBtn);
  EXPECT_FALSE(d.BiddingPanel->DblBtn->isEnabled());
  EXPECT_TRUE(d.BiddingPanel->RdblBtn->isEnabled()) << "the side of the bid may redouble";
  Click(d.BiddingPanel->BidButtons[NT][1]);
  EXPECT_FALSE(d.BiddingPanel->BidButtons[club][1]->isVisible());
  EXPECT_TRUE(d.BiddingPanel->BidButtons[club][2]->isVisible());
  Click(d.BiddingPanel->BidButtons[club][2]);
  Click(d.BiddingPanel->AlertBtn);
  ASSERT_TRUE(AlertForm && AlertForm->isVisible());
  AlertForm->AlertBox->Editor()->setText("Stayman");
  Click(d.BiddingPanel->AlertBtn);
  EXPECT_EQ(d.BidList.back(), "2C(1)(2)");
  EXPECT_EQ(d.BiddingPanel->BidReview->Cells(0, 2), "2!C(1)(2)") << "West's call opens the second row";
  AlertForm->AlertBox->Editor()->setText("asks for majors");
  Shot("cust_dealer_bidding_alerts.png");
  Key(Qt::Key_A);
  EXPECT_EQ(d.BidList.size(), 4u) << "while bidding a letter places nothing";
  Key(Qt::Key_Backspace);
  EXPECT_EQ(d.BidList.back(), "1NT");
  EXPECT_TRUE(d.Alerts.empty());
  EXPECT_FALSE(AlertForm->isVisible()) << "the last alert gone, its window goes";
  Click(d.BiddingPanel->BidButtons[club][2]);
  Click(d.BiddingPanel->AlertBtn);
  AlertForm->AlertBox->Editor()->setText("Stayman");
  for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
  // 1H X 1NT 2C(1) by North, East, South, West: West declares, North leads
  ASSERT_EQ(PlayMode, LeadMode);
  EXPECT_EQ(d.PanelMiddle->LeadSeat, North);
  EXPECT_TRUE(d.SaveDeal->isEnabled());
  EXPECT_EQ(PanelColor(North), 0x00FFFFu) << "the leader's panel is yellow";
  EXPECT_FALSE(d.PanelMiddle->CustCards[East][0]->isEnabled()) << "only the leader's cards answer";
  // a changed scoring keeps the auction
  d.PanelBottom->ScoringGroup->Item(1)->click();
  EXPECT_EQ(d.BidList.size(), 7u);
  TCustCard* lead = nullptr;
  for (TCustCard* card : d.PanelMiddle->CustCards[North])
    if (card->isVisible() && card->Rank() >= 11) lead = card;
  ASSERT_NE(lead, nullptr);
  QTest::mouseClick(lead, Qt::LeftButton, {}, QPoint(5, 5));
  const std::string card = std::string(1, "CDHS"[lead->Suit()]) + std::string(1, "vx23456789TJQKA"[lead->Rank()]);
  EXPECT_EQ(BridgeFile->DealRec.Play, "N," + card);
  EXPECT_EQ(d.BiddingPanel->LeadLabel->Caption(), "!" + card);
  EXPECT_TRUE(d.BiddingPanel->ThenSave->isVisible());
  Shot("cust_dealer_lead.png");

  // changing the dealer clears the auction, which then starts in the new dealer's column
  Click(d.BiddingPanel->RedoBidding);
  EXPECT_EQ(PlayMode, BiddingMode);
  EXPECT_EQ(d.BidList.size(), 6u) << "redo takes the closing pass back";
  messages.answers = {true};
  d.PanelBottom->DealerGroup->Item(West)->click();
  ASSERT_FALSE(messages.asked.empty());
  EXPECT_EQ(messages.asked.back(), "The calls entered belong to the board as it was. Clear the auction?");
  EXPECT_TRUE(d.BidList.empty());
  Click(d.BiddingPanel->PassBtn);
  EXPECT_EQ(d.BiddingPanel->BidReview->Cells(0, 1), AuctionCellText("Pass", false));
}

TEST_F(CustDealerTest, ThreeDealsSavedInARowReadBackWithAuctionsNotesAndLeads) {
  const std::string file = InitDir + "/mine.sql";
  TCustDealer& d = Open(file);
  EXPECT_FALSE(d.OKBtn->isEnabled());
  for (int deal = 0; deal < 3; ++deal) {
    Key(Qt::Key_F3);
    Click(d.AddBidBtn);
    Click(d.BiddingPanel->BidButtons[spade][1 + deal]);
    Click(d.BiddingPanel->AlertBtn);
    AlertForm->AlertBox->Editor()->setText("note " + QString::number(deal));
    for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
    for (TCustCard* card : d.PanelMiddle->CustCards[size_t(d.PanelMiddle->LeadSeat)])
      if (card->isVisible()) {
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
        break;
      }
    Click(d.SaveDeal);
    EXPECT_TRUE(d.OKBtn->isEnabled());
    EXPECT_FALSE(d.SaveDeal->isEnabled());
    EXPECT_EQ(PlayMode, DealingMode);
    ClearHands();
  }
  EXPECT_EQ(d.PanelBottom->TheBoardNo->text(), "4");
  // an incomplete deal is refused and writes nothing
  ClickHand("x.-.-.-");
  Key(Qt::Key_F3);
  Seats[North]->Suits[spade].SmallCount = 1;  // a placeholder left, as a paste can leave one
  d.SaveDealClick();
  EXPECT_EQ(messages.shown.back(), "Invalid deal - file not saved.");
  // the deal half built: OK asks as Esc and Cancel do, and No keeps the dealer open
  Click(d.OKBtn);
  EXPECT_EQ(messages.asked, std::vector<std::string>{"The deal being built is not saved. Close the dealer?"});
  EXPECT_TRUE(d.isVisible());
  messages.answers = {true};
  Click(d.OKBtn);
  EXPECT_EQ(d.result(), 1);
  ASSERT_TRUE(BridgeFile);
  EXPECT_EQ(BridgeFile->FileName, file);
  BridgeFile.reset();
  const std::vector<std::string> rows = GameRows(file);
  ASSERT_EQ(rows.size(), 3u);
  TBridgeINI db(file);
  for (int deal = 0; deal < 3; ++deal) {
    SCOPED_TRACE(rows[size_t(deal)]);
    const std::string level = std::to_string(1 + deal);
    const std::string board = std::to_string(1 + deal);
    const char* dealer[] = {"N", "E", "S"};
    EXPECT_TRUE(rows[size_t(deal)].starts_with(board + "|" + dealer[deal] + "|"));
    EXPECT_NE(rows[size_t(deal)].find("|" + std::string(dealer[deal]) + "," + level + "S=1=,Pass,Pass,Pass|" + level + "S|" +
                                      dealer[deal] + "|"),
              std::string::npos);
    EXPECT_NE(rows[size_t(deal)].find("|IMP"), std::string::npos);
    EXPECT_EQ(db.GetDataValue(std::to_string(1 + deal), "Note1", ""), "note " + std::to_string(deal));
  }
  EXPECT_FALSE(db.TableExists("Player")) << "the main window builds the statistics anew";
}

// A board's calls stay with the seats that made them: a new board number, dealer or vulnerability in
// the middle of an auction asks first, No keeping the board and the calls, Yes clearing the calls
// for the board chosen; a choice that changes nothing, or one before any call, asks nothing. Each
// deal is then saved, and its row holds the calls by the seats that made them.
// Every control that leaves the auction without its ground (the board number up or down, another
// dealer or vulnerability, a swap of two hands, Add Bidding) asks once calls are entered, while
// bidding and in the lead choice: No keeps the board, the hands, the calls and the lead; Yes clears
// the calls and the lead, and the change is made. Before any call nothing is asked. Save Deal waits
// for a complete auction all the while, and every deal saved reads back whole.
TEST_F(CustDealerTest, AnAuctionStaysWithItsHandsAndItsBoard) {
  const std::string file = InitDir + "/seats.sql";
  TCustDealer& d = Open(file);
  QCoreApplication::processEvents();  // the lists' buttons, made as the window showed, show now
  TDealerBoardData& board = *d.PanelBottom;
  const std::string boardQuestion = "The calls entered belong to the board as it was. Clear the auction?";
  const std::string handsQuestion = "The calls entered belong to the hands as they were. Clear the auction?";
  const std::string anewQuestion = "Add Bidding starts the auction anew. Clear the calls entered?";
  const struct {
    const char* Name;
    std::function<QWidget*()> Control;
    const std::string* Question;  // none: the control changes nothing under an auction
    bool Swaps;                   // South's and West's hands, the lists' first choice
  } controls[] = {
      {"board up", [&] { return board.BoardUp; }, &boardQuestion, false},
      {"board down", [&] { return board.BoardDown; }, &boardQuestion, false},
      {"dealer", [&] { return board.DealerGroup->Item((board.DealerGroup->ItemIndex() + 1) % 4); }, &boardQuestion,
       false},
      {"vulnerability", [&] { return board.VulGroup->Item((board.VulGroup->ItemIndex() + 3) % 4); }, &boardQuestion,
       false},
      {"swap", [&] { return board.SwapBtn; }, &handsQuestion, true},
      {"Add Bidding", [&] { return d.AddBidBtn; }, &anewQuestion, false},
      {"the dealer already chosen", [&] { return board.DealerGroup->Item(board.DealerGroup->ItemIndex()); }, nullptr,
       false},
      {"Finish Dealing", [&] { return d.ButFinishDealing; }, nullptr, false},
  };
  enum TStage { NoCall, Calls, LeadChosen };
  const auto clickLead = [&] {
    const int leader = d.PanelMiddle->LeadSeat;
    for (TCustCard* card : d.PanelMiddle->CustCards[size_t(leader)])
      if (card->isVisible()) {
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
        return OpeningLeadText(THand(leader), card->Suit(), card->Rank());
      }
    return std::string();
  };
  const auto seatLetter = [&](int offset) { return SeatLetterConst[size_t((board.DealerGroup->ItemIndex() + offset) % 4)]; };
  std::vector<std::string> expected;  // the rows as saved
  for (const auto& c : controls)
    for (const TStage stage : {NoCall, Calls, LeadChosen})
      for (const bool answer : {false, true}) {
        if ((stage == NoCall || !c.Question) && answer) continue;  // nothing is asked
        SCOPED_TRACE(std::string(c.Name) + (stage == NoCall ? " before any call" : stage == Calls ? " while bidding" : " in the lead choice") +
                     (answer ? ", yes" : ", no"));
        ClearHands();
        Key(Qt::Key_F3);
        Click(d.AddBidBtn);
        if (stage != NoCall) {
          Click(d.BiddingPanel->PassBtn);
          Click(d.BiddingPanel->BidButtons[club][1]);
          Click(d.BiddingPanel->PassBtn);
          Click(d.BiddingPanel->BidButtons[heart][1]);
        }
        std::string lead;
        if (stage == LeadChosen) {
          for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
          ASSERT_EQ(PlayMode, LeadMode);
          lead = clickLead();
        }
        const int leader = d.PanelMiddle->LeadSeat;
        const std::vector<std::string> calls = d.BidList;
        const std::string boardNo = board.TheBoardNo->text().toStdString(), hands = Hands();
        const int dealer = board.DealerGroup->ItemIndex(), vul = board.VulGroup->ItemIndex();
        std::swap(Seats[South]->Suits, Seats[West]->Suits);
        const std::string swapped = Hands();
        std::swap(Seats[South]->Suits, Seats[West]->Suits);
        messages.asked.clear();
        messages.answers = {answer};
        Click(c.Control());
        const bool asks = c.Question && stage != NoCall, changed = c.Question && (!asks || answer);
        EXPECT_EQ(messages.asked, asks ? std::vector<std::string>{*c.Question} : std::vector<std::string>{});
        messages.answers.clear();
        if (!changed) {
          EXPECT_EQ(board.TheBoardNo->text().toStdString(), boardNo);
          EXPECT_EQ(board.DealerGroup->ItemIndex(), dealer);
          EXPECT_EQ(board.VulGroup->ItemIndex(), vul);
        }
        EXPECT_EQ(Hands(), changed && c.Swaps ? swapped : hands);
        EXPECT_EQ(d.BidList, changed ? std::vector<std::string>{} : calls);
        const bool leading = !changed && stage == LeadChosen;
        EXPECT_EQ(PlayMode, leading ? LeadMode : BiddingMode);
        EXPECT_EQ(BridgeFile->DealRec.Play, leading ? lead : "");
        EXPECT_EQ(d.BiddingPanel->LeadPanel->isVisible(), leading);
        EXPECT_TRUE(d.BiddingPanel->isVisible() && !d.DeckPanel->isVisible());
        EXPECT_EQ(d.BiddingPanel->BidPad->isEnabled(), !leading);
        if (stage == LeadChosen) { EXPECT_EQ(PanelColor(leader) == 0x00FFFF, leading) << "the leader's panel is yellow"; }
        EXPECT_EQ(d.SaveDeal->isEnabled(), leading) << "Save Deal waits for the auction's end";
        EXPECT_TRUE(d.AddBidBtn->isEnabled());
        // the review starts in the dealer's column, West's being the first
        const int column = (board.DealerGroup->ItemIndex() + 1) % 4;
        EXPECT_EQ(d.BiddingPanel->BidReview->Cells(column, 1),
                  d.BidList.empty() ? " " : AuctionCellText(d.BidList[0], false));
        std::string auction = seatLetter(0);
        if (d.BidList.empty()) {
          Click(d.BiddingPanel->BidButtons[club][1]);
          auction += ",1C,Pass,Pass,Pass|1C|" + seatLetter(0);
        } else {
          auction += ",Pass,1C,Pass,1H,Pass,Pass,Pass|1H|" + seatLetter(3);
        }
        if (PlayMode != LeadMode) {
          for (int i = 0; i < 2; ++i) Click(d.BiddingPanel->PassBtn);
          EXPECT_FALSE(d.SaveDeal->isEnabled());
          Click(d.BiddingPanel->PassBtn);
          ASSERT_EQ(PlayMode, LeadMode);
          lead = clickLead();
        }
        DealHoldings holdings{};
        for (int seat = North; seat <= West; ++seat)
          for (int suit = club; suit <= spade; ++suit) holdings[size_t(seat)][size_t(suit)] = Seats[seat]->Suits[suit].Holding;
        expected.push_back(board.TheBoardNo->text().toStdString() + "|" + seatLetter(0) + "|" +
                           VulNameConst[size_t(board.VulGroup->ItemIndex())] + "|" +
                           DealToPbn(THand(board.DealerGroup->ItemIndex()), holdings) + "|" + auction + "|" + lead + "|IMP");
        Click(d.SaveDeal);
        EXPECT_FALSE(d.SaveDeal->isEnabled() || d.AddBidBtn->isEnabled()) << "a deal is saved once";
        if (HasFailure()) return;
      }
  EXPECT_TRUE(messages.shown.empty());
  messages.answers = {true};
  Click(d.OKBtn);
  BridgeFile.reset();
  EXPECT_EQ(GameRows(file), expected);
}

// A long set goes on past 96: 120 deals saved in a row are boards 1 to 120, each with the dealer and
// vulnerability of its number; the deal saved at the highest number fills the set, which one
// message says.
TEST_F(CustDealerTest, ALongSetIsNumberedOnPastNinetySix) {
  const std::string file = InitDir + "/long.sql";
  TCustDealer& d = Open(file);
  for (int deal = 1; deal <= 120; ++deal) {
    Key(Qt::Key_F2);
    Key(Qt::Key_F3);
    ASSERT_TRUE(d.SaveDeal->isEnabled()) << deal;
    Click(d.SaveDeal);
    if (deal > 1) continue;
    // the deal saved as it stands is not dealt again, nor offered for saving twice
    const std::string saved = Hands();
    tones.clear();
    Key(Qt::Key_F3);
    EXPECT_FALSE(tones.empty());
    EXPECT_EQ(Hands(), saved);
    EXPECT_FALSE(d.SaveDeal->isEnabled() || d.AddBidBtn->isEnabled());
  }
  EXPECT_TRUE(messages.shown.empty());
  d.PanelBottom->BoardNo = HighestBoardNo - 3;  // one step up: 997
  d.PanelBottom->SetHandNoClick(true);
  for (int deal = 1; deal <= 3; ++deal) {
    Key(Qt::Key_F2);
    Key(Qt::Key_F3);
    Click(d.SaveDeal);
  }
  EXPECT_EQ(messages.shown,
            std::vector<std::string>(1, "The set is full: the next deal keeps the highest board number unless you choose "
                                        "another: " + std::to_string(HighestBoardNo)));
  Click(d.OKBtn);
  BridgeFile.reset();
  const std::vector<std::string> rows = GameRows(file);
  ASSERT_EQ(rows.size(), 123u);
  for (int board = 1; board <= 123; ++board) {
    const int number = board <= 120 ? board : HighestBoardNo - 2 + board - 121;
    TVul vul;
    THand dealer;
    BoardDealerVul(number, vul, dealer);
    EXPECT_TRUE(rows[size_t(board - 1)].starts_with(std::to_string(number) + "|" + SeatLetterConst[dealer] + "|" +
                                                    VulNameConst[size_t(vul)] + "|"))
        << rows[size_t(board - 1)];
  }
}

TEST_F(CustDealerTest, ClosingWithoutADealLeavesNoNewFileAndTheUsersFileAsItWas) {
  // a new database with no deal is deleted on closing
  TCustDealer& d = Open(InitDir + "/empty.sql");
  EXPECT_TRUE(fs::exists(InitDir + "/empty.sql"));
  Key(Qt::Key_Escape);
  EXPECT_EQ(d.result(), 11);
  EXPECT_FALSE(fs::exists(InitDir + "/empty.sql"));
  EXPECT_FALSE(BridgeFile);
  delete dealer;
  dealer = nullptr;

  // the user's open file, kept on No, is never deleted nor changed; the deals go to a new one
  const std::string corpus = std::string(VORTANIX_TESTDATA) + "/pbn/collection/Cap98bu1.pbn";
  if (!fs::exists(corpus)) GTEST_SKIP() << CorpusMissing(corpus);
  const std::string mine = home.Write("deals/mine.pbn", TempHome::Read(corpus));
  BridgeFile = std::make_unique<TBridgeINI>(mine);
  ASSERT_TRUE(BridgeFile->IsOpen());
  const std::string sql = BridgeFile->FileName;
  BridgeFile->Connection.Commit();
  const std::string before = TempHome::Read(sql);
  messages.answers = {false};
  files.answers.push_back({sql});  // the open file named in the dialog is not replaced
  Open(InitDir + "/other.sql");
  EXPECT_EQ(messages.asked.front(), "Add custom deals to\r\n" + sql);
  Click(dealer->CancelBtn);
  EXPECT_EQ(dealer->result(), 2);
  EXPECT_FALSE(fs::exists(InitDir + "/other.sql"));
  EXPECT_EQ(TempHome::Read(sql), before);

  // Yes, then Cancel without a deal saved: the file as it was, byte for byte, and the fixed player too
  BridgeFile = std::make_unique<TBridgeINI>(sql);
  const std::string fixedPlayer = FixedPlayerName;
  delete dealer;
  dealer = nullptr;
  messages.answers = {true};
  Open();
  Click(dealer->CancelBtn);
  EXPECT_EQ(dealer->result(), 2);
  EXPECT_EQ(FixedPlayerName, fixedPlayer);
  BridgeFile.reset();
  EXPECT_TRUE(TempHome::Read(sql) == before) << "the user's file changed";

  // added to the open file after Yes: the deal follows the file's own
  BridgeFile = std::make_unique<TBridgeINI>(sql);
  const int rowsBefore = int(GameRows(sql).size());
  delete dealer;
  dealer = nullptr;
  messages.answers = {true};
  Open();
  Key(Qt::Key_F3);
  Click(dealer->SaveDeal);
  EXPECT_EQ(FixedPlayerName, "South") << "a saved deal makes South the fixed player";
  Click(dealer->OKBtn);
  BridgeFile.reset();
  EXPECT_EQ(int(GameRows(sql).size()), rowsBefore + 1);
}

// Each key is decided on its press with the modifiers of its press: a release does nothing, nor
// does a key that was already down when the dealer got it.
TEST_F(CustDealerTest, KeysActOnTheirPressOnly) {
  TCustDealer& d = Open();
  QTest::keyRelease(&d, Qt::Key_Escape);
  QTest::keyRelease(&d, Qt::Key_A);
  EXPECT_TRUE(d.isVisible()) << "the release of an Esc pressed in a message closes nothing";
  EXPECT_EQ(Cards(North), 0);
  // Esc pressed while another window had the keys, held on into the dealer
  QWidget other;
  other.show();
  QTest::keyPress(&other, Qt::Key_Escape);
  QTest::keyPress(&d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible()) << "a key already down does nothing";
  QTest::keyRelease(&d, Qt::Key_Escape);
  // Shift let go before the 8: the key marked 8 is the eight with Shift too, as the digit row is on
  // every layout; Ctrl let go before the "=": a zoom, no ten
  QTest::keyPress(&d, Qt::Key_Asterisk, Qt::ShiftModifier);
  QTest::keyRelease(&d, Qt::Key_8);
  EXPECT_EQ(Cards(North), 1);
  Options.Zooming = true;
  const int zoom = Options.ZoomMain;
  QTest::keyPress(&d, Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyRelease(&d, Qt::Key_Equal);
  EXPECT_EQ(Cards(North), 1);
  EXPECT_EQ(Options.ZoomMain, zoom + 10);
  EXPECT_EQ(d.AppliedZoom(), zoom + 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return CustomShownCardWidth(d) == CardDeck->CardWidth; }, 5000))
      << "the hands' cards follow the zoom";
  Key(Qt::Key_9);
  EXPECT_EQ(Cards(North), 2);

  // A key held: the window system repeats its press, marked as a repeat or not (the X server sends
  // each repeat as a release and a press of one instant, which Qt marks only when it has read both
  // by then). One card or step a hold; the key held again is a key of its own.
  for (const int key : {Qt::Key_X, Qt::Key_0, Qt::Key_Tab}) {
    SCOPED_TRACE(key);
    ClearHands();
    const auto send = [&](QEvent::Type type, quint64 time, bool marked) {
      QKeyEvent event(type, key, {}, key == Qt::Key_Tab ? QString("\t") : QString(QChar(key)).toLower(), marked);
      event.setTimestamp(time);
      QApplication::sendEvent(&d, &event);
    };
    const auto hold = [&](quint64 from) {  // past the repeat delay, for three repeats
      send(QEvent::KeyPress, from, false);
      for (const quint64 time : {from + 500, from + 540, from + 580}) {
        send(QEvent::KeyRelease, time, time == from + 540);
        send(QEvent::KeyPress, time, time == from + 540);
      }
      send(QEvent::KeyRelease, from + 600, false);
    };
    const TSuitData& spades = Seats[North]->Suits[spade];
    for (const int holds : {1, 2}) {
      hold(5000 * holds);
      if (key == Qt::Key_X) { EXPECT_EQ(spades.SmallCount, holds); }
      if (key == Qt::Key_0) { EXPECT_TRUE(spades.Void && Cards(North) == 0 && Seats[East]->TotalCards() == 0); }
      if (key == Qt::Key_Tab) { EXPECT_EQ(d.Deal.CurrHand, holds); }
    }
  }
  ClearHands();
  Key(Qt::Key_9);

  // closing with cards placed asks first; No keeps the deal
  for (auto close : {std::function<void()>([&] { Key(Qt::Key_Escape); }), std::function<void()>([&] { Click(d.CancelBtn); }),
                     std::function<void()>([&] { d.close(); })}) {
    messages.asked.clear();
    close();
    EXPECT_EQ(messages.asked, std::vector<std::string>{"The deal being built is not saved. Close the dealer?"});
    EXPECT_TRUE(d.isVisible());
  }
  messages.answers = {true};
  Key(Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), 11);
}

// A change of the hands while the lead is chosen takes the lead back, and a lead the leader does not
// hold is never saved.
TEST_F(CustDealerTest, ChangedHandsTakeBackTheLead) {
  const std::string file = InitDir + "/lead.sql";
  TCustDealer& d = Open(file);
  QGuiApplication::clipboard()->setText("N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 65432.876.876.87 .5432.5432.65432");
  Click(d.Pastehandrecord1);
  Click(d.AddBidBtn);
  Click(d.BiddingPanel->BidButtons[spade][1]);
  for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
  ASSERT_EQ(PlayMode, LeadMode);
  ASSERT_EQ(d.PanelMiddle->LeadSeat, East);
  TCustCard* lead = nullptr;
  for (TCustCard* card : d.PanelMiddle->CustCards[East])
    if (card->isVisible()) lead = card;
  QTest::mouseClick(lead, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_FALSE(BridgeFile->DealRec.Play.empty());
  messages.answers = {true};
  Click(d.PanelBottom->SwapBtn);  // South's cards and West's change places, the auction cleared
  EXPECT_EQ(messages.asked, std::vector<std::string>{"The calls entered belong to the hands as they were. Clear the auction?"});
  messages.asked.clear();
  EXPECT_TRUE(BridgeFile->DealRec.Play.empty());
  EXPECT_EQ(d.BiddingPanel->LeadLabel->Caption(), "");
  EXPECT_FALSE(d.BiddingPanel->ThenSave->isVisible());
  Click(d.BiddingPanel->BidButtons[spade][1]);
  for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
  Click(d.SaveDeal);

  // Clear during the lead choice goes back to dealing
  Key(Qt::Key_F2);
  Key(Qt::Key_F3);
  Click(d.AddBidBtn);
  Click(d.BiddingPanel->BidButtons[heart][2]);
  for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
  ASSERT_EQ(PlayMode, LeadMode);
  messages.answers = {true};
  Key(Qt::Key_F2);
  EXPECT_EQ(messages.asked, std::vector<std::string>{"The deal being built is not saved. Clear the hands?"});
  EXPECT_EQ(PlayMode, DealingMode);
  EXPECT_FALSE(d.BiddingPanel->LeadPanel->isVisible());
  EXPECT_TRUE(d.DeckPanel->isVisible());
  EXPECT_EQ(Cards(North), 0);
  Click(d.OKBtn);
  BridgeFile.reset();
  const std::vector<std::string> rows = GameRows(file);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("|N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 .5432.5432.65432 65432.876.876.87|N,1S,Pass,Pass,Pass|1S|N||IMP"),
            std::string::npos)
      << rows[0];
}

// Four passes end the auction with no declarer: no lead is asked for, and none is saved, not even
// the one the main window's deal brought.
TEST_F(CustDealerTest, APassedOutDealHasNoDeclarerAndNoLead) {
  const std::string file = InitDir + "/passed.sql";
  TCustDealer& d = Open(file);
  Key(Qt::Key_F3);
  Click(d.AddBidBtn);
  for (int i = 0; i < 4; ++i) Click(d.BiddingPanel->PassBtn);
  EXPECT_EQ(PlayMode, BiddingMode);
  EXPECT_FALSE(d.BiddingPanel->LeadPanel->isVisible());
  EXPECT_FALSE(d.BiddingPanel->BidPad->isEnabled());
  EXPECT_TRUE(d.SaveDeal->isEnabled());
  for (int hand = North; hand <= West; ++hand) EXPECT_FALSE(d.PanelMiddle->CustCards[size_t(hand)][0]->isEnabled());
  Shot("cust_dealer_passed_out.png");
  // the greyed bid buttons are grey throughout: the no-trump word as its digit
  const auto navyInk = [&](int level) {
    TPanelButton* bid = d.BiddingPanel->BidButtons[NT][size_t(level)];
    const QImage button = bid->grab().toImage();
    const int bevel = bid->BevelWidth() + 5;  // the face, inside its bevel
    int navy = 0;
    for (int y = bevel; y < button.height() - bevel; ++y)
      for (int x = bevel; x < button.width() - bevel; ++x) {
        const QColor c = button.pixelColor(x, y);
        navy += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
      }
    return navy;
  };
  for (int level = 1; level <= 7; ++level) EXPECT_EQ(navyInk(level), 0) << level << "NT";
  Key(Qt::Key_Backspace);  // the last pass taken back: the auction goes on
  EXPECT_TRUE(d.BiddingPanel->BidPad->isEnabled());
  EXPECT_GT(navyInk(1), 0) << "a bid button that can be clicked keeps the no-trump word's colour";
  EXPECT_FALSE(d.SaveDeal->isEnabled());
  Click(d.BiddingPanel->PassBtn);
  BridgeFile->DealRec.Play = "E,SK";
  Click(d.SaveDeal);
  Click(d.OKBtn);
  BridgeFile.reset();
  const std::vector<std::string> rows = GameRows(file);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("|N,Pass,Pass,Pass,Pass|Pass|||IMP"), std::string::npos) << rows[0];
}

// A key does what its button does, only when the button does it: with the button disabled or out
// of sight the key only beeps and changes nothing.
TEST_F(CustDealerTest, KeysDoWhatTheirButtonsDoWhenTheyDoIt) {
  const std::string deal = "N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 65432.876.876.87 .5432.5432.65432";
  TCustDealer& d = Open();
  QGuiApplication::clipboard()->setText(QString::fromStdString(deal));
  struct Case {
    const char* Name;
    std::function<void()> Before;
    int Key;
  } cases[] = {
      {"V over a placed card", [&] { ClickDeck(heart, 5); }, Qt::Key_V},
      {"V over a finished deal", [&] { Key(Qt::Key_F3); }, Qt::Key_V},
      {"a void while the lead is chosen", [&] {
         Key(Qt::Key_F3);
         Click(d.AddBidBtn);
         Click(d.BiddingPanel->BidButtons[club][1]);
         for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
       }, Qt::Key_0},
      {"a take-back while the lead is chosen", [] {}, Qt::Key_Backspace},
      {"V while the lead is chosen", [] {}, Qt::Key_V},
      {"a take-back of a call with none made", [&] {
         Click(d.BiddingPanel->RedoBidding);
         d.ClearBidding();
       }, Qt::Key_Backspace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Before();
    const std::string before = Hands();
    const std::vector<std::string> bids = d.BidList;
    tones.clear();
    Key(c.Key);
    EXPECT_EQ(Hands(), before);
    EXPECT_EQ(d.BidList, bids);
    EXPECT_FALSE(tones.empty()) << "a key that cannot act beeps";
  }
  EXPECT_TRUE(messages.asked.empty() && messages.shown.empty());
  messages.answers = {true};
  Click(d.ButClear);
  Key(Qt::Key_V);  // with the button there, V pastes
  EXPECT_EQ(BridgeFile->DealRec.Deal, deal);
  EXPECT_EQ(Cards(West), 13);
}

// A deal tag copied from a PBN file pastes; a paste that cannot be read leaves the hands as they
// were and says why once.
TEST_F(CustDealerTest, APbnTagPastesAndAnUnreadablePasteChangesNothing) {
  const std::string deal = "N:AK65.QJ2.T98.765 QJ7.AK9.AKQ.QJ32 T982.T876.765.AK 43.543.J432.T984";
  TCustDealer& d = Open();
  for (const std::string& text : {"[Deal \"" + deal + "\"]", "[Deal \"" + deal}) {
    SCOPED_TRACE(text);
    ClearHands();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    Key(Qt::Key_Space);
    Click(d.Pastehandrecord1);
    if (text.ends_with("]")) {
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(BridgeFile->DealRec.Deal, deal);
      EXPECT_EQ(Cards(South), 13);
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << "one message";
    EXPECT_TRUE(messages.shown[0].starts_with("Nothing was pasted; the hands are as they were:\nIllegal character \"[\""))
        << messages.shown[0];
    for (int hand = North; hand <= West; ++hand) EXPECT_EQ(Cards(hand), 0) << "no stray card";
    EXPECT_TRUE(d.DeckPanel->CardButtons[spade][14]->isEnabled());
    EXPECT_TRUE(d.Pastehandrecord1->isEnabled()) << "the paste can be tried again";
    EXPECT_EQ(d.Deal.CurrSuit, heart) << "the current suit as it was";
    EXPECT_EQ(d.Deal.UndoCount, 0);
    messages.answers = {false};
    d.CancelBtnClick();
    EXPECT_TRUE(messages.asked.empty()) << "no deal being built";
  }
}

// The deck's captions in the language's rank letters, and the lead readable on its panel.
TEST_F(CustDealerTest, DanishDeckLettersAndALegibleLead) {
  LanguageNo = 1;  // Danish
  ApplyLanguageWords();
  TCustDealer& d = Open();
  EXPECT_EQ(d.DeckPanel->CardButtons[spade][14]->Caption(), "!S" + RankLetters.substr(14, 1));
  EXPECT_EQ(d.DeckPanel->CardButtons[spade][11]->Caption(), "!SB");
  d.BiddingPanel->LeadLabel->SetCaption("!SK");
  const QImage lead = d.BiddingPanel->LeadLabel->grab().toImage();
  EXPECT_EQ(lead.pixelColor(1, 1), ToQColor(::PanelColor)) << "the lead stands on the panel colour";
}

TEST_F(CustDealerTest, PasteFromTheClipboardFillsTheHandsOnce) {
  TCustDealer& d = Open();
  QGuiApplication::clipboard()->setText("N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 65432.876.876.87 .5432.5432.65432");
  Click(d.Pastehandrecord1);
  EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown.front());
  for (int hand = North; hand <= West; ++hand) EXPECT_EQ(Cards(hand), 13);
  EXPECT_EQ(Seats[West]->Suits[spade].Length, 0);
  EXPECT_TRUE(d.SaveDeal->isEnabled());
  EXPECT_FALSE(d.Pastehandrecord1->isEnabled());
  // the deal goes into the file named when the dialog was cancelled
  Click(d.SaveDeal);
  Click(d.OKBtn);
  BridgeFile.reset();
  EXPECT_EQ(GameRows(InitDir + "/Custom Deals.sql"),
            std::vector<std::string>{"1|N|None|N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 65432.876.876.87 .5432.5432.65432||?|?||IMP"});
}

TEST_F(CustDealerTest, SwapHelpAndTheLongPressAtHome) {
  TCustDealer& d = Open();
  ClickHand("AK.x.-.-");
  Key(Qt::Key_Tab);
  ClickHand("Q.-.-.v");
  d.PanelBottom->FromHand->Item(North)->click();
  d.PanelBottom->ToHand->Item(East)->click();
  Click(d.PanelBottom->SwapBtn);
  EXPECT_EQ(Seats[East]->Suits[spade].Holding, RankMask(1u << 14 | 1u << 13));
  EXPECT_EQ(Seats[North]->Suits[spade].Holding, RankMask(1u << 12));
  EXPECT_EQ(Seats[North]->Suits[heart].SmallCount, 1) << "placeholders stay with their seat";
  EXPECT_TRUE(Seats[East]->Suits[club].Void);
  EXPECT_EQ(d.DeckPanel->CardButtons[spade][14]->DealtTo, East);

  // a card held longer than a click and let go over its own hand stays
  Drag(SlotOf(East, spade, 14), QPoint(4, 3), 900);
  EXPECT_TRUE(Seats[East]->Suits[spade].HasCard(14));
  EXPECT_TRUE(SlotOf(East, spade, 14)) << "drawn at its place again";

  std::vector<std::string> opened;
  SetDocumentOpener([&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  Key(Qt::Key_F5);
  EXPECT_TRUE(opened.empty()) << "no help without the maker's site";
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"The help pages and the donation page open once the setting MakerSite in section "
                                     "[Options] of the settings file names the maker's site."});
  messages.shown.clear();
  Options.MakerSite = "https://maker.example";
  Key(Qt::Key_F5);
  if (IsInternetConnected()) {
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/DealerHelp/"});
  } else {
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Internet unavailable"});
  }
}

TEST_F(CustDealerTest, AShortPasteSaysSoAndPlacesNothing) {
  Open();
  QGuiApplication::clipboard()->setText("N:AKQJ.AKQ");
  Key(Qt::Key_V);
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"Nothing was pasted; the hands are as they were:\nPasted line is too short \"N:AKQJ.AKQ\""});
  EXPECT_EQ(Cards(North), 0);
}

// Every caption and sign the dealer shows, measured on the painted window in dealing, bidding and
// the lead: at least 4.5:1 against what it stands on. Controls that are switched off are not read.
TEST_F(CustDealerTest, EveryCaptionAndSignIsLegible) {
  TCustDealer& d = Open();
  const auto check = [&](const char* state) {
    SCOPED_TRACE(state);
    QApplication::processEvents();
    const QImage shot = d.grab().toImage();
    shot.save(QString::fromStdString(fs::current_path().string() + "/cust_dealer_legible_" + state + ".png"));
    int measured = 0;
    for (QWidget* w : d.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&d) || !w->isEnabled() || w->visibleRegion().isEmpty() || qobject_cast<TCustCard*>(w))
        continue;
      QRect area = QRect(w->mapTo(&d, QPoint(0, 0)), w->size());
      if (auto* g = qobject_cast<TBridgeGrid*>(w)) {  // the auction review and the alerts: each call
        for (int row = 0; row < g->RowCount(); ++row)
          for (int col = 0; col < g->ColCount(); ++col) {
            const QRect cell = ToQRect(g->CellRect(col, row));
            if (cell.isEmpty() || g->Cells(col, row).find_first_not_of(' ') == std::string::npos) continue;
            ++measured;
            // inside the grid lines and a header's edges
            EXPECT_GE(InkContrast(shot, QRect(g->viewport()->mapTo(&d, cell.topLeft()), cell.size()).adjusted(2, 2, -3, -2)),
                      LegibleContrast)
                << g->objectName().toStdString() << " " << g->Cells(col, row);
          }
        continue;
      }
      if (auto* b = qobject_cast<TPanelButton*>(w)) {
        if (b->Caption().empty()) continue;
        const int bevel = b->BevelWidth() + 5;  // the face's offset, its bevel and a pixel
        area.adjust(bevel, bevel, -bevel, -bevel);
      } else if (auto* l = qobject_cast<TBridgeLab*>(w)) {
        if (l->Caption().empty()) continue;
      } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().trimmed().isEmpty()) continue;
      } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(r);
        area = QRect(w->mapTo(&d, r->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, r).topLeft()),
                     r->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, r).size());
      } else if (auto* p = qobject_cast<QPushButton*>(w)) {
        if (p->text().isEmpty()) continue;
        area.adjust(4, 4, -4, -4);  // the caption, not the frame
      } else {
        continue;
      }
      ++measured;
      EXPECT_GE(InkContrast(shot, area), LegibleContrast) << w->objectName().toStdString();
    }
    EXPECT_GT(measured, 20);
  };
  ClickHand("AKQ.AK.AK.A");
  Key(Qt::Key_Space);  // the hearts' marker
  check("dealing");
  Key(Qt::Key_F3);
  Click(d.AddBidBtn);
  Click(d.BiddingPanel->BidButtons[heart][1]);
  check("bidding_double");  // X Dbl on
  Click(d.BiddingPanel->DblBtn);
  check("bidding_redouble");
  Click(d.BiddingPanel->RdblBtn);
  for (int i = 0; i < 3; ++i) Click(d.BiddingPanel->PassBtn);
  ASSERT_EQ(PlayMode, LeadMode);
  // each sign of the lead on its label, the honours in the language's letters
  for (const char* lead : {"!HK", "!DQ", "!S7", "!CA"}) {
    d.BiddingPanel->LeadLabel->SetCaption(lead);
    const std::string sign = std::string(lead).substr(0, 2);
    const QImage label = d.BiddingPanel->LeadLabel->grab().toImage();
    EXPECT_GE(InkContrast(label, label.rect()), LegibleContrast) << lead;
    d.BiddingPanel->LeadLabel->SetCaption(sign);
    const QImage alone = d.BiddingPanel->LeadLabel->grab().toImage();
    EXPECT_GE(InkContrast(alone, alone.rect()), LegibleContrast) << sign << " alone";
  }
  check("lead");
}

// The deck's sign of the suit in turn keeps its suit's colour on every theme's table, in both suit
// schemes: made legible on the table alone, a red heart turned white on the grey table and black on
// the green one.
TEST_F(CustDealerTest, TheSuitInTurnKeepsItsColourOnEveryTable) {
  TCustDealer& d = Open();
  for (int scheme : {0, 3})
    for (int theme = 0; theme <= 6; ++theme) {
      SuitColorScheme = scheme;
      d.DeckPanel->SetColors(TableColorOf(theme));
      for (int suit = club; suit <= spade; ++suit) {
        SCOPED_TRACE(testing::Message() << "suit " << suit << ", theme " << theme << ", scheme " << scheme);
        QLabel& marker = *d.DeckPanel->SuitMarkers[size_t(suit)];
        marker.show();
        const QImage shot = d.DeckPanel->grab(marker.geometry()).toImage();
        EXPECT_GE(InkContrast(shot, shot.rect()), LegibleContrast);
        const QColor own = ToQColor(SuitColor(suit));
        if (own.hsvSaturationF() >= 0.5) {  // black signs have no hue
          EXPECT_GT(PixelsOfHue(shot, own.hsvHue()), 5);
        }
      }
    }
}

// "1NT" to "7NT" lie within their buttons' bevels, with a pixel to spare each side.
TEST_F(CustDealerTest, EveryBidFitsItsButton) {
  TCustDealer& d = Open();
  Key(Qt::Key_F3);
  Click(d.AddBidBtn);
  for (int strain = club; strain <= NT; ++strain)
    for (int level = 1; level <= 7; ++level) {
      TPanelButton* button = d.BiddingPanel->BidButtons[size_t(strain)][size_t(level)];
      SCOPED_TRACE(button->objectName().toStdString());
      const QImage image = button->grab().toImage();
      const QColor face = ToQColor(button->Color());
      const int inside = button->BevelWidth() + 1;
      int left = image.width(), right = -1;
      for (int y = inside + 3; y < image.height() - inside - 3; ++y)  // the rounded corners aside
        for (int x = inside; x < image.width() - inside; ++x)
          if (ContrastRatio(FromQColor(QColor(image.pixel(x, y))), FromQColor(face)) >= 1.5) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      ASSERT_GE(right, left) << "the caption is painted";
      EXPECT_GT(left, inside);
      EXPECT_LT(right, image.width() - inside - 1);
    }
}

// At every zoom step each caption fits its control and each control lies within its panel.
TEST_F(CustDealerTest, NothingClippedAtZoomZeroAndThirty) {
  for (int zoom : {0, 30}) {
    SCOPED_TRACE(zoom);
    Options.ZoomMain = zoom;
    RemakeCardDeck(2, zoom, 0);
    TCustDealer& d = Open();
    Key(Qt::Key_F3);
    Click(d.AddBidBtn);
    Click(d.BiddingPanel->BidButtons[NT][1]);
    Click(d.BiddingPanel->AlertBtn);
    QApplication::processEvents();
    for (QWidget* w : d.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&d) || qobject_cast<TCustCard*>(w) || !w->parentWidget()) continue;
      const std::string name = w->objectName().toStdString() + " in " + w->parentWidget()->objectName().toStdString();
      if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
        EXPECT_LE(w->sizeHint().width(), w->width() + 1) << name;
      }
      if (w->parentWidget() != &d && !qobject_cast<QScrollBar*>(w) && w->parentWidget()->layout() == nullptr) {
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name;
      }
    }
    for (int hand = North; hand <= West; ++hand) {
      const QRect panel = d.PanelMiddle->DealHandPanels[size_t(hand)]->geometry().translated(d.PanelMiddle->pos());
      for (TCustCard* card : d.PanelMiddle->CustCards[size_t(hand)])
        EXPECT_TRUE(!card->isVisible() || panel.contains(card->geometry()));
    }
    Shot(zoom ? "cust_dealer_zoom30.png" : "cust_dealer_zoom0.png");
    messages.answers = {true};  // yes, close with the deal not saved
    d.CancelBtnClick();  // the empty database goes with the dealer
    delete dealer;
    dealer = nullptr;
  }
}

}  // namespace

namespace {

// Save Deal on a collection whose folder no longer takes writes: the reason once, the file as it
// was, and the dealer open with its deal, to save once the folder takes writes again.
TEST_F(CustDealerTest, SaveDealOnAFileThatCannotBeWrittenSaysWhyAndKeepsTheDeal) {
  const std::string file = InitDir + "/locked/mine.sql";
  fs::create_directories(InitDir + "/locked");
  TCustDealer& d = Open(file);
  QGuiApplication::clipboard()->setText("N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 65432.876.876.87 .5432.5432.65432");
  Click(d.Pastehandrecord1);
  BridgeFile->Connection.Commit();
  const std::string before = FileContents(file);
  messages.shown.clear();
  {
    TUnwritable locked(home.Path(), {InitDir + "/locked"});
    Click(d.SaveDeal);
  }
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"The command stopped, working on this file:\n" + file +
                                     "\n\nThe file cannot be written here: its folder is read-only, or the file cannot "
                                     "be opened.\n\n(attempt to write a readonly database)"});
  EXPECT_EQ(FileContents(file), before);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.SaveDeal->isEnabled());
  Click(d.SaveDeal);
  EXPECT_EQ(messages.shown.size(), 1u);
  Click(d.OKBtn);
  BridgeFile.reset();
  EXPECT_EQ(GameRows(file).size(), 1u);
}

}  // namespace
