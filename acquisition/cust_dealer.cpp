// The custom dealer's window: its panels and commands, and every click, key and drag that places
// or returns a card, bids, leads or saves the deal.
#include "acquisition/cust_dealer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "acquisition/alert_form.h"
#include "acquisition/cust_card.h"
#include "acquisition/dealer_bidding_box.h"
#include "acquisition/dealer_board_data.h"
#include "acquisition/dealer_controls.h"
#include "acquisition/dealer_deck.h"
#include "acquisition/dealer_hands.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/theme_colors.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/custom_dealer/fill_in_cards.h"
#include "database/custom_dealer/paste_hand_record.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "display/desktop_services.h"
#include "display/file_dialogs.h"
#include "display/marked_keys.h"
#include "display/panel_button.h"
#include "display/radio_group.h"
#include "display/window_keys.h"
#include "display/window_placement.h"
#include "display/window_zoom.h"

namespace {

// The design at zoom 0: the table with its four hands on the left, the board data below it, the
// deck (or the bidding box) and the commands on the right.
constexpr int Margin = 8;
constexpr int TableWidth = TDealerHands::DesignWidth, TableHeight = TDealerHands::DesignHeight;
constexpr int BottomHeight = 190;
constexpr int RightWidth = 260, DeckHeight = TDealerDeck::DesignHeight;
// Two columns with one gap fill the right side exactly: (260 - 8) / 2 = 126, and 126 + 8 + 126 =
// 260.
constexpr int CommandWidth = (RightWidth - Margin) / 2, CommandHeight = 26, CommandStep = 30;

// The named keys are matched before the character test, so Space arrives as Space and not as Char.
// A key without a name counts as Char only when CharOfKey gives it a character.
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

// The character a press gives: the digit row, the full stop and the "=" and "+" keys give their
// mark, whatever the layout gives with or without Shift; a letter comes in the case it is typed
// in, Caps Lock counting (the Swedish knave is a lower-case "k").
char CharOfPress(const QKeyEvent& key) {
  if (const char32_t mark = KeyMarksOf(key).FirstOf(U"0123456789.=+")) return char(mark);
  const int code = key.key();
  if (code < Qt::Key_A || code > Qt::Key_Z) return CharOfKey(code);
  const QString typed = key.text();
  if (typed.size() == 1 && typed[0].unicode() < 0x80 && typed[0].toUpper() == QChar(code))  // not the Turkish "ı"
    return char(typed[0].unicode());
  // Reached when the typed text is not the plain letter itself. Shift alone then decides the case,
  // so Ctrl+V without Shift gives "v".
  return char(key.modifiers() & Qt::ShiftModifier ? code : code - Qt::Key_A + 'a');  // Ctrl gives no letter
}

// A panel of the window, named for its component.
template <class TPanel, class... TArgs>
TPanel* NewPanel(const char* name, TArgs&&... args) {
  auto* panel = new TPanel(std::forward<TArgs>(args)...);
  panel->setObjectName(name);
  return panel;
}

}  // namespace

