// The custom dealer's window: its controls, the hands as the seats hold them, the deck as the deal
// model holds it, and every click, key and drag that places or returns a card.
#include "acquisition/cust_dealer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "acquisition/alert_form.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/screen_scale.h"
#include "core/table_layout.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/custom_dealer/fill_in_cards.h"
#include "database/custom_dealer/paste_hand_record.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/desktop_services.h"
#include "display/file_dialogs.h"
#include "display/panel_button.h"
#include "display/radio_group.h"
#include "display/widget_fields.h"
#include "display/window_keys.h"
#include "display/window_placement.h"
#include "display/window_zoom.h"

namespace {

// The design at zoom 0: the table with its four hands on the left, the board data below it, the
// deck (or the bidding box) and the commands on the right.
constexpr int Margin = 8;
constexpr int TableWidth = 640, NorthHeight = 130, SideHeight = 230;
constexpr int TableHeight = 2 * NorthHeight + SideHeight;
constexpr int BottomHeight = 190;
constexpr int RightWidth = 260, DeckHeight = 560;
constexpr int CommandWidth = (RightWidth - Margin) / 2, CommandHeight = 26, CommandStep = 30;
constexpr int HandTitleHeight = 26;  // the seat's name above its cards
constexpr int CardStep = 18, SuitGap = 17, SuitRowStep = 36;
constexpr TColor LeaderYellow = 0x00FFFF;

QString Q(const std::string& text) { return QString::fromStdString(text); }

TDealerKey DealerKeyOf(int key) {
  switch (key) {
    case Qt::Key_Escape: return TDealerKey::Escape;
    case Qt::Key_Print: return TDealerKey::PrintScreen;
    case Qt::Key_Backspace: return TDealerKey::Backspace;
    case Qt::Key_Tab: return TDealerKey::Tab;
    case Qt::Key_Delete: return TDealerKey::Delete;
    case Qt::Key_Insert: return TDealerKey::Insert;
    case Qt::Key_End: return TDealerKey::End;
    case Qt::Key_Home: return TDealerKey::Home;
    case Qt::Key_PageUp: return TDealerKey::PageUp;
    case Qt::Key_PageDown: return TDealerKey::PageDown;
    case Qt::Key_Up: return TDealerKey::Up;
    case Qt::Key_Down: return TDealerKey::Down;
    case Qt::Key_Left: return TDealerKey::Left;
    case Qt::Key_Right: return TDealerKey::Right;
    case Qt::Key_Clear: return TDealerKey::Clear;
    case Qt::Key_NumLock: return TDealerKey::NumLock;
    case Qt::Key_Space: return TDealerKey::Space;
    case Qt::Key_F2: return TDealerKey::F2;
    case Qt::Key_F3: return TDealerKey::F3;
    case Qt::Key_F5: return TDealerKey::F5;
    default: return CharOfKey(key) ? TDealerKey::Char : TDealerKey::Other;
  }
}

// The character a press gives, a letter in the case of the press's Shift.
char CharOfPress(const QKeyEvent& key) {
  const int code = key.key();
  if (code >= Qt::Key_A && code <= Qt::Key_Z) return char(key.modifiers() & Qt::ShiftModifier ? code : code - Qt::Key_A + 'a');
  return CharOfKey(code);
}

}  // namespace

TCustCard::TCustCard(QWidget* owner, TCustDealer& dealer, int hand, int slot)
    : TPanelCard(owner), Hand(hand), Dealer(dealer) {
  setObjectName(QString("CC%1%2").arg(Q(SeatLetterConst[size_t(hand)])).arg(slot + 1));
  setToolTip(Q(Msg("tcustcard.hint",
                   "Click on card to return it to the \"Deck\"...or drag & drop it on another hand.")));
  setCursor(Qt::PointingHandCursor);
  hide();
}

void TCustCard::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (PlayMode != DealingMode || DownX < 0) return;
  const QPoint at = e->position().toPoint();
  move(x() + at.x() - DownX, y() + at.y() - DownY);
}

