// The deal on screen: loading it, laying its hands on the table from the viewer's side, the board
// picture, the result labels of the score panel, the deal moves the row reached allows, the stored
// double-dummy table and par ("Show DD Table"), and the first solve once it is drawn.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <algorithm>

#include "core/calls.h"
#include "core/dd_position.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"
#include "core/hand_text.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/play_steps.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/statistics/team_boards.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_panel.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/deal_to_seats.h"
#include "display/import_messages.h"
#include "display/panel_card.h"
#include "display/seat_display.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/results_view.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/panels/trick_panel.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"

namespace {

// A TColor keeps red in its low byte and blue in the third, the reverse of an HTML colour, so
// 0x0000FF is pure red. ToQColor converts it before a style sheet sees it.
constexpr TColor VulRed = 0x0000FF;
constexpr TColor NotVulGrey = 0x808080;

// A blank after the last underscore before a line would run past width columns, so that a label
// can break long underscore-joined names.
std::string WrapAtUnderscores(const std::string& text, size_t width) {
  std::string result;
  // Both positions count in result, not in text, since the blanks put in shift everything after
  // them. lastBreak is the place just behind the latest underscore.
  size_t lineStart = 0, lastBreak = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == '_') lastBreak = result.size();
    // With width 10, "AB_CDEF_GHIJK" reaches 11 characters at the I; the last break is 8, so a
    // blank goes in there and the result is "AB_CDEF_ GHIJK". A stretch without an underscore
    // stays whole, however long, and is broken behind the next underscore that comes.
    if (result.size() - lineStart > width && lastBreak != std::string::npos && lastBreak > lineStart) {
      result.insert(lastBreak, " ");
      lineStart = lastBreak + 1;
      lastBreak = std::string::npos;
    }
  }
  return result;
}

QFrame* MakeShape(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* shape = new QFrame(parent);
  shape->setObjectName(name);
  shape->setGeometry(ScreenScaled(left), ScreenScaled(top), ScreenScaled(width), ScreenScaled(height));
  shape->setAutoFillBackground(true);
  return shape;
}

void PaintShape(QWidget* shape, TColor fill, TColor frame, int frameWidth) {
  if (!shape) return;
  const QColor f = ToQColor(fill), b = ToQColor(frame);
  // The new style sheet replaces the shape's former one entirely, so fill and frame must be given
  // together at each call. With frameWidth 0 the frame colour is ignored and the fill's name
  // stands in its place.
  shape->setStyleSheet(QString("background-color: %1; border: %2px solid %3;")
                           .arg(f.name())
                           .arg(frameWidth)
                           .arg(frameWidth > 0 ? b.name() : f.name()));
}

// The verdict code of a deal in the Player table; -1 when it has none.
int DDBiddingCode(TBridgeINI& file, const std::string& id) {
  // The table is asked for first, so a file without Player gives -1 instead of a failing query. A
  // deal without a row, or with a value that is not a number, gives -1 as well.
  if (!file.TableExists("Player")) return -1;
  const TRowSet row = file.Connection.Select("SELECT DDBidding FROM Player WHERE IDNo = ?", {DealId(id)});
  return row.Eof() ? -1 : int(StrToIntDef(row.Field("DDBidding"), -1));
}

}  // namespace