// The window joins three parts: Deal, which holds the hands and reports through the View hooks;
// the panels, which draw and send clicks; and the commands, which change Deal or BidList. The
// hooks read the panel pointers when they are called, so they can be set before the panels exist
// but must not run until then.
TCustDealer::TCustDealer(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomMain, .DeckFollowsZoom = true, .FormShowQueued = true}, parent) {
  setObjectName("CustDealer");
  Caption(this, "Custom Dealer");
  Deal.View.DrawHand = [this](int hand) { HandChanged(hand); };
  Deal.View.LabelHand = [this](int hand) { PanelMiddle->LabelHand(hand); };
  Deal.View.ShowCurrHand = [this](int oldHand, int newHand) { PanelMiddle->ShowCurrHand(oldHand, newHand); };
  Deal.View.ShowCurrSuit = [this](int oldSuit, int newSuit) {
    // The last argument is false only when the deck is hidden while calls are being entered.
    DeckPanel->ShowCurrSuit(oldSuit, newSuit, DeckPanel->isVisible() || !Bidding());
  };
  Deal.View.ShowSaveAble = [this](bool on) { ShowSaveAble(on); };
  Deal.View.EnablePaste = [this](bool on) { Pastehandrecord1->setEnabled(on); };

  PanelMiddle = NewPanel<TDealerHands>("PanelMiddle", this, Deal, [this] { return AppliedZoom(); });
  PanelMiddle->setGeometry(Margin, Margin, TableWidth, TableHeight);
  connect(PanelMiddle, &TDealerHands::HandClicked, this, Guarded(this, &TCustDealer::PanelClick));
  connect(PanelMiddle, &TDealerHands::CardDropped, this,
          Guarded([this](TCustCard* card, QPoint pointer, bool quick) { CardReleased(*card, pointer, quick); }));
  connect(PanelMiddle, &TDealerHands::CardLed, this, Guarded([this](TCustCard* card) { LeadCard(*card); }));

  PanelRight = new QWidget(this);
  PanelRight->setObjectName("PanelRight");
  PanelRight->setGeometry(2 * Margin + TableWidth, Margin, RightWidth, TableHeight + Margin + BottomHeight);
  DeckPanel = NewPanel<TDealerDeck>("DeckPanel", PanelRight, Deal);
  connect(DeckPanel, &TDealerDeck::CardClicked, this, Guarded(this, &TCustDealer::DealClick));

  BiddingPanel = NewPanel<TDealerBiddingBox>("BiddingPanel", PanelRight);
  connect(BiddingPanel, &TDealerBiddingBox::CallClicked, this, Guarded(this, &TCustDealer::BidPadClick));
  connect(BiddingPanel->AlertBtn, &TPanelButton::Click, this, Guarded(this, &TCustDealer::AlertBtnClick));
  connect(BiddingPanel->TakeBackBtn, &TPanelButton::Click, this, Guarded(this, &TCustDealer::TakeBackBtnClick));
  connect(BiddingPanel->ClearAllBtn, &TPanelButton::Click, this, Guarded(this, &TCustDealer::ClearBidding));
  connect(BiddingPanel->RedoBidding, &QPushButton::clicked, this, Guarded(this, &TCustDealer::RedoBiddingClick));

  PanelBottom = NewPanel<TDealerBoardData>("PanelBottom", this);
  PanelBottom->setGeometry(PanelMiddle->x(), PanelMiddle->y() + PanelMiddle->height() + Margin, PanelMiddle->width(),
                           BottomHeight);
  // a new dealer or vulnerability leaves the auction without its ground
  connect(PanelBottom, &TDealerBoardData::DealerChanged, this, Guarded(this, &TCustDealer::ClearBidding));
  connect(PanelBottom, &TDealerBoardData::VulChanged, this, Guarded(this, &TCustDealer::ClearBidding));
  connect(PanelBottom->SwapBtn, &QPushButton::clicked, this, Guarded(this, &TCustDealer::SwapBtnClick));

  CreateCommands();
  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) suit.SavedSmallCount = 0;
  // Three margins across: left of the table, between table and right side, and right of that.
  // FormResize later replaces this size with NeededSize, which gives the same result for this
  // layout.
  setFixedSize(3 * Margin + TableWidth + RightWidth, 3 * Margin + TableHeight + BottomHeight);
  // A press is the dealer's while a control of this window has it; a key held when the window got
  // it (the Esc that closed a message, say) does nothing.
  Keys = std::make_unique<TWindowKeys>([this](QObject* receiver, QKeyEvent* event, bool held) {
    if (!isVisible() || !IsWindowKeyTarget(this, receiver)) return false;
    if (!held) FormKeyDown(*event);
    return true;
  });
}

// PlayMode is not a member: the cards test it too and it outlives the window, so it has to be set
// to the closed mode here.
TCustDealer::~TCustDealer() {
  PlayMode = DealerClosedMode;
  delete AlertForm;
}

// Each row's Button refers to the member pointer itself, so assigning c.Button fills the member. A
// row's place in the table sets its place on the window: i = 3 is column 1, row 1, at x = 126 + 8
// = 134 and one CommandStep below the first row. A command added to the table needs no other
// layout code.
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
    QPushButton* button = c.Button = DealerButton(PanelRight, c.Name);
    Caption(button, c.English);
    button->setGeometry((i % 2) * (CommandWidth + Margin), DeckHeight + Margin + (i / 2) * CommandStep,
                        CommandWidth, CommandHeight);
    connect(button, &QPushButton::clicked, this, Guarded(this, c.Handler));
    ++i;
  }
  ButFinishDealing->setToolTip(
      QString::fromStdString(CaptionOf("ButFinishDealing.Hint", "Deal the cards not placed at random (F3)")));
  ButClear->setToolTip(QString::fromStdString(CaptionOf("ButClear.Hint", "Empty the four hands (F2)")));
}

