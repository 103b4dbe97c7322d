// The main window's making and its life: the controls and menus, the solver and the seats and the
// card play at the start, the first showing, and what the end writes.
#include "mainwindow/window/vortanix_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/dd_answers.h"
#include "core/dd_library.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/new_version.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/color_panel.h"
#include "display/color_progress.h"
#include "display/command_slot.h"
#include "display/dd_solve_worker.h"
#include "display/menu_commands.h"
#include "display/panel_button.h"
#include "display/panel_card.h"
#include "display/program_options.h"
#include "display/seat_display.h"
#include "display/window_captions.h"
#include "display/window_keys.h"
#include "display/window_placement.h"
#include "mainwindow/dialogs/new_version_form.h"
#include "mainwindow/dialogs/translate_notice.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/results_view.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/panels/trick_panel.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"

namespace {

// A control of the window made at its design place; the layout pass puts it back there when the
// place says so.
template <class TControl>
TControl* Make(const char* name, QWidget* parent, std::vector<QWidget*>& laidOut) {
  auto* control = MakeDesigned<TControl>(name, parent);
  if (DesignPlace(name).LaidOut) laidOut.push_back(control);
  return control;
}

// The client area scrolls where the screen cannot hold it at the zoom step. The keys pass it by:
// arrows and page keys belong to the window, never to the scrolling.
class TClientScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

}  // namespace

std::string DDLibraryToLoad = DDLibraryName;

void ResetProgramStart() {
  DDLibraryToLoad = DDLibraryName;
}
[[maybe_unused]] const bool programStartJoined = JoinProgramReset(ResetProgramStart);

TVortanix::TVortanix(std::vector<std::string> parameters, QWidget* parent)
    : QMainWindow(parent), Parameters(std::move(parameters)) {
  setObjectName("Vortanix");
  KeepWindowsOnWorkArea();
  CreateMenus();
  CreateControls();
  CreateHelpMenu();
  PBNmsg2 = new QLabel(this);
  PBNmsg2->setObjectName("PBNmsg2");
  PBNmsg2->hide();
  Caption(PBNmsg2, "PBNmsg2",
          "Right click a PBN or LIN bridge file and choose this Vortanix as the default program in \"Open with . . .\"");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(10000);
  connect(Timer1, &QTimer::timeout, this, Guarded(this, &TVortanix::Timer1Timer));
  Timer3 = new QTimer(this);
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(50);
  connect(Timer3, &QTimer::timeout, this, Guarded(this, &TVortanix::Timer3Timer));
  resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + menuBar()->sizeHint().height());
  FormCreate();
}

TVortanix::~TVortanix() { FormDestroy(); }