// TheBoardNo and TheDealer must exist before this runs, as they are only placed here. The shapes
// are made new at each call, so a second call would leave the first set under the same parent.
void TVortanix::SetUpBoardPictures() {
  // The table number and board number above, the four seats' shapes around dealer and
  // vulnerability.
  TBoardPicture& upright = BoardPictures[0];
  upright.TableNum = MakeLabel(upright.Numbers, "TableNum", 4, 0, 62, 30);
  upright.TheBoardNo->setGeometry(ScreenScaled(66), 0, ScreenScaled(60), ScreenScaled(30));
  upright.TheBoardNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TBoardPicture& across = BoardPictures[1];
  across.TableNum = MakeLabel(across.Numbers, "TableNum1", 0, 2, 60, 22, Qt::AlignCenter);
  across.TheBoardNo->setGeometry(0, ScreenScaled(24), ScreenScaled(60), ScreenScaled(22));
  for (QLabel* label : {upright.TableNum, upright.TheBoardNo, across.TableNum, across.TheBoardNo}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  struct TShapes {
    const char* Suffix;
    std::array<QRect, 4> Seats;  // by seat, in design pixels
    QRect Dealer, Vul;
  };
  // The four rectangles follow the seat numbers North, East, South, West: top, right, bottom,
  // left. DupBoard colours the shapes by seat number, so another order here would show the
  // vulnerability on the wrong sides.
  static const TShapes shapes[2] = {
      {"", {QRect(35, 34, 60, 12), QRect(112, 34, 12, 72), QRect(35, 94, 60, 12), QRect(6, 34, 12, 72)},
       QRect(20, 50, 90, 20), QRect(20, 70, 90, 20)},
      {"1", {QRect(100, 2, 40, 8), QRect(176, 2, 8, 44), QRect(100, 38, 40, 8), QRect(66, 2, 8, 44)},
       QRect(76, 10, 98, 14), QRect(76, 24, 98, 14)}};
  for (int i = 0; i < 2; ++i) {
    TBoardPicture& picture = BoardPictures[i];
    const TShapes& design = shapes[i];
    for (THand seat : {North, South, West, East}) {  // in the order designed
      const QRect& r = design.Seats[seat];
      picture.VulShapes[seat] = MakeShape(picture.Board, QString::fromStdString("Vul" + SeatNameConst[seat]) + design.Suffix,
                                          r.left(), r.top(), r.width(), r.height());
    }
    const QRect& d = design.Dealer;
    picture.TheDealer->setGeometry(ScreenScaled(d.left()), ScreenScaled(d.top()), ScreenScaled(d.width()),
                                   ScreenScaled(d.height()));
    picture.TheDealer->setAlignment(Qt::AlignCenter);
    const QRect& v = design.Vul;
    picture.TheVul = MakeLabel(picture.Board, (std::string("TheVul") + design.Suffix).c_str(), v.left(), v.top(),
                               v.width(), v.height(), Qt::AlignCenter);
  }
}

void TVortanix::SetUpDealViews() {
  SetUpBoardPictures();
  for (TBridgeGrid* grid : HandGridsByPos) {
    // a hand as text: four rows of letters on the window's colour, no lines, nothing to scroll
    grid->SetColCount(14);
    // One row for each suit, the highest suit value on top: GetCellFormat reads the suit as 3
    // minus the row, so row 0 is suit 3. Column 0 is left to the suit mark, and the other thirteen
    // hold a card each, enough for the longest suit.
    grid->SetRowCount(4);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetLeftCol(0);
    grid->SetTopRow(0);
    grid->SetScrollBars(ssNone);
    grid->Options = 0;
    grid->setFrameShape(QFrame::NoFrame);
    // Whole pixels: a grid 90 high gets rows of 22 and keeps 2 pixels over at the bottom.
    grid->SetDefaultRowHeight(grid->height() / 4);
  }
  for (TBridgeGrid* grid : HandGridsByPos)
    grid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { GetCellFormat(g, c, r, f); };
  ScoreGrid->Sortable = true;  // by the clicked column
  ScoreGrid->OnHeaderClick = [this](TGridView* g, bool isColumn, int i) { ScoreGridHeaderClick(g, isColumn, i); };
  ScoreGrid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) {
    ScoreGridGetCellFormat(g, c, r, f);
  };
  // The ID is copied as the editor opens, because DealRec.ID changes as soon as the window moves
  // to another deal. Typing sets BidEditing separately, so an editor opened and left untouched
  // does not count as an edit.
  connect(BidGrid, &TAuctionGrid::EditorOpened, this,
          Guarded([this] { AuctionEditID = BridgeFile ? BridgeFile->DealRec.ID : std::string(); }));
  connect(BidGrid, &TAuctionGrid::EditorTyped, this, Guarded([this] { BidEditing = true; }));
  SetUpEventCommands();
}