void TCustCard::mouseReleaseEvent(QMouseEvent* e) {
  RunCommand([&] {
    e->accept();
    if (DownX < 0) return;
    const bool quick = CardClockNow() - DownTime < 500;
    // the place let go of is where the pointer is, whichever corner the card was held by
    const QPoint pointer = pos() + QPoint(DownX, DownY);
    DownX = -1;
    if (e->button() != Qt::LeftButton) {
      Dealer.PrintCustomHand(Hand);
      return;
    }
    if (PlayMode == DealingMode) {
      Dealer.CardReleased(*this, pointer, quick);
    } else if (PlayMode == LeadMode) {
      Dealer.LeadCard(*this);
    }
  });
}

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(Brush));
  p.setPen(QPen(ToQColor(Pen), PenWidth + 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TCustDealer::TCustDealer(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomMain, .DeckFollowsZoom = true, .FormShowQueued = true}, parent) {
  setObjectName("CustDealer");
  Caption(this, "Custom Dealer");
  Deal.View.DrawHand = [this](int hand) { HandChanged(hand); };
  Deal.View.LabelHand = [this](int hand) { LabelHand(hand); };
  Deal.View.ShowCurrHand = [this](int oldHand, int newHand) { ShowCurrHand(oldHand, newHand); };
  Deal.View.ShowCurrSuit = [this](int oldSuit, int newSuit) { ShowCurrSuit(oldSuit, newSuit); };
  Deal.View.ShowSaveAble = [this](bool on) { ShowSaveAble(on); };
  Deal.View.EnablePaste = [this](bool on) { Pastehandrecord1->setEnabled(on); };
  CreateTable();
  PanelRight = new QWidget(this);
  PanelRight->setObjectName("PanelRight");
  PanelRight->setGeometry(2 * Margin + TableWidth, Margin, RightWidth, TableHeight + Margin + BottomHeight);
  CreateDeck();
  CreateBidBox();
  CreateLeadPanel();
  CreateBoardControls();
  CreateCommands();
  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) suit.SavedSmallCount = 0;
  setFixedSize(3 * Margin + TableWidth + RightWidth, 3 * Margin + TableHeight + BottomHeight);
  // A press is the dealer's while a control of this window has it; a key held when the window got
  // it (the Esc that closed a message, say) does nothing.
  Keys = std::make_unique<TWindowKeys>([this](QObject* receiver, QKeyEvent* event, bool held) {
    if (!isVisible() || !IsWindowKeyTarget(this, receiver)) return false;
    if (!held) FormKeyDown(*event);
    return true;
  });
}


TCustDealer::~TCustDealer() {
  PlayMode = DealerClosedMode;
  delete AlertForm;
}

void TCustDealer::CreateTable() {
  PanelMiddle = new QWidget(this);
  PanelMiddle->setObjectName("PanelMiddle");
  PanelMiddle->setGeometry(Margin, Margin, TableWidth, TableHeight);
  const std::array<QRect, 4> places{QRect(0, 0, TableWidth, NorthHeight),
                                    QRect(TableWidth / 2, NorthHeight, TableWidth / 2, SideHeight),
                                    QRect(0, NorthHeight + SideHeight, TableWidth, NorthHeight),
                                    QRect(0, NorthHeight, TableWidth / 2, SideHeight)};
  for (int hand = North; hand <= West; ++hand) {
    auto* panel = new QLabel(PanelMiddle);  // a label paints its frame's bevel
    panel->setObjectName(Q("Hand" + SeatNameConst[size_t(hand)]));
    panel->setGeometry(places[size_t(hand)]);
    panel->setAutoFillBackground(true);
    panel->setLineWidth(2);
    panel->installEventFilter(this);
    DealHandPanels[size_t(hand)] = panel;
    QLabel* name = HandLabels[size_t(hand)] = new QLabel(panel);
    name->setObjectName(QString("Label%1").arg(hand + 1));
    SetFontSize(*name, 11, true);
    name->move(Margin, 4);
    QLabel* count = CountLabels[size_t(hand)] = new QLabel(panel);
    count->setObjectName(QString("Num%1").arg(hand + 1));
    SetFontSize(*count, 10);
    for (int slot = 0; slot < HandSlots; ++slot) CustCards[size_t(hand)][size_t(slot)] = new TCustCard(this, *this, hand, slot);
  }
}