void TVortanix::CreateMenus() {
  // Every shortcut belongs to this window: an editor with the focus keeps its own keys.
  auto command = [this](QMenu* menu, const char* name, const char* english, QKeySequence keys = {}) {
    QAction* action = NewCommand(menu ? static_cast<QWidget*>(menu) : menuBar(), name, english, keys);
    Caption(action, name, english);
    return action;
  };
  File1 = NewMenu(menuBar(), "File1", "File");
  Caption(File1, "File1", "&File");
  CreateFileCommands(File1);
  CreatePrintCommands(File1);
  File1->addSeparator();
  // Ctrl held with a deal move goes to the end of the list.
  auto dealMove = [this](const char* name) {
    return [this, name] { NextDealClick(name, QApplication::keyboardModifiers() & Qt::ControlModifier); };
  };
  NextHand1 = command(File1, "NextHand1", "Next Deal", Qt::Key_F3);
  PriorHand1 = command(File1, "PriorHand1", "Prior Deal", Qt::Key_F2);
  NextTable = command(File1, "NextTable", "Next Table", QKeySequence(Qt::CTRL | Qt::Key_N));
  EnableDealMoves(false, false, false);
  connect(NextHand1, &QAction::triggered, this, Guarded(dealMove("NextHand1")));
  connect(PriorHand1, &QAction::triggered, this, Guarded(dealMove("PriorHand1")));
  connect(NextTable, &QAction::triggered, this, Guarded(this, &TVortanix::NextTableClick));
  ChangeContract = command(File1, "ChangeContract", "&Change Contract", QKeySequence(Qt::CTRL | Qt::Key_C));
  ChangeContract->setEnabled(false);
  connect(ChangeContract, &QAction::triggered, this, Guarded(this, &TVortanix::ChangeContractClick));
  CreateSavePlayCommands(File1);
  EnableSaveCommands(false);  // until a file is open
  File1->addSeparator();
  Exit1 = command(File1, "Exit1", "Exit", QKeySequence(Qt::CTRL | Qt::Key_X));
  connect(Exit1, &QAction::triggered, this, Guarded(this, &TVortanix::Exit1Click));
  Scoreboard1 = command(nullptr, "Scoreboard1", "&Scoreboard", QKeySequence(Qt::CTRL | Qt::Key_S));
  Scoreboard1->setEnabled(false);  // until a file is open
  connect(Scoreboard1, &QAction::triggered, this, Guarded(this, &TVortanix::ScoreBoardClick));
  TeamScores1 = command(nullptr, "TeamScores1", "&Team Scores", QKeySequence(Qt::CTRL | Qt::Key_T));
  TeamScores1->setEnabled(false);  // until a file with team matches is open
  connect(TeamScores1, &QAction::triggered, this, Guarded(this, &TVortanix::TeamScores1Click));
  FilterDeals1 = command(nullptr, "FilterDeals1", "Filter &Deals", QKeySequence(Qt::CTRL | Qt::Key_F));
  FilterDeals1->setEnabled(false);  // until a file is open
  connect(FilterDeals1, &QAction::triggered, this, Guarded(this, &TVortanix::FilterDeals1Click));
  connect(command(nullptr, "Options1", "&Options", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this,
          Guarded(this, &TVortanix::Options1Click));
  CreateLanguageMenu();
}

void TVortanix::CreateControls() {
  auto* scroll = new TClientScroll(this);
  scroll->setObjectName("ClientScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);  // the client fills the window, and is never below its design size
  ClientArea = new QWidget;
  ClientArea->setObjectName("ClientArea");
  scroll->setWidget(ClientArea);
  ClientArea->setAutoFillBackground(true);
  setCentralWidget(scroll);
  ClientArea->installEventFilter(this);
  WindowKeys = std::make_unique<TWindowKeys>([this](QObject* receiver, QKeyEvent* event, bool held) {
    return WindowKeyPress(receiver, event, held);
  });
  // In the order of the design: a later control lies over an earlier one of the same parent.
  std::vector<QWidget*>& l = LaidOut;
  for (int i = 0; i < 2; ++i) {
    TBoardPicture& picture = BoardPictures[i];
    const bool upright = i == 0;
    picture.Board = Make<QFrame>(upright ? "DupBd" : "DupBdHorz", ClientArea, l);
    picture.Numbers = Make<QFrame>(upright ? "Dup" : "Dup1", picture.Board, l);
    picture.TheDealer = Make<QLabel>(upright ? "TheDealer" : "TheDealer1", picture.Board, l);
  }
  for (int pos : {0, 3}) SetUpHandPanel(pos);
  Table = Make<QFrame>("Table", ClientArea, l);
  DDPanel = Make<TDDTablePanel>("DDPanel", Table, l);
  SetUpHandPanel(1);
  PlayMsg = Make<TBridgeLab>("PlayMsg", ClientArea, l);
  PlayMsg->SetCaption("");
  PBar = Make<TColorProgress>("PBar", ClientArea, l);
  ConvertLabel = Make<QLabel>("ConvertLabel", ClientArea, l);
  PanFile = Make<QFrame>("PanFile", ClientArea, l);
  DateLabel = Make<QLabel>("DateLabel", PanFile, l);
  EventLabel = Make<QLabel>("EventLabel", PanFile, l);
  InvalidMsg = Make<QLabel>("InvalidMsg", PanFile, l);
  SetUpHandPanel(2);
  PanCtls = Make<TPlayButtons>("PanCtls", ClientArea, l);
  BRP = Make<TScorePanel>("BRP", ClientArea, l);
  BidGrid = Make<TAuctionGrid>("BidGrid", ClientArea, l);
  ScorePanel = Make<QFrame>("ScorePanel", ClientArea, l);
  ScoreGrid = Make<TBridgeGrid>("ScoreGrid", ScorePanel, l);
  HtmlViewer1 = Make<TResultsView>("HtmlViewer1", ClientArea, l);
  PriorTrkPanel = Make<TTrickPanel>("PriorTrkPanel", ClientArea, l);
  for (QFrame* panel : {BoardPictures[0].Board, BoardPictures[0].Numbers, BoardPictures[1].Board,
                        BoardPictures[1].Numbers, Table, PanFile, ScorePanel})
    panel->setAutoFillBackground(true);
  for (int i = 0; i < 2; ++i) {
    QLabel* number = BoardPictures[i].TheBoardNo = new QLabel(BoardPictures[i].Numbers);
    number->setObjectName(i == 0 ? "TheBoardNo" : "TheBoardNo1");
    number->setAlignment(Qt::AlignCenter);
  }
  QFont bold = DateLabel->font();
  bold.setBold(true);
  DateLabel->setFont(bold);
  EventLabel->setWordWrap(true);

  // The panels' buttons that are not the card play's.
  connect(BRP->ShowTrksBut, &QPushButton::clicked, this, Guarded([this] { ShowTrkBtnClick(); }));
  connect(BRP->HideTrkBtn, &QPushButton::clicked, this, Guarded([this] { HideTrkBtnClick(BRP->HideTrkBtn); }));
  connect(BRP->ShowDDTableBut, &QPushButton::clicked, this, Guarded([this] { ShowDDTable(BRP->ShowDDTableBut); }));
  connect(BRP->DonateButton, &QPushButton::clicked, this, Guarded(this, &TVortanix::DonateBtnClick));
  connect(DDPanel, &TDDTablePanel::Clicked, this, Guarded(this, &TVortanix::DDPanelClick));

  ResolveTimer = new QTimer(this);
  ResolveTimer->setObjectName("ResolveTimer");
  ResolveTimer->setSingleShot(true);
  ResolveTimer->setInterval(150);
  connect(ResolveTimer, &QTimer::timeout, this, Guarded(this, &TVortanix::ResolveAfterResize));
}

void TVortanix::SetUpHandPanel(int pos) {
  static const char* const seatNames[] = {"North", "East", "South", "West"};
  const std::string seat = seatNames[pos];
  HandPanels[pos] = Make<QFrame>(("Hand" + seat).c_str(), ClientArea, LaidOut);
  HandPanels[pos]->setAutoFillBackground(true);
  SeatStrips[pos] = Make<QLabel>(("Rotated" + seat).c_str(), HandPanels[pos], LaidOut);
  HandGridsByPos[pos] = Make<TBridgeGrid>(("BG" + std::to_string(pos + 1)).c_str(), HandPanels[pos], LaidOut);
}

void TVortanix::SetUpHandPanels() {
  for (int pos = 0; pos < 4; ++pos) {
    SeatStrips[pos]->setText(" ");
    HandGridsByPos[pos]->SetCurrent(-1, -1);
    HandGridsByPos[pos]->move(pos % 2 == 0 ? HandPanels[pos]->width() - ScreenScaled(210) : 0, HandGridsByPos[pos]->y());
  }
  TableHands = std::make_unique<TTableHands>(
      TTableHands::TPanels{this, ClientArea, Table, HandPanels, SeatStrips, HandGridsByPos}, MainZoom);
  TableHands->SetUpSeatDisplays();
}

void TVortanix::FormCreate() {
  // The library opens and sets itself up on the solve worker once the window has painted.
  SolveWorker = std::make_unique<TDDSolveWorker>(nullptr, DDLibraryToLoad);
  UpdateScreenScale();
  CardFrameWidth = int(RoundHalfEven(1 * ScreenScale));
  CardHiliteWidth = int(RoundHalfEven(9 * ScreenScale));
  bool folderCreated = SetProgramFolders();
  OpenOptions();
  // The settings file itself is written when the program ends.
  if (folderCreated) ShowMessage(Msg("sfilecreated", "File created") + ": " + OptionsFileName);
  LanguageNo = LanguageIndex(Options.Language);
  LanguageChange();
  BRP->ShowDDTableBut->setEnabled(false);  // until a file is open
  BoardPanel = Table;
  CreateSeats();
  SetUpHandPanels();
  SetUpDealViews();
  ImportSink = std::make_unique<GaugeProgressSink>(PBar, ConvertLabel);
  SetImportProgress(ImportSink.get());
  TableLeftAtStart = DesignPlace("Table").Left;
  AdjustWest();
  // A missing library ends the program before any window shows.
  if (ReportDDLibraryOpening(FindDDLibrary(DDLibraryToLoad), DDLibraryToLoad) != 0) {
    StartFailed = true;
    SolveWorker.reset();
    return;
  }
  SolveWorker->OpenAfterFirstPaint(this);
  connect(SolveWorker.get(), &TDDSolveWorker::OpeningFailed, this, [this](int code) {
    ReportDDLibraryOpening(code, DDLibraryToLoad);
    close();
    QCoreApplication::exit(1);
  });
  // every answer holds for its own position, also one the play has left since
  connect(SolveWorker.get(), &TDDSolveWorker::Answered, this,
          Guarded([](const TDDWorkerAnswer& answer) { DDAnswers.Keep(answer.Position, answer.Solutions, answer.Solve); }));
  SetUpCardPlay();
  std::srand(unsigned(std::time(nullptr)));
}

void TVortanix::SetUpCardPlay() {
  const TCardPlay::TControls controls{.Buttons = PanCtls,
                                      .PlayMsg = PlayMsg,
                                      .TricksBoard = BRP->VortanixScorePanel};
  CardPlay = std::make_unique<TCardPlay>(controls, *TableHands, SolveWorker);
  CardPlay->ClearForCard = [this] {
    ClearDDPanel();
    if (!BidGridcheck()) return false;
    HideTrkBtnClick();
    return true;
  };
  connect(CardPlay.get(), &TCardPlay::SolverGaveUp, this, Guarded(this, &TVortanix::Exit1Click));
  connect(CardPlay.get(), &TCardPlay::DDPlayEnded, this, Guarded(this, &TVortanix::DDPlayFinished));
  connect(CardPlay.get(), &TCardPlay::RestartRequested, this, Guarded([this](bool dropChanges) {
            if (dropChanges) DDChangesDealID.clear();
            ProcessDeal(false);
          }));
  QAction* opponents = AddFileCommand("Hideshowoppscards1",
                                      QString::fromStdString(CaptionText("TVortanix", "Hideshowoppscards1",
                                                                         "Hide/Show Opponents Cards")),
                                      Qt::Key_F6);
  connect(opponents, &QAction::triggered, this, Guarded(this, &TVortanix::Hideshowoppscards1Click));
}

void TVortanix::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (ShownOnce) return;
  ShownOnce = true;
  // Where the player left it, before it is mapped and before a notice or the command line's file
  // asks anything over it: a window maximized before it is mapped is mapped maximized, where a
  // request of a window just mapped may reach the window manager before it manages the window.
  RestoreFormPlace(Options.FormRect, Options.FormMaximized, this);
  // After the window is on screen: the steps of the first showing may open dialogs.
  QMetaObject::invokeMethod(this, Guarded(this, &TVortanix::FormShow), Qt::QueuedConnection);
}

void TVortanix::FormShow() {
  MainFormShown = true;
  ButtonFrameColor = 0x00FF00;
  ButtonFrameWidth = 5;
  EnableDealMoves(false, false, false);
  CardPlay->SlidingFromOptions();
  setWindowTitle(QString::fromStdString("Vortanix " + ProgramVersion));
  SetColors();
  if (VersionCheckDue(Now(), Options.LastUpdateCheck) && CheckForNewVersion(Options.NewVersionPage)) {
    TNewVersionForm notice(this);
    notice.exec();
    Options.LastUpdateCheck = Now();
  }
  if (Options.AskFileExt) {
    ShowMessage(PBNmsg2->text().toStdString());
    ShowMessage(Msg("sbscreens",
                    "Most Vortanix Windows may be repositioned or resized by dragging a corner, and Vortanix will "
                    "remember."));
    Options.AskFileExt = false;
  }
  if (LanguageNo > 0 && !NoMsgList.count(IntToStr(LanguageNo))) Timer3->start();
  OpenCommandLineFile();
  RezoomPending = true;
  MainZoom = 0;
  FormResize();
  // the zoom's layout may have sized it anew; a maximized one is the window manager's to size
  if (!Options.FormMaximized) FitFormOnScreen(Options.FormRect, this);
}

void TVortanix::OpenCommandLineFile() {
  if (Parameters.empty() || Parameters[0].empty()) return;
  OpenDialogFiles = {std::filesystem::absolute(Parameters[0]).string()};
  OpenFiles();
}

void TVortanix::FormDestroy() {
  // A window never shown has no place of its own to remember.
  if (MainFormShown) {
    Options.FormRect = FormBounds(this);
    Options.FormMaximized = FormMaximized(this);
  }
  // The card deck is freed here once it exists.
  SaveOptions();
  if (CardPlay) CardPlay->CancelCycle();
  SolveWorker.reset();  // the library's memory is freed once its last call has ended
  if (DDLib.FreeMemory && !StartFailed) DDLib.FreeMemory();
  FreeSeats();
  ResetSeatDisplays();  // the window owns their controls
  SetImportProgress(nullptr);
  BoardPanel = nullptr;
  ResetBridgeFile();  // commits and closes the open file
  MainFormShown = false;
}

void TVortanix::UniqueInstance1OtherInstance(int, const std::vector<std::string>&) {
  ShowMessage(Msg("sb_secondcopy", "Another copy of Vortanix is running. This one is being terminated now."));
}

void TVortanix::Timer1Timer() {
  Timer1->stop();
  InvalidMsg->hide();
}

void TVortanix::Timer3Timer() {
  Timer3->stop();
  TTranslateForm notice(this);
  notice.exec();
}