// With SameDeal the record in memory is kept and just the play starts over. Otherwise the deal
// named by rec.ID is read, so the caller must have set that ID, and seats, caption and contract
// are ready before StartNewHand lays out the table.
void TVortanix::ProcessDeal(bool SameDeal) {
  if (!BridgeFile) return;
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  // DDChangesDealID remembers the deal processed last, so the flag is true when the same ID comes
  // in again. Further down a false flag empties DDCards, which keeps one deal's changes from being
  // applied to the next.
  DDChangesDone = rec.ID == DDChangesDealID;
  if (!DDChangesDone) DDChangesDealID = rec.ID;
  // Has to stand before BidEditing is cleared and the record is read again; below them it would no
  // longer find the flag as the typing left it.
  BidGridcheck();
  if (!SameDeal) {
    BidEditing = false;
    file.ReadDealAndTables();
    // Picked before the load on purpose: the viewer's table is the one loaded.
    if (StartDealText != CurrentDealText && rec.SameDealIDs.size() > 1 && ArrivedByDeal) PickViewerTable();
    StartDealText = CurrentDealText;  // arrived: the deal drawn again later stays at the table shown
    file.LoadDeal(rec.ID, rec, false);
    ShowImportReport(file.TakeTablesReport());
    file.FindOtherTables();  // the loaded row's place among the tables
    if (!DDChangesDone) file.DDCards.clear();  // a restart of the same deal keeps its changes
    HasScoreTable = !rec.DataValue("ScoreTable").empty();
    ShowTotalScores->setText(QString::fromStdString(Msg("s_showtotalscore", "Show Total Score")));
    ShowTotalScores->setVisible(HasScoreTable);
    file.LoadTeamNames();
    DealToSeats(file);
    ClearDDPanel();
    std::string caption = file.FileCaption();
    if (!IsUnknownValue(rec.Event)) caption += "  -  " + rec.Event;
    setWindowTitle(QString::fromStdString("Vortanix " + ProgramVersion + " -  " + caption));
    HtmlViewer1->hide();
    if (!file.ImportErrors.empty()) file.ShowImportErrors();
    // A contract takes at least two characters, a level and a strain as in 3N, so anything shorter
    // counts as missing. The single letter P is the exception: a passed-out deal is a real result
    // and must not be replaced by par.
    if (rec.Contract.size() < 2 && rec.Contract != "P") {
      // no contract recorded: the par contract is played
      rec.ContractCode = rec.ParContract;
      rec.Trump = ContractStrain(rec.ParContract);
      rec.Level = uint8_t(ContractLevel(rec.ParContract));
      // Both declarer fields take the par declarer, so the view seat, the dummy and whatever else
      // reads either of them agree on the contract being played.
      rec.DeclarerSeat = rec.RecordedDeclarer = rec.ParDeclarer;
    } else {
      rec.ContractCode = StrToBid(rec.Contract);
    }
    RecordedTricks = rec.ResultTricks;
  }
  PanCtls->setEnabled(rec.Valid);
  ChangeContract->setEnabled(rec.Valid);
  BRP->ShowDDTableBut->setEnabled(rec.Valid);
  ShowNotes();
  PrintManyHands1->setEnabled(file.DealQuery.Count() > 0);
  StartNewHand(SameDeal);
}

// Goes through the tables in the order of SameDealIDs and stops at the first where the wanted
// player holds any seat. If he is at none, ID and TableIndex stay as they were and the table
// arrived at is loaded.
void TVortanix::PickViewerTable() {
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  // The record still holds the deal left: whoever sat at the bottom there is looked for here.
  std::string name = rec.PlayerNames[TableHands->ViewSeat];
  if (name.empty()) name = FixedPlayerName;
  if (name.empty()) return;  // an empty name matches no table
  for (size_t i = 0; i < rec.SameDealIDs.size(); ++i) {
    // The columns are selected in seat order, so Field(seat) is the player at that seat. Keep them
    // so when the query changes.
    const TRowSet row = file.Connection.Select("SELECT North, East, South, West FROM Game WHERE ID = ?",
                                               {DealId(rec.SameDealIDs[i])});
    if (row.Eof()) continue;
    for (int seat = North; seat <= West; ++seat)
      if (SameTextAscii(row.Field(seat), name)) {
        rec.ID = rec.SameDealIDs[i];
        rec.TableIndex = int32_t(i);
        return;
      }
  }
}