bool TCustDealer::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (event->type() == QEvent::MouseButtonRelease && PlayMode == DealingMode)
      for (int hand = North; hand <= West; ++hand)
        if (watched == DealHandPanels[size_t(hand)]) PanelClick(hand);
    return TDialogFrame::eventFilter(watched, event);
  });
}

void TCustDealer::CreateDeck() {
  DeckPanel = new QWidget(PanelRight);
  DeckPanel->setObjectName("DeckPanel");
  DeckPanel->setGeometry(0, 0, RightWidth, DeckHeight);
  for (int suit = club; suit <= spade; ++suit) {
    for (int rank = 0; rank <= 14; ++rank) {
      auto* button = CardButtons[size_t(suit)][size_t(rank)] = new TCardButton(DeckPanel, suit, rank);
      button->setFocusPolicy(Qt::NoFocus);  // the dealer's keys reach it wherever the focus is
      button->SetCaption("!" + StrainLetters[size_t(suit)] + RankLetters.substr(size_t(rank), 1));
      button->setCursor(Qt::PointingHandCursor);
      connect(button, &TPanelButton::Click, this, Guarded([this, button] { DealClick(*button); }));
    }
    const TCardButton* voidButton = CardButtons[size_t(suit)][VoidRank];
    QLabel* marker = SuitMarkers[size_t(suit)] = new QLabel(Q(SuitSymbols[size_t(suit)]), DeckPanel);
    marker->setObjectName(Q("Pan" + StrainLetters[size_t(suit)]));
    QFont font("Arial.ttf");
    font.setPointSize(16);
    marker->setFont(font);
    marker->setAlignment(Qt::AlignCenter);
    SetTextColor(*marker, ToQColor(suit == heart || suit == diamond ? 0x0000FF : 0));
    marker->setGeometry(voidButton->x(), voidButton->y() + voidButton->height() + 7, voidButton->width(),
                        voidButton->height());
    marker->setVisible(suit == spade);
  }
}

void TCustDealer::CreateCommands() {
  struct TCommand {
    QPushButton*& Button;
    const char* Name;
    const char* English;
    void (TCustDealer::*Handler)();
  };
  const TCommand commands[] = {
      {ButClear, "ButClear", "Clear", &TCustDealer::ButClearClick},
      {ButFinishDealing, "ButFinishDealing", "Finish Dealing", &TCustDealer::ButFinishDealingClick},
      {Pastehandrecord1, "Pastehandrecord1", "Paste Deal", &TCustDealer::PastehandrecordClick},
      {AddBidBtn, "AddBidBtn", "Add Bidding", &TCustDealer::AddBidBtnClick},
      {SaveDeal, "SaveDeal", "Save Deal", &TCustDealer::SaveDealClick},
      {HelpBtn, "HelpBtn", "Help", &TCustDealer::HelpBtnClick},
      {OKBtn, "OKBtn", "OK", &TCustDealer::OKBtnClick},
      {CancelBtn, "CancelBtn", "Cancel", &TCustDealer::CancelBtnClick},
  };
  int i = 0;
  for (const TCommand& c : commands) {
    QPushButton* button = c.Button = CommandButton(PanelRight, c.Name, c.English);
    button->setGeometry((i % 2) * (CommandWidth + Margin), DeckHeight + Margin + (i / 2) * CommandStep,
                        CommandWidth, CommandHeight);
    connect(button, &QPushButton::clicked, this, Guarded(this, c.Handler));
    ++i;
  }
  ButFinishDealing->setToolTip(Q(CaptionOf("ButFinishDealing.Hint", "Deal the cards not placed at random (F3)")));
  ButClear->setToolTip(Q(CaptionOf("ButClear.Hint", "Empty the four hands (F2)")));
}