// Has to run before the window is executed, since FormShow relies on its ShownHands and GoingOn
// and cancels without a BridgeFile. With goOn and an open file no dialog appears and that file is
// kept. Otherwise the player picks one; MadeFile notes a file newly made, which FormClose may
// delete again. False means that there is nothing to store deals in.
bool TCustDealer::ChooseFile(bool goOn) {
  // the hands the main window shows, before a new database leaves them without a file
  for (int hand = North; hand <= West; ++hand)
    for (int suit = club; suit <= spade; ++suit)
      ShownHands[size_t(hand)][size_t(suit)] = BridgeFile ? Seats[size_t(hand)]->Suits[size_t(suit)].Holding : 0;
  GoingOn = goOn && BridgeFile && BridgeFile->IsOpen();
  if (GoingOn) return true;
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->Caption = CaptionOf("SaveDialog1", "Save custom deals in");
  const TCustomFile chosen = ChooseCustomFile(*dialog);
  MadeFile = chosen == TCustomFile::Made;
  return chosen != TCustomFile::None && BridgeFile;
}

// Brings the window to its starting state: dealing mode, spades active, North current, with board,
// dealer and vulnerability from the open file. The alert window is created first because later
// steps use it. Building is reset at the very end, since any redraw of a hand on the way passes
// through HandChanged, which sets it.
void TCustDealer::FormShow() {
  BiddingPanel->ApplyCaptions();
  PanelBottom->ApplyCaptions();
  if (!BridgeFile) {
    done(mrCancel);
    return;
  }
  AlertForm = new TAlertForm(this);
  const TRect& rect = Options.CustomHandRect;
  FitFormOnScreen({rect.Left, rect.Top, rect.Left + width(), rect.Top + height()}, this);
  KeepFormOnScreen(this);
  PanelBottom->TranslateLists();
  PlayMode = DealingMode;
  PanelBottom->TheBoardNo->setEnabled(false);
  const int theme = Options.BackgroundColor;
  FillWithColor(*this, TableColorOf(theme));
  FillWithColor(*PanelMiddle, TableColorOf(theme));
  FillWithColor(*PanelRight, TableColorOf(theme));
  PanelBottom->SetColors(TableColorOf(theme), FormColorOf(theme));
  BiddingPanel->SetColors(TableColorOf(theme));
  DeckPanel->SetColors(TableColorOf(theme));
  // With a newly chosen file OK stays off until SaveDealClick has stored a first deal; going on
  // with an open file allows it at once.
  OKBtn->setEnabled(GoingOn);

  Deal.UndoCount = 0;
  DeckPanel->raise();
  DeckPanel->show();
  Deal.NewSuitActive(spade);
  Deal.OfferPaste(true);
  for (int hand = North; hand <= West; ++hand)
    for (int suit = club; suit <= spade; ++suit)
      Seats[size_t(hand)]->Suits[size_t(suit)].SavedHolding = ShownHands[size_t(hand)][size_t(suit)];
  Deal.ResetCustomHands();
  DeckPanel->RefreshDeck();
  TFillRecord& rec = BridgeFile->DealRec;
  rec.Trump = spade;
  // the auction of the deal the main window showed, its dealer letter left out
  BidList = PadCallsOf(rec.AuctionList.empty() ? rec.AuctionList
                                               : std::vector<std::string>(rec.AuctionList.begin() + 1, rec.AuctionList.end()));
  // A Board field that is missing or is no number gives 0.
  PanelBottom->BoardNo = StrToIntDef(BridgeFile->GetGameField(BridgeFile->LastID(), "Board", ""), 0);
  PanelBottom->SetHandNoClick(true);
  PanelBottom->TheBoardNo->setEnabled(true);
  PanelBottom->DupBoard();
  Deal.SaveAble();
  AlertForm->hide();
  PanelMiddle->ShowSeatNames();
  PanelBottom->DealerGroup->SetItemIndex(rec.DealerSeat);
  PanelBottom->VulGroup->SetItemIndex(int(rec.VulCode));
  EnableHands(true);
  Deal.SetCurrHand(North);
  Building = false;  // the hands as the main window showed them are no deal built here
}