THand TVortanix::ChooseViewSeat() const {
  const TFillRecord& rec = BridgeFile->DealRec;
  // North to West names a compass seat outright and 5 asks for the declarer. Any other value asks
  // for the fixed player, with South as the answer when he is found at none of the tables.
  const int bottom = Options.BottomSeat;
  if (bottom >= North && bottom <= West) return THand(bottom);
  if (bottom == 5) return rec.DeclarerSeat;
  // the fixed player by the score panel's rule: a seat form is the player at that seat
  THand seat;
  // This table is tried first. If he sat elsewhere, the seat he held there is used here, and since
  // the deal is the same the viewer looks at the very cards he had.
  if (FindFixedSeat(rec.PlayerNames, seat, rec.DeclarerOrSouth())) return seat;
  // a named player may sit at another table of the deal
  for (const std::string& id : rec.SameDealIDs)
    if (FindFixedSeat(BridgeFile->GetPlayerNames(id), seat)) return seat;
  return South;
}

int TVortanix::FixedSeatElsewhere() const {
  const TFillRecord& rec = BridgeFile->DealRec;
  THand seat;
  if (rec.SameDealIDs.size() < 2) return -1;
  // his teammates played the board at its twin table, as the team boards pair the tables
  const std::string twin = FindTwinTable(rec.ID, rec.SameDealIDs);
  // The && is worked out before the ?:, so seat, which has no value until FindFixedSeat sets it,
  // is read only after a find. Without a twin table the names are not fetched at all.
  return !twin.empty() && FindFixedSeat(BridgeFile->GetPlayerNames(twin), seat) ? int(seat) : -1;
}

// Lays out the record as it stands and reads no deal itself. The play state is reset first, as
// SeatToPlay is used for the trick columns and the leader further down, and the solve is asked for
// last.
void TVortanix::StartNewHand(bool SameDeal) {
  TFillRecord& rec = BridgeFile->DealRec;
  CardPlay->NewHand();
  ClearDDPanel();
  ::StartNewHand(rec);  // the play state at the opening lead, no marks
  ClearAllCardMarks();
  HideAllHandCards();
  // Must come before ShowingDDTab below, which calls ProcessDeal again, and so this method, for as
  // long as HideTrkBtn is visible.
  if (!SameDeal) HideTrkBtnClick();
  // The recorded tricks belong to the recorded contract, so the button stays off when another
  // contract, such as par, is being played, when the deal was passed out, or when Play has a size
  // of 3 or less.
  BRP->ShowTrksBut->setEnabled(rec.ContractCode != PassCode && rec.ContractCode == rec.RecordedContract &&
                               rec.Play.size() > 3);
  PanCtls->ButResetHand->setEnabled(true);
  PanCtls->ButUndo->setEnabled(false);
  if (rec.Valid) TableHands->ViewSeat = ChooseViewSeat();
  PanCtls->ShowDDCardsOn(Options.DDCardsOn);
  // ArrangeSeats evaluates the hands and writes the strips' captions, points included, so the
  // cards must be in the seats and ViewSeat chosen before it.
  DealToSeats(*BridgeFile);
  TableHands->ArrangeSeats();
  TrickLeader = SeatToPlay;
  for (int seat = North; seat <= West; ++seat) {
    SeatDisplay(seat).DealToPanels(rec.Trump);
    SeatDisplay(seat).EnablePlayableCards(false);
  }
  DupBoard();
  SizeGrids();
  UpdateNavigation();
  TableHands->Show4Hands();
  CardPlay->ShowTricksWon();
  // The opening leader gets the first column and the others follow clockwise, wrapping after West:
  // a lead from West (3) gives 3, 0, 1, 2, that is West, North, East, South.
  for (int i = 0; i < 4; ++i) PriorTrkPanel->TrickColumnSeats[i] = THand((SeatToPlay + i) % 4);
  BridgeFile->LoadPlayNotes();
  FillBids();
  ShowActualContract();
  // An open table is filled again for the deal, also on a restart. When it is closed, a new deal
  // still needs its par shown, which the null sender asks for; a restart keeps the par already
  // there.
  if (DDTableShown)
    ShowingDDTab(BRP->ShowDDTableBut);
  else if (!SameDeal)
    ShowingDDTab(nullptr);
  PlayMsg->hide();
  BidGrid->viewport()->update();
  // The window paints the deal first; the solve for the opening leader follows.
  CardPlay->SolveAfterPaint();
}