// No control takes the focus, so that the dealer's own keys reach it wherever the user clicked.
QPushButton* TCustDealer::CommandButton(QWidget* parent, const char* name, const char* english) {
  auto* button = NewControl<QPushButton>(name, english, parent);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  return button;
}

bool TCustDealer::ChooseFile() {
  // the hands the main window shows, before a new database leaves them without a file
  for (int hand = North; hand <= West; ++hand)
    for (int suit = club; suit <= spade; ++suit)
      ShownHands[size_t(hand)][size_t(suit)] = BridgeFile ? Seats[size_t(hand)]->Suits[size_t(suit)].Holding : 0;
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->Caption = CaptionOf("SaveDialog1", "Save custom deals in");
  const TCustomFile chosen = ChooseCustomFile(*dialog);
  MadeFile = chosen == TCustomFile::Made;
  return chosen != TCustomFile::None && BridgeFile;
}

void TCustDealer::FormShow() {
  if (!BridgeFile) {
    done(mrCancel);
    return;
  }
  AlertForm = new TAlertForm(this);
  const TRect& rect = Options.CustomHandRect;
  move(rect.Left, rect.Top);
  KeepFormOnScreen(this);
  BidTitle->setText(" " + Q(CaptionOf("BidTitle", "Bidding Box")));
  TranslateLists();
  PlayMode = DealingMode;
  TheBoardNo->setEnabled(false);
  const int theme = Options.BackgroundColor;
  FillWithColor(*this, TableColorOf(theme));
  FillWithColor(*PanelMiddle, TableColorOf(theme));
  for (QWidget* panel : {PanelRight, PanelBottom, BiddingPanel, LeadPanel, DeckPanel}) FillWithColor(*panel, TableColorOf(theme));
  FillWithColor(*BidPad, TableColorOf(theme));
  FillWithColor(*BoardPanel, FormColorOf(theme));
  LeadLabel->SetColor(PanelColor);
  OKBtn->setEnabled(false);

  Deal.UndoCount = 0;
  DeckPanel->raise();
  DeckPanel->show();
  Deal.NewSuitActive(spade);
  Pastehandrecord1->setEnabled(true);
  for (int hand = North; hand <= West; ++hand)
    for (int suit = club; suit <= spade; ++suit)
      Seats[size_t(hand)]->Suits[size_t(suit)].SavedHolding = ShownHands[size_t(hand)][size_t(suit)];
  Deal.ResetCustomHands();
  RefreshDeck();
  TFillRecord& rec = BridgeFile->DealRec;
  rec.Trump = spade;
  // the auction of the deal the main window showed, its dealer letter left out
  BidList = PadCallsOf(rec.AuctionList.empty() ? rec.AuctionList
                                               : std::vector<std::string>(rec.AuctionList.begin() + 1, rec.AuctionList.end()));
  BoardNo = StrToIntDef(BridgeFile->GetGameField(BridgeFile->LastID(), "Board", ""), 0);
  SetHandNoClick(true);
  TheBoardNo->setEnabled(true);
  DupBoard();
  Deal.SaveAble();
  AlertForm->hide();
  for (int hand = North; hand <= West; ++hand) {
    QLabel* name = HandLabels[size_t(hand)];
    name->setText(Q(SeatNames[size_t(hand)]));
    name->adjustSize();
    CountLabels[size_t(hand)]->move(name->x() + name->width() + 25, name->y() + 2);
    LabelHand(hand);
  }
  DealerGroup->SetItemIndex(rec.DealerSeat);
  VulGroup->SetItemIndex(int(rec.VulCode));
  EnableHands(true);
  Deal.SetCurrHand(North);
  Building = false;  // the hands as the main window showed them are no deal built here
}