// The area around the three panels, with the left and top margins repeated on the right and at the
// bottom. QRect's right() is the last pixel inside, hence the + 1: a panel at x 8 with width 100
// has right() 107, its edge is 108, and the window becomes 116 wide.
QSize TCustDealer::NeededSize() const {
  const QRect panels = PanelMiddle->geometry() | PanelBottom->geometry() | PanelRight->geometry();
  return {panels.right() + 1 + panels.left(), panels.bottom() + 1 + panels.top()};
}

// The zoom is applied first, because NeededSize measures the panels as they then stand. The hands
// are printed again after the resize, and the alert window follows to the right edge of this one.
void TCustDealer::FormResize() {
  ApplyPendingZoom();
  setFixedSize(NeededSize());
  for (int hand = North; hand <= West; ++hand) PanelMiddle->PrintCustomHand(hand);
  if (isVisible()) KeepOnWorkArea(this);
  if (AlertForm) {
    AlertForm->move(geometry().right() + 5, geometry().top());
    KeepOnWorkArea(AlertForm);
  }
}

// Returning without calling the frame's done keeps the window open, which is how a "no" to the
// question works. The database work is done for mrOK alone; Cancel and Close go straight to the
// frame.
void TCustDealer::done(int result) {
  if (isVisible() && DealBeingBuilt() &&
      !AskYesNo(Msg("sc_closeunsaved", "The deal being built is not saved. Close the dealer?")))
    return;
  // The dealer closes also when the deals cannot be stored: the reason is shown once.
  if (result == mrOK)
    RunCommand([] {
      FixedPlayerName.clear();
      if (!BridgeFile) return;
      BridgeFile->DealRec.HasPlayerTable = false;
      BridgeFile->Connection.Commit();
      if (BridgeFile->TableExists("Player")) BridgeFile->DropTable("Player");
    });
  TDialogFrame::done(result);
}

// A database made for this session that received no game is removed again; one that existed before
// is kept even when empty. The name is copied before the reset because it belongs to the object,
// and the object goes first so that the file is no longer held when it is deleted.
void TCustDealer::FormClose() {
  if (BridgeFile && MadeFile && BridgeFile->CountRows("Game") == 0) {
    const std::string name = BridgeFile->FileName;
    BridgeFile.reset();
    DeleteFileIfExists(name);
  }
  delete AlertForm;
  // Kept for the next opening, where FormShow takes the left and top from it.
  Options.CustomHandRect = FormBounds(this);
  TDialogFrame::FormClose();
}

// The card goes to the current hand, which PanelClick or a key has chosen beforehand.
void TCustDealer::DealClick(int suit, int rank) {
  Deal.DealCard(Deal.CurrHand, suit, rank);
  DeckPanel->RefreshDeck();
}

void TCustDealer::PanelClick(int hand) { Deal.SetCurrHand(hand); }

// The drag moved the card's widget itself, so all four hands are printed again even when the drop
// changed nothing. Otherwise a refused card would stay where it was let go.
void TCustDealer::CardReleased(const TCustCard& card, QPoint pointer, bool quick) {
  Deal.DropCard(card.Hand, card.Suit(), card.Rank(), DropTargetHand(pointer.x(), pointer.y(), PanelMiddle->DropAreas()),
                quick);
  for (int hand = North; hand <= West; ++hand) PanelMiddle->PrintCustomHand(hand);
  DeckPanel->RefreshDeck();
}

// Any change of the hands is part of the deal being built, and takes back a lead already chosen:
// the leader may no longer hold it.
void TCustDealer::HandChanged(int hand) {
  Building = true;
  if (PlayMode == LeadMode) ClearLead();
  PanelMiddle->PrintCustomHand(hand);
}

// Building alone is not enough, because emptying the hands is a change too and sets it. A marked
// void counts as work done even with no card placed, so a hand of 0 cards and one void mark still
// brings the question before closing.
bool TCustDealer::DealBeingBuilt() const {
  if (!Building) return false;
  for (const auto& seat : Seats)
    if (seat->TotalCards() > 0 || seat->VoidSuits() > 0) return true;
  return false;
}

// Called through Deal's hook when the hands become complete or stop being so. The bidding box is
// hidden only in dealing mode, so a call during an auction leaves it in view.
void TCustDealer::ShowSaveAble(bool allComplete) {
  if (BiddingPanel->isVisible() && PlayMode == DealingMode) BiddingPanel->hide();
  ButtonsOn(allComplete);
}

void TCustDealer::ButtonsOn(bool on) {
  // under an auction the deal is saved once the auction is complete, with no call nobody made
  SaveDeal->setEnabled(on && (PlayMode == DealingMode || Auction.Complete));
  AddBidBtn->setEnabled(on);
}