void TVortanix::UpdateNavigation() {
  EnableBrowseCommands();
  Jumptodeal->setEnabled(true);
}

void TVortanix::ShowActualContract() { BRP->ShowActualContract(BridgeFile->DealRec, FixedSeatElsewhere()); }

void TVortanix::DupBoard() {
  const TFillRecord& rec = BridgeFile->DealRec;
  auto text = [](QLabel* label, const std::string& value) { label->setText(QString::fromStdString(value)); };
  // The upright picture goes with North or South at the bottom, the wide one with East or West.
  // Both are filled below whichever shows.
  const bool vertical = TableHands->ViewSeat == North || TableHands->ViewSeat == South;
  BoardPictures[0].Board->setVisible(vertical);
  BoardPictures[1].Board->setVisible(!vertical);
  const int frame = ZoomMargin(1, MainZoom);
  for (int i = 0; i < 2; ++i) {
    const TBoardPicture& picture = BoardPictures[i];
    text(picture.TableNum, " # " + rec.ID);
    picture.Numbers->setToolTip(QString::fromStdString(rec.Event));
    text(picture.TheBoardNo, rec.Board);
    text(picture.TheVul, VulTexts[int(rec.VulCode)]);
    text(picture.TheDealer, SeatLetters[rec.DealerSeat]);
    for (int seat = North; seat <= West; ++seat) {
      const TColor fill = IsVulnerable(rec.VulCode, seat) ? VulRed : NotVulGrey;
      // In the upright picture all four shapes have a frame, black for the dealer and white for
      // the rest. In the wide one the dealer alone has a frame, one white pixel, and the black
      // passed for the others goes unused at width 0.
      const bool dealer = seat == rec.DealerSeat;
      if (i == 0)
        PaintShape(picture.VulShapes[seat], fill, dealer ? 0x000000 : 0xFFFFFF, frame);
      else
        PaintShape(picture.VulShapes[seat], fill, dealer ? 0xFFFFFF : 0x000000, dealer ? 1 : 0);
    }
  }
  for (QLabel* label : {BoardPictures[1].TableNum, BoardPictures[1].TheBoardNo}) {
    QFont font = label->font();
    // Three digits need the smaller type in these narrow labels: board 12 gets 9 points, board 128
    // gets 8. A board that is not a number counts as 0 and gets 9.
    font.setPointSize(StrToIntDef(rec.Board, 0) < 100 ? 9 : 8);
    label->setFont(font);
  }
  DateLabel->setText(IsUnknownValue(rec.Date) ? QString() : QString::fromStdString(rec.Date));  // "?": not known
  const std::string comment = rec.DataValue("_Event");
  EventLabel->setToolTip(QString::fromStdString(comment));
  // Towards the score panel, but within the file panel that holds it, its margin on both sides.
  EventLabel->resize(std::min(BRP->VortanixScorePanel->mapTo(ClientArea, QPoint(0, 0)).x() -
                                  EventLabel->mapTo(ClientArea, QPoint(0, 0)).x(),
                              PanFile->width() - 2 * EventLabel->x()),
                     EventLabel->height());
  EventLabel->setText(Options.ShowEvent ? QString::fromStdString(WrapAtUnderscores(rec.Event, 10)) : QString());
}