void TCustDealer::FormResize() {
  ApplyPendingZoom();
  // the window is as big as its panels at the zoom step, a margin around them
  const QRect panels = PanelMiddle->geometry() | PanelBottom->geometry() | PanelRight->geometry();
  setFixedSize(panels.right() + 1 + panels.left(), panels.bottom() + 1 + panels.top());
  for (int hand = North; hand <= West; ++hand) PrintCustomHand(hand);
  if (isVisible()) KeepWholeOnScreen(this);
  if (AlertForm) AlertForm->move(geometry().right() + 5, geometry().top());
}

void TCustDealer::done(int result) {
  if (result != mrOK && isVisible() && DealBeingBuilt() &&
      !AskYesNo(Msg("sc_closeunsaved", "The deal being built is not saved. Close the dealer?")))
    return;
  TDialogFrame::done(result);
}

void TCustDealer::FormClose() {
  if (BridgeFile && MadeFile && BridgeFile->CountRows("Game") == 0) {
    const std::string name = BridgeFile->FileName;
    BridgeFile.reset();
    DeleteFileIfExists(name);
  }
  delete AlertForm;
  Options.CustomHandRect = FormBounds(this);
  TDialogFrame::FormClose();
}

TColor TCustDealer::HandColor(int hand) const {
  const int theme = Options.BackgroundColor, cards = Seats[size_t(hand)]->TotalCards();
  if (PlayMode == LeadMode && hand == LeadSeat) return LeaderYellow;
  return cards > 13 || (hand == Deal.CurrHand && cards < 13) ? GridColorOf(theme) : FormColorOf(theme);
}

int TCustDealer::Scale(int value) const { return ScalePercent(value, AppliedZoom()); }

void TCustDealer::PrintCustomHand(int hand) {
  TSeat& seat = *Seats[size_t(hand)];
  seat.CalcShape();
  for (TSuitData& suit : seat.Suits)
    if (suit.Void) suit.Length = suit.SmallCount = 0;
  auto* panel = static_cast<QLabel*>(DealHandPanels[size_t(hand)]);
  FillWithColor(*panel, HandColor(hand));
  const int cards = seat.TotalCards();
  panel->setFrameStyle(QFrame::Panel | (cards < 13 ? QFrame::Sunken : cards == 13 ? QFrame::Plain : QFrame::Raised));
  const std::vector<TCardSlot> cells = Deal.HandSlotsOf(hand, BridgeFile ? BridgeFile->DealRec.Trump : spade);
  const QRect box = panel->geometry().translated(PanelMiddle->pos());
  const int cardWidth = CardDeck ? CardDeck->CardWidth : Scale(62), step = Scale(CardStep);
  const int top = box.top() + Scale(HandTitleHeight);
  std::vector<QPoint> places;
  if (hand == North || hand == South) {
    // a void mark shows whole, so that its word is not covered by the next suit's cards
    const auto advance = [&](size_t i) {
      return (cells[i - 1].Rank == VoidRank ? cardWidth : step) + (cells[i].Suit != cells[i - 1].Suit ? Scale(SuitGap) : 0);
    };
    int width = 0;
    for (size_t i = 1; i < cells.size(); ++i) width += advance(i);
    int x = box.left() + (box.width() - (cells.empty() ? 0 : width + cardWidth)) / 2;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) x += advance(i);
      places.emplace_back(x, top);
    }
  } else {
    places.resize(cells.size());
    // rows by suit position, so that a suit keeps its row as cards come and go; the void marks
    // share the last row side by side, where no row below covers their word
    const int trump = BridgeFile ? BridgeFile->DealRec.Trump : spade;
    int row = 0, voids = 0;
    for (int position = 0; position < 4; ++position) {
      const TSuit suit = SuitAtPosition(hand, position, DealingMode, trump);
      if (seat.Suits[size_t(suit)].Void) continue;
      std::vector<size_t> inSuit;
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].Suit == suit) inSuit.push_back(i);
      const int room = box.width() - 2 * Margin - cardWidth, n = int(inSuit.size());
      const int rowStep = n > 1 ? std::min(step, room / (n - 1)) : step;
      for (int k = 0; k < n; ++k)
        places[inSuit[size_t(k)]] = QPoint(box.left() + Scale(Margin) + k * rowStep, top + row * Scale(SuitRowStep));
      ++row;
    }
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].Rank == VoidRank)
        places[i] = QPoint(box.left() + Scale(Margin) + voids++ * (cardWidth + Scale(CardStep)), top + row * Scale(SuitRowStep));
  }
  for (int slot = 0; slot < HandSlots; ++slot) {
    TCustCard* card = CustCards[size_t(hand)][size_t(slot)];
    if (size_t(slot) >= cells.size()) {
      card->hide();
      continue;
    }
    card->SetSuit(cells[size_t(slot)].Suit);
    card->SetRank(cells[size_t(slot)].Rank);
    card->LoadImage();
    card->move(places[size_t(slot)]);
    card->raise();
    card->setVisible(cells[size_t(slot)].Rank != VoidRank || Deal.ShowVoidMarks);
    card->update();
  }
  // the void marks over the cards of the rows above them
  for (size_t slot = 0; slot < cells.size(); ++slot)
    if (cells[slot].Rank == VoidRank) CustCards[size_t(hand)][slot]->raise();
  LabelHand(hand);
}