// Sets the mode as well as the panels: true returns to dealing, false starts the bidding. The lead
// mode is entered from AddBid alone, which enables just the leader's hand.
void TCustDealer::EnableHands(bool on) {
  PlayMode = on ? DealingMode : BiddingMode;
  for (int hand = North; hand <= West; ++hand) PanelMiddle->EnableOneHand(hand, on);
}

// The auction is left before the hands are cleared, so that the redraws already find dealing mode.
// Building may stay set afterwards, but with empty hands DealBeingBuilt answers false and a second
// press asks nothing.
void TCustDealer::ButClearClick() {
  if (DealBeingBuilt() && !AskYesNo(Msg("sc_clearunsaved", "The deal being built is not saved. Clear the hands?")))
    return;
  if (PlayMode != DealingMode) LeaveAuction();
  Deal.Clear();
  if (BridgeFile) BridgeFile->DealRec.AuctionList.clear();
  BidList.clear();
  DeckPanel->show();
  DeckPanel->raise();
  DeckPanel->RefreshDeck();
  Deal.SaveAble();
  InitAlerts();
}

// One take-back gives the hands as they were before the fill. A deal saved as it stands, or under
// its auction, has nothing left to deal: finishing it again would only offer it for saving twice, or
// offer a deal whose auction is not done.
void TCustDealer::ButFinishDealingClick() {
  if ((!Building || PlayMode != DealingMode) && Deal.AllHandsComplete()) {
    WarningBeep();
    return;
  }
  // Taken before the fill, since HandsReplaced needs the earlier hands for the take-back. A result
  // other than 0 from FinishDealing ends the command with nothing recorded or stored.
  const TCustomDeal::TSnapshot before = Deal.Snapshot();
  if (FinishDealing() != 0) return;
  Deal.DealFinished();
  Deal.HandsReplaced(before);
  DeckPanel->RefreshDeck();
  ButStore();
}

void TCustDealer::PastehandrecordClick() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  PasteText(clipboard ? clipboard->text().toStdString() : std::string());
}

// Reads the text into the hands and the open file's DealRec through target. The reader places
// cards as it goes, so the snapshot is needed both to undo a failed paste and to make a good one a
// single step to take back.
void TCustDealer::PasteText(const std::string& text) {
  if (!BridgeFile) return;
  const TPasteTarget target{
      .DealCard = [this](THand seat, TSuit suit, int rank) { Deal.DealCard(seat, suit, rank); },
      .ResetCustomHands = [this] { Deal.ResetCustomHands(); },
      .Quiet = &Deal.Quiet};
  // a paste that cannot be read changes nothing, whatever its reader placed before it gave up; one
  // that can is taken back as a whole
  const TCustomDeal::TSnapshot before = Deal.Snapshot();
  const bool building = Building;
  if (PasteHandRecord(text, BridgeFile->DealRec, target) != 0) {
    Deal.Restore(before);
    // Put back after Restore, because each hand redrawn by the reader or by Restore goes through
    // HandChanged and sets it. A failed paste then leaves a saved deal counted as saved.
    Building = building;
  } else {
    Deal.HandsReplaced(before);
  }
  DeckPanel->RefreshDeck();
  Deal.SaveAble();
}

bool TCustDealer::Bidding() const { return PlayMode == BiddingMode; }

// A new auction in place of the one entered, once the player says so.
void TCustDealer::AddBidBtnClick() {
  if (!PanelBottom->MayClearAuction(
          Msg("sc_newauction", "Add Bidding starts the auction anew. Clear the calls entered?")))
    return;
  // Comes before EnableHands, which overwrites the mode: leaving the lead choice gives the
  // leader's panel its own colour back.
  if (PlayMode == LeadMode) LeaveLeadChoice();
  EnableHands(false);
  DeckPanel->HideSuitMarkers();
  BiddingPanel->BidPad->setEnabled(true);
  BidList.clear();
  BridgeFile->DealRec.DealerSeat = THand(PanelBottom->DealerGroup->ItemIndex());
  BiddingPanel->show();
  BiddingPanel->raise();
  DeckPanel->hide();
  InitAlerts();
  SaveDeal->setEnabled(false);
  // With BidList empty this shows a blank auction, clears the derived contract and enables the
  // bidding pad.
  AddBid();
}