// Settings are added from the general to the special, and an early return leaves the cell with
// those made so far: background first, then letter size, then the chosen card's frame, then the
// double-dummy marks.
void TVortanix::GetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions) {
  FormatOptions.BrushColor = FormColor;
  FormatOptions.HAlign = 0;  // the hand reads from its suit mark on
  const std::string text = Sender->Cells(ACol, ARow);
  if (ACol == 0 || text.empty() || text == " ") return;
  // Seats move between the panels with the viewer, so the grid's own place does not tell whose
  // hand it shows; its Tag must hold the seat number.
  const int seat = Sender->property("Tag").toInt();
  if (seat < North || seat > West || !Seats[seat]) return;
  const TSuit suit = TSuit(3 - ARow);
  const int length = LiveSeat(seat).Suits[suit].CardCount();
  if (ACol > length) return;
  // Suits of eight cards or more get smaller letters to fit the row. A ten written with two digits
  // loses 2 points more, so it is 11 in a short suit and 8 in a long one.
  int size = length < 8 ? 13 : 10;
  if (text.starts_with("10")) size -= 2;
  FormatOptions.Font.setPointSize(size);
  const TFillRecord& rec = BridgeFile->DealRec;
  if (seat != SeatToPlay || rec.ContractCode == PassCode) return;
  // Just the first character is read, so a ten shown as 10 reaches LetterToRank as '1'.
  const CardCode card = MakeCard(suit, LetterToRank(text[0], LanguageNo));
  const TCardMark* mark = CardMarkOf(seat, card);
  if (mark && mark->Preselected) {  // the letter's frame, as the card's
    FormatOptions.BorderMode = 1;
    FormatOptions.BorderColor = CardHiliteColor;
    FormatOptions.BorderWidth = std::max(2, CardHiliteWidth / 2);
  }
  // The frame above marks the user's own choice and shows in either case. The underlined recorded
  // card and the double-dummy colour give help away, so they wait for DDCardsOn.
  if (!Options.DDCardsOn) return;
  if (card == CardPlay->RecordedCard && rec.PlayFollowsRecord()) FormatOptions.Font.setUnderline(true);
  if (mark) FormatOptions.BrushColor = HandCellDDColor(mark->DDTricks, FormColor);
}

void TVortanix::ScoreGridHeaderClick(TGridView*, bool IsColumn, int Index) {
  if (!IsColumn) return;
  auto among = [Index](std::initializer_list<int> columns) {
    for (int c : columns)
      if (c == Index) return true;
    return false;
  };
  // CompareKind must be set before SortColumn runs. The lists hold column indices, so a column
  // inserted or moved in the score grid means changing them too; a column in none of them gets
  // kind 1.
  if (among({5, 6, 7, 9, 14, 37, 38, 39}))
    ScoreGrid->CompareKind = 4;
  else if (Index == 0)
    ScoreGrid->CompareKind = 12;
  else if (among({2, 3, 4, 11, 12, 13, 26, 27, 32}))
    ScoreGrid->CompareKind = 8;
  else
    ScoreGrid->CompareKind = 1;
  ScoreGrid->SortColumn(Index);
  ScoreGrid->viewport()->update();
}

void TVortanix::ScoreGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions) {
  if (ACol >= Sender->ColCount() || ARow >= Sender->RowCount()) return;
  FormatOptions.Font.setFamily("Times New Roman");
  if (ARow == 0) {
    FormatOptions.Font.setPointSize(9);
    FormatOptions.Font.setBold(true);
    FormatOptions.HAlign = 2;
    FormatOptions.BrushColor = PanelColorOf(Options.BackgroundColor);
    const bool sorted = FormatOptions.SortCol == ACol;
    // White for a column not sorted by, green for ascending and red for descending, with red in
    // the low byte.
    FormatOptions.FontColor = !sorted ? 0xFFFFFF : FormatOptions.Ascending ? 0x00FF00 : 0x0000FF;
    QFont own = Sender->font();
    own.setPointSize(12);
    Sender->setFont(own);
    return;
  }
  FormatOptions.Font.setPointSize(9);
  FormatOptions.Font.setBold(false);
  // The fixed player's row is white, and his own cell in it light blue (blue F0, green CA, red
  // A6).
  if (ARow == FixedPlayerScoreRow) FormatOptions.BrushColor = ACol == FixedPlayerScoreCol ? 0xF0CAA6 : 0xFFFFFF;
  FormatOptions.HAlign = ACol == 0 ? 4 : 3;
}

