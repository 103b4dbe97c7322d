#include "mainwindow/window/program_start.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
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
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/options.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "core/progress.h"
#include "display/color_panel.h"
#include "display/command_slot.h"
#include "display/desktop_services.h"
#include "display/panel_button.h"
#include "display/panel_card.h"
#include "display/program_options.h"
#include "display/bc_button.h"
#include "display/dd_solve_worker.h"
#include "display/seat_display.h"
#include "display/window_captions.h"
#include "display/window_placement.h"
#include "mainwindow/window/language.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/dialogs/message_boxes.h"
#include "mainwindow/dialogs/new_version_form.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/dialogs/single_copy.h"
#include "mainwindow/dialogs/translate_notice.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/vortanix_window.h"

std::string DDLibraryToLoad = DDLibraryName;

void ResetProgramStart() {
  DDLibraryToLoad = DDLibraryName;
}
[[maybe_unused]] const bool programStartJoined = JoinProgramReset(ResetProgramStart);

void TVortanix::FormCreate() {
  // The library opens and sets itself up on the solve worker once the window has painted.
  SolveWorker = std::make_unique<TDDSolveWorker>(nullptr, DDLibraryToLoad);
  UpdateScreenScale();
  CardFrameWidth = int(RoundHalfEven(1 * ScreenScale));
  CardHiliteWidth = int(RoundHalfEven(9 * ScreenScale));
  bool folderCreated = SetProgramFolders();  // throws when the settings folder cannot be made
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
  const TCardPlay::TControls controls{.ClientArea = ClientArea,
                                      .Table = Table,
                                      .SeatStrips = SeatStrips,
                                      .HandGrids = HandGridsByPos,
                                      .Buttons = PanCtls,
                                      .PlayMsg = PlayMsg,
                                      .TricksBoard = BRP->VortanixScorePanel};
  CardPlay = new TCardPlay(controls, *TableHands, SolveWorker, this);
  CardPlay->ClearForCard = [this] {
    ClearDDPanel();
    if (!BidGridcheck()) return false;
    HideTrkBtnClick();
    return true;
  };
  connect(CardPlay, &TCardPlay::SolverGaveUp, this, Guarded(this, &TVortanix::Exit1Click));
  connect(CardPlay, &TCardPlay::DDPlayEnded, this, Guarded(this, &TVortanix::DDPlayFinished));
  connect(CardPlay, &TCardPlay::RestartRequested, this, Guarded([this](bool dropChanges) {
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
  FitFormOnScreen(Options.FormRect, this);
}

void TVortanix::OpenCommandLineFile() {
  if (Parameters.empty() || Parameters[0].empty()) return;
  OpenDialogFiles = {std::filesystem::absolute(Parameters[0]).string()};
  OpenFiles();
}

void TVortanix::FormDestroy() {
  // A window never shown has no place of its own to remember.
  if (MainFormShown) Options.FormRect = FormBounds(this);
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

void TVortanix::Exit1Click() {
  close();
  QCoreApplication::quit();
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

int RunProgram(const std::vector<std::string>& parameters) {
  int result = 1;
  {
    TUniqueInstance uniqueInstance;
    if (!uniqueInstance.Claim(parameters)) return 0;  // the running copy took over; nothing read or written here
    try {
      CreateLongLivedWindows(parameters);
      if (!Vortanix->StartFailed) {
        QObject::connect(&uniqueInstance, &TUniqueInstance::OtherInstance, Vortanix,
                         Guarded(Vortanix, &TVortanix::UniqueInstance1OtherInstance));
        Vortanix->show();
        result = QApplication::exec();
      }
      FreeLongLivedWindows();
    } catch (const std::exception& e) {
      ShowMessage(e.what());
      FreeLongLivedWindows();
      result = 1;
    }
  }
  CloseOptions();
  return result;
}

int RunVortanix(int argc, char** argv) {
  QApplication app(argc, argv);
  TMessageBoxes messageBoxes;
  SetMessageSink(&messageBoxes);
  InstallSystemBeep();
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.push_back(argv[i]);
  int result = RunProgram(parameters);
  SetMessageSink(nullptr);
  return result;
}