// A call after the end of the auction is ignored without a sound; one while the pad is disabled
// beeps. Otherwise it joins BidList, and AddBid works out the rest.
void TCustDealer::BidPadClick(const std::string& call) {
  if (AuctionEnded(BidList)) return;
  if (!BiddingPanel->BidPad->isEnabled()) {
    WarningBeep();
    return;
  }
  BidList.push_back(call);
  AddBid();
}

// The common step after every change of BidList, be it a call, a take-back, an alert or a
// clearing. It works the auction out again from the whole list, so no caller has to adjust the
// contract itself. A completed auction with a contract goes straight on to the choice of the
// opening lead.
void TCustDealer::AddBid() {
  Building = true;
  ProcessBids();
  BiddingPanel->ShowAuction(BidList, Auction, PanelBottom->DealerGroup->ItemIndex());
  PanelBottom->CallsEntered = !BidList.empty();
  BiddingPanel->BidPad->setEnabled(!Auction.Complete);
  // a deal passed out has no declarer and no lead: it is saved as it stands, or a pass taken back
  if (!Auction.Complete || Auction.LastBid == PassCode) return;
  // The opening lead comes from the declarer's left: with South as declarer, West leads, and only
  // West's cards are enabled.
  const int leader = PanelMiddle->LeadSeat = NextSeat(Auction.Declarer);
  for (int hand = North; hand <= West; ++hand) PanelMiddle->EnableOneHand(hand, hand == leader);
  // Read before the mode changes, since HandColor answers differently in lead mode.
  // LeaveLeadChoice paints this colour back.
  LeaderColor = PanelMiddle->HandColor(leader);
  PlayMode = LeadMode;  // the leader's panel turns yellow
  FillWithColor(*PanelMiddle->DealHandPanels[size_t(leader)], PanelMiddle->HandColor(leader));
  ClearLead();
  BiddingPanel->LeadPanel->show();
  BiddingPanel->LeadPanel->raise();
}

// Derives doubling, declarer and strain from BidList and the chosen dealer and writes them into
// DealRec. The leading :: picks the free function; without it the member would be meant.
void TCustDealer::ProcessBids() {
  TFillRecord& rec = BridgeFile->DealRec;
  Auction = ::ProcessBids(BidList, THand(PanelBottom->DealerGroup->ItemIndex()));
  SaveDeal->setEnabled(Auction.Complete);
  rec.Doubled = Auction.Doubled;
  rec.DeclarerSeat = Auction.Declarer;
  rec.Trump = Auction.Strain;
}

// Text typed in the alert window lives only there until it is copied here. Rows and Alerts are
// matched by position, so this has to run before Alerts gains or loses an entry. The double bound
// copes with lists of different length.
void TCustDealer::SyncAlertsFromWindow() {
  if (AlertForm && !Alerts.empty()) {
    const std::vector<TAlertRow> typed = AlertForm->Rows();
    for (size_t i = 0; i < Alerts.size() && i < typed.size(); ++i) Alerts[i].Alert = typed[i].Alert;
  }
}

// Fills the alert window from Alerts, then opens the editor on the last one so that its text can
// be typed at once. Since the rows are overwritten, typed text must have been fetched with
// SyncAlertsFromWindow before.
void TCustDealer::ShowAlerts() {
  if (!AlertForm) return;
  AlertForm->SetRows(Alerts);
  if (Alerts.empty()) {
    AlertForm->hide();
    return;
  }
  AlertForm->AlertBox->SetCurrent(1, int(Alerts.size()));
  AlertForm->move(geometry().right() + 5, geometry().top());
  AlertForm->show();
  AlertForm->raise();
  AlertForm->activateWindow();
  AlertForm->AlertBox->setFocus();
  AlertForm->AlertBox->EditorShow();
}

void TCustDealer::AlertBtnClick() {
  if (BidList.empty()) return;
  SyncAlertsFromWindow();
  AlertLastCall(BidList, Alerts);
  AddBid();
  ShowAlerts();
}

void TCustDealer::InitAlerts() {
  Alerts.clear();
  if (AlertForm) {
    AlertForm->SetRows(Alerts);
    AlertForm->hide();
  }
}

// The alert window is refreshed only when the call taken back had an alert. With two alerts and a
// plain last call the count stays at 2 and the window is left alone.
void TCustDealer::TakeBackBtnClick() {
  if (BidList.empty()) return;
  SyncAlertsFromWindow();
  const size_t alertsBefore = Alerts.size();
  TakeBackLastCall(BidList, Alerts);
  if (Alerts.size() != alertsBefore) ShowAlerts();
  AddBid();
}