void TCustDealer::LabelHand(int hand) {
  QLabel* count = CountLabels[size_t(hand)];
  count->setText(Q(CardLabel(Seats[size_t(hand)]->TotalCards())));
  count->adjustSize();
}

std::string TCustDealer::CardLabel(int count) const {
  const std::string word = count == 0   ? CaptionOf("Card0", "Cards")
                           : count == 1 ? CaptionOf("Card1", "Card")
                           : count <= 4 ? CaptionOf("CardFew", "Cards")
                                        : CaptionOf("CardsMany", "Cards");
  return IntToStr(count) + " " + word;
}

void TCustDealer::ShowCurrHand(int oldHand, int newHand) {
  FillWithColor(*DealHandPanels[size_t(oldHand)], FormColorOf(Options.BackgroundColor));
  FillWithColor(*DealHandPanels[size_t(newHand)], GridColorOf(Options.BackgroundColor));
}

void TCustDealer::ShowCurrSuit(int oldSuit, int newSuit) {
  SuitMarkers[size_t(oldSuit)]->hide();
  SuitMarkers[size_t(newSuit)]->setVisible(DeckPanel->isVisible() || !Bidding());
}

void TCustDealer::RefreshDeck() {
  for (int suit = club; suit <= spade; ++suit)
    for (int rank = 0; rank <= 14; ++rank) {
      TCardButton* button = CardButtons[size_t(suit)][size_t(rank)];
      const TDeckCard& card = Deal.Deck[size_t(suit)][size_t(rank)];
      button->Taken = card.Taken;
      button->DealtTo = card.DealtTo;
      button->setEnabled(card.Enabled && !card.Taken);
    }
}

void TCustDealer::DealClick(const TCardButton& button) {
  Deal.DealCard(Deal.CurrHand, button.Suit, button.Rank);
  RefreshDeck();
}

void TCustDealer::PanelClick(int hand) { Deal.SetCurrHand(hand); }

TDropAreas TCustDealer::DropAreas() const {
  const QPoint table = PanelMiddle->pos();
  return {.MiddleLeft = table.x(),
          .BottomTop = table.y() + PanelMiddle->height(),
          .RightLeft = table.x() + PanelMiddle->width(),
          .WestTop = table.y() + DealHandPanels[West]->y(),
          .SouthTop = table.y() + DealHandPanels[South]->y(),
          .EastLeft = DealHandPanels[East]->x()};
}

void TCustDealer::CardReleased(const TCustCard& card, QPoint pointer, bool quick) {
  Deal.DropCard(card.Hand, card.Suit(), card.Rank(), DropTargetHand(pointer.x(), pointer.y(), DropAreas()), quick);
  for (int hand = North; hand <= West; ++hand) PrintCustomHand(hand);
  RefreshDeck();
}