void TVortanix::Hideshowoppscards1Click() {
  // Switched even with no file open, so the next deal loaded follows the choice. Show4Hands below
  // reads the option afresh for every seat.
  Options.Show4Hands = !Options.Show4Hands;
  if (!BridgeFile) return;
  TableHands->Show4Hands();
  ShowTableCards(true);
  // While a play is under way this step is left out, so that it is not started from here in the
  // middle of that play.
  if (!CardPlay->PlayBusy()) CardPlay->BeforeEachPlay(true);
}

void TVortanix::EnableBrowseCommands() {
  const bool listed = BridgeFile && BridgeFile->DealList.Count() > 0 && !BridgeFile->DealList.Eof();
  bool nextOn = false, priorOn = false, tablesOn = false;
  if (listed) {
    const TRowSet& list = BridgeFile->DealList;
    const std::string& deal = list.Field("Deal");
    nextOn = list.Field("ID") != BridgeFile->MaxID && deal != BridgeFile->LastDeal;
    // A different deal must lie ahead: rows after the last one's deal may repeat it.
    if (nextOn) {
      nextOn = false;
      // At row 1 of deals 7, 7, 8 the search meets 8 and the move is allowed; at row 1 of 7, 8, 8
      // it meets only 8 again and the move stays off.
      for (int row = list.RecNo() + 1; row < list.Count() && !nextOn; ++row)
        nextOn = list.Value(row, list.ColumnIndex("Deal")) != deal;
    }
    // Going back needs no more than an earlier row, which may be another table of the same deal.
    priorOn = list.RecNo() > 0;
    // Refreshes SameDealIDs, which the next line counts; a single entry means there is no other
    // table to go to.
    BridgeFile->FindOtherTables();
    tablesOn = BridgeFile->DealRec.SameDealIDs.size() > 1;
  }
  EnableDealMoves(nextOn, priorOn, tablesOn);
}

void TVortanix::EnableDealMoves(bool next, bool prior, bool tables) {
  NextHand1->setEnabled(next);
  PriorHand1->setEnabled(prior);
  NextTable->setEnabled(tables);
}

void TVortanix::ShowDDTable(QObject* Sender) {
  HideTrkBtnClick();
  // The flag is a standing choice that StartNewHand reads at each deal, so it turns even when no
  // file is open.
  DDTableShown = !DDTableShown;
  if (!BridgeFile) return;
  if (!DDPanel->isHidden())
    ClearDDPanel(Sender);
  else
    ShowingDDTab(Sender);
}

// A null sender brings just the par up to date; any other sender also opens the table. If
// HideTrkBtn is visible the deal is loaded afresh first, so par and table are shown for a deal
// back at its start.
void TVortanix::ShowingDDTab(QObject* Sender) {
  if (!BRP->HideTrkBtn->isHidden()) ProcessDeal(false);
  if (!BridgeFile) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  BRP->ShowPar(rec, DDBiddingCode(*BridgeFile, rec.ID));
  if (!Sender) return;
  DDPanel->ShowTricks(rec, MainZoom);
  BRP->ShowDDTableShown(true);
  ShowTableCards(false);
  PriorTrkPanel->hide();
  DDPanel->show();
  // Show4Hands raises the hand panels whenever it runs, and StartNewHand calls it before coming
  // here, so the table is put in front of its siblings again after it is shown.
  DDPanel->raise();
}