// Does nothing unless the bidding box is showing, so dealer and vulnerability changes while
// dealing pass without effect. BidList is emptied before RedoBiddingClick, which then finds no
// last call to take back.
void TCustDealer::ClearBidding() {
  if (!BiddingPanel->isVisible()) return;
  BidList.clear();
  if (PlayMode == LeadMode) RedoBiddingClick();
  AddBid();
}

// Relies on LeadSeat and LeaderColor as AddBid left them, so it belongs to lead mode only. The
// hands' enabled state is left for the caller to set.
void TCustDealer::LeaveLeadChoice() {
  BiddingPanel->LeadPanel->hide();
  PlayMode = BiddingMode;
  FillWithColor(*PanelMiddle->DealHandPanels[size_t(PanelMiddle->LeadSeat)], LeaderColor);
  ClearLead();
}

// An ended auction would refuse further calls, so its last one is taken back. After 1NT and three
// passes, the third pass goes and the fourth player is to call again. SaveDeal stays off until the
// auction is complete once more.
void TCustDealer::RedoBiddingClick() {
  LeaveLeadChoice();
  for (int hand = North; hand <= West; ++hand) PanelMiddle->EnableOneHand(hand, false);
  BiddingPanel->BidPad->setEnabled(true);
  SaveDeal->setEnabled(false);
  if (AuctionEnded(BidList)) TakeBackBtnClick();
}

// The lead in the record and the one on screen are cleared together, so a lead no longer shown
// cannot be saved with the deal.
void TCustDealer::ClearLead() {
  BridgeFile->DealRec.Play.clear();
  BiddingPanel->ShowLead("");
}

// BidList is not touched here; the caller empties it.
void TCustDealer::LeaveAuction() {
  ClearLead();
  BiddingPanel->LeadPanel->hide();
  BiddingPanel->hide();
  EnableHands(true);
}

void TCustDealer::LeadCard(const TCustCard& card) {
  const int leader = PanelMiddle->LeadSeat;
  // Other hands' cards do not count, and ranks below 2 are no playable cards but slots such as
  // placeholders and void marks. A further click on another card replaces the lead.
  if (card.Hand != leader || card.Rank() < 2) return;
  BridgeFile->DealRec.Play = OpeningLeadText(THand(leader), card.Suit(), card.Rank());
  PanelMiddle->PrintCustomHand(leader);
  // the honour in the interface language's letter
  BiddingPanel->ShowLead("!" + StrainLetters[size_t(card.Suit())] + RankLetters.substr(size_t(card.Rank()), 1));
}

TCustomBoard TCustDealer::Board() const {
  TCustomBoard board = PanelBottom->ChosenBoard();
  for (int seat = North; seat <= West; ++seat)
    board.SeatNames[size_t(seat)] = PanelMiddle->HandLabels[size_t(seat)]->text().toStdString();
  return board;
}

// Writes the board's vulnerability and the four hands into DealRec. ProcessBids sets the save
// button from the auction alone, so SaveAble follows it to set the button from the hands again.
void TCustDealer::ButStore() {
  TFillRecord& rec = BridgeFile->DealRec;
  const TCustomBoard board = Board();
  rec.VulCode = board.Vul;
  StoreSeatHands(rec, board.Dealer);
  ProcessBids();
  Deal.SaveAble();
}

void TCustDealer::SaveDealClick() {
  if (!BridgeFile) return;
  SyncAlertsFromWindow();
  const std::vector<std::string> bids = BidList;
  // A save that fails or is declined returns here with hands, calls and alerts untouched, so the
  // player can try again.
  if (!SaveCustomDeal(*BridgeFile, Board(), bids, Alerts)) return;
  EnableHands(true);
  BidList.clear();
  BiddingPanel->LeadPanel->hide();
  BiddingPanel->hide();
  for (int hand = North; hand <= West; ++hand) PanelMiddle->PrintCustomHand(hand);
  // Off until the hands change or are checked again, so that the deal just stored is not saved
  // twice by a second click.
  SaveDeal->setEnabled(false);
  AddBidBtn->setEnabled(false);
  OKBtn->setEnabled(true);
  if (PanelBottom->BoardNo == HighestBoardNo)
    ShowMessage(Msg("sc_setfull", "The set is full: the next deal keeps the highest board number unless you choose "
                                  "another:") +
                " " + IntToStr(HighestBoardNo));
  PanelBottom->SetHandNoClick(true);
  DeckPanel->show();
  DeckPanel->raise();
  Deal.NewSuitActive(Deal.CurrSuit);
  InitAlerts();
  // The hands on the table now count as saved: closing asks nothing, and Finish Dealing only beeps
  // on the complete deal until something changes.
  Building = false;
}