// Any change of the hands is part of the deal being built, and takes back a lead already chosen:
// the leader may no longer hold it.
void TCustDealer::HandChanged(int hand) {
  Building = true;
  if (PlayMode == LeadMode) ClearLead();
  PrintCustomHand(hand);
}

bool TCustDealer::DealBeingBuilt() const {
  if (!Building) return false;
  for (const auto& seat : Seats)
    if (seat->TotalCards() > 0 || seat->VoidSuits() > 0) return true;
  return false;
}

void TCustDealer::ShowSaveAble(bool allComplete) {
  if (BiddingPanel->isVisible() && PlayMode == DealingMode) BiddingPanel->hide();
  ButtonsOn(allComplete);
}

void TCustDealer::ButtonsOn(bool on) {
  SaveDeal->setEnabled(on);
  AddBidBtn->setEnabled(on);
}

void TCustDealer::EnableHands(bool on) {
  PlayMode = on ? DealingMode : BiddingMode;
  for (int hand = North; hand <= West; ++hand) EnableOneHand(hand, on);
}

// The panel itself stays enabled, so that its seat name and count stay readable; its clicks only
// count while dealing.
void TCustDealer::EnableOneHand(int hand, bool on) {
  for (TCustCard* card : CustCards[size_t(hand)]) card->setEnabled(on);
}

void TCustDealer::ButClearClick() {
  if (PlayMode != DealingMode) LeaveAuction();
  Deal.Clear();
  if (BridgeFile) BridgeFile->DealRec.AuctionList.clear();
  BidList.clear();
  DeckPanel->show();
  DeckPanel->raise();
  RefreshDeck();
  Deal.SaveAble();
  InitAlerts();
}

void TCustDealer::ButFinishDealingClick() {
  if (FinishDealing() != 0) return;
  Deal.DealFinished();
  RefreshDeck();
  ButStore();
}

void TCustDealer::PastehandrecordClick() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  PasteText(clipboard ? clipboard->text().toStdString() : std::string());
}

void TCustDealer::PasteText(const std::string& text) {
  if (!BridgeFile) return;
  const TPasteTarget target{
      .DealCard = [this](THand seat, TSuit suit, int rank) { Deal.DealCard(seat, suit, rank); },
      .ResetCustomHands = [this] { Deal.ResetCustomHands(); },
      .Quiet = &Deal.Quiet};
  PasteHandRecord(text, BridgeFile->DealRec, target);
  RefreshDeck();
  Deal.SaveAble();
}

void TCustDealer::FormKeyDown(const QKeyEvent& key) {
  if (IsZoomKey(key.modifiers())) {
    TDialogFrame::FormKeyUp(key);  // the frame's zoom step
    return;
  }
  TDealerKeyPress press{.Key = DealerKeyOf(key.key()),
                        .Char = CharOfPress(key),
                        .Keypad = bool(key.modifiers() & Qt::KeypadModifier)};
  const TDealerKeyAction action = Deal.KeyUp(press, LanguageNo, Bidding());
  switch (action.Action) {
    case TDealerAction::Close: done(mrClose); break;
    case TDealerAction::TakeBackCall:
      if (TakeBackBtn->isEnabled()) TakeBackBtnClick();
      break;
    case TDealerAction::Paste: PastehandrecordClick(); break;
    case TDealerAction::Clear: ButClearClick(); break;
    case TDealerAction::FinishDealing: ButFinishDealingClick(); break;
    case TDealerAction::Help: HelpBtnClick(); break;
    default: RefreshDeck(); break;
  }
}

void TCustDealer::mouseReleaseEvent(QMouseEvent* event) {
  RunCommand([&] {
    if (PlayMode == LeadMode) PrintCustomHand(LeadSeat);
    TDialogFrame::mouseReleaseEvent(event);
  });
}

int ShowCustomDealer(QWidget* parent) {
  TCustDealer dealer(parent);
  if (!dealer.ChooseFile()) return TDialogFrame::mrCancel;
  return dealer.exec();
}