void TCustDealer::SwapBtnClick() {
  const int from = PanelBottom->FromHand->ItemIndex(), to = PanelBottom->ToHand->ItemIndex();
  // An index below 0 means that nothing is chosen in that list.
  if (from < 0 || to < 0 || from == to) return;
  // the calls were made with the hands as they were
  if (!PanelBottom->MayClearAuction(
          Msg("sc_swapauction", "The calls entered belong to the hands as they were. Clear the auction?")))
    return;
  ClearBidding();
  Deal.SwapHands(from, to);
  DeckPanel->RefreshDeck();
  Deal.SaveAble();
}

void TCustDealer::HelpBtnClick() {
  OpenMakerPage("/DealerHelp/");
  Deal.SetCurrHand(Deal.CurrHand);
}

void TCustDealer::OKBtnClick() { done(mrOK); }

void TCustDealer::CancelBtnClick() { done(mrCancel); }

// Deal.KeyUp decides what a key means and may already have changed the hands when it returns.
// Actions that belong to a button are run from the table below; for the rest only the deck is
// refreshed.
void TCustDealer::FormKeyDown(const QKeyEvent& key) {
  // a Shift pressed between the "1" and the "0" of a ten is no key before the "0"
  if (IsModifierKey(key.key())) return;
  // V is let through although the zoom modifier is held, so that the press reaches Deal.KeyUp
  // instead of the zoom.
  if (IsZoomKey(key.modifiers()) && key.key() != Qt::Key_V) {
    TDialogFrame::FormKeyUp(key);  // the frame's zoom step
    return;
  }
  const char typed = CharOfPress(key);
  const TDealerKey named = DealerKeyOf(key.key());
  // A key without a name still counts as Char when CharOfPress finds a mark or letter for it, as a
  // digit row under another layout can.
  TDealerKeyPress press{.Key = named == TDealerKey::Other && typed ? TDealerKey::Char : named,
                        .Char = typed,
                        .Keypad = bool(key.modifiers() & Qt::KeypadModifier),
                        .Ctrl = bool(key.modifiers() & Qt::ControlModifier)};
  const TDealerKeyAction action = Deal.KeyUp(press, LanguageNo, Bidding(), DeckPanel->isVisibleTo(this));
  if (action.Action == TDealerAction::Close) {
    done(mrClose);
    return;
  }
  // a key does what its button does, and only while the button is there to be clicked
  const struct {
    TDealerAction Action;
    const QWidget* Button;
    void (TCustDealer::*Command)();
  } buttons[] = {{TDealerAction::TakeBackCall, BiddingPanel->TakeBackBtn, &TCustDealer::TakeBackBtnClick},
                 {TDealerAction::Paste, Pastehandrecord1, &TCustDealer::PastehandrecordClick},
                 {TDealerAction::Clear, ButClear, &TCustDealer::ButClearClick},
                 {TDealerAction::FinishDealing, ButFinishDealing, &TCustDealer::ButFinishDealingClick},
                 {TDealerAction::Help, HelpBtn, &TCustDealer::HelpBtnClick}};
  for (const auto& b : buttons) {
    if (b.Action != action.Action) continue;
    if (b.Button->isEnabled() && b.Button->isVisibleTo(this))
      (this->*b.Command)();
    else
      WarningBeep();
    return;
  }
  DeckPanel->RefreshDeck();
}

void TCustDealer::mouseReleaseEvent(QMouseEvent* event) {
  RunCommand([&] {
    if (PlayMode == LeadMode) PanelMiddle->PrintCustomHand(PanelMiddle->LeadSeat);
    TDialogFrame::mouseReleaseEvent(event);
  });
}

// ChooseFile runs first, so the window is never shown without a database. When no file is chosen
// the caller gets mrCancel, as if the player had cancelled.
int ShowCustomDealer(QWidget* parent, bool goOn) {
  TCustDealer dealer(parent);
  if (!dealer.ChooseFile(goOn)) return TDialogFrame::mrCancel;
  return dealer.exec();
}
