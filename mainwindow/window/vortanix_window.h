#pragma once
// The main window of the program: its menus, its commands and the layout of its panels, wired
// together here. The panels are widgets of their own (play_buttons.h, score_panel.h,
// auction_grid.h, trick_panel.h, dd_table_panel.h), and so are the seats at the table
// (table_hands.h) and the card play (card_play.h). The window's members live in files by idea:
// its making and life in window_start.cpp, the language in language.cpp, the layout and zoom in
// main_layout.cpp, the colours in main_colors.cpp, the deal shown in show_deal.cpp. The files call
// one way, from the commands down to the deal shown and the layout.
#include <QKeySequence>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/graphic_types.h"
#include "core/seats.h"
#include "display/gauge_progress_sink.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TAuctionGrid;
class TBridgeGrid;
class TBridgeLab;
class TCardPlay;
class TColorProgress;
class TDDTablePanel;
class TFormatOptions;
class TGridView;
class TPlayButtons;
class TResultsView;
class TScorePanel;
class TTableHands;
class TTrickPanel;
class TDDSolveWorker;
struct TDDWorkerAnswer;
struct TDDSolve;

// The solver library the main window binds at its creation (tests name one that is missing).
extern std::string DDLibraryToLoad;
void ResetProgramStart();

class TVortanix : public QMainWindow {
  Q_OBJECT
 public:
  // Runs FormCreate; StartFailed tells whether the program can go on.
  explicit TVortanix(std::vector<std::string> parameters = {}, QWidget* parent = nullptr);
  // Runs FormDestroy.
  ~TVortanix() override;

  // The settings folder could not be made or the solver library could not be bound: the
  // message has been shown and the program ends with a failure status.
  bool StartFailed = false;

  void FormCreate();
  void FormShow();
  void FormDestroy();

  // A second copy was started; it hands over its parameters and ends by itself.
  void UniqueInstance1OtherInstance(int paramCount, const std::vector<std::string>& parameters);
  void Exit1Click();
  void Timer1Timer();
  void Timer3Timer();
  void Options1Click();  // shows the options dialog and applies its OK

  void LanguageClick(QAction* item);
  void LanguageChange();

  // Shows the deal the record's ID names; SameDeal draws the one loaded again without reading it.
  void ProcessDeal(bool SameDeal);

  // Zoom and layout: by the window system at every resize, at the first showing and by the parts
  // that change what is visible.
  void FormResize();
  void AdjustWest();
  // Cards never shrink below their size at step 0: zoomed out, North's panel grows to hold them
  // above its seat strip, and what lies below it moves down as much.
  void KeepRoomForNorthCards();
  // The double-dummy tricks a space after their caption, at every zoom and in every language.
  void PlaceDDResultTricks();
  void SizeGrids();
  // Paints the colour theme of the options.
  void SetColors();
  // The zoom step the window shows now.
  int AppliedZoom() const { return MainZoom; }
  // Runs once the size has settled after resizes and zoom steps.
  QTimer* ResolveTimer = nullptr;

  QMenu* miLanguage = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer3 = nullptr;

  // Entry n is the text of auction annotation n; refilled at every language change.
  std::vector<std::string> NagTexts;

  // Opening and browsing (open_files.cpp, browse_deals.cpp), the report windows in turn
  // (switch_form.cpp).
  void OpenBridgeFile1Click();
  void Openrecentbridgefile1Click();
  void RecentFileClick(const QString& itemName);
  void DownloadBBOddbClick();
  // "Sort SQL file by Date": a copy of the open file in date order, opened.
  void InputHandrecord1Click();
  // "Download Results": the download dialog, and the collection it made opened (download_results.cpp).
  void BBODownloadClick();
  void SortOnDateClick();
  void FormDropFiles(const std::vector<std::string>& names);
  void OpenFiles();
  bool MergeFiles();
  // choiceClosed: when given, closing the choice of the bottom player leaves the file open and sets
  // it, for the caller to go back to where the file came from.
  void FileWasOpened(bool* choiceClosed = nullptr);
  // The statistics of the open file, which has none; false when they were not made (and why was
  // said) or the player gave up. When choiceClosed is given, closing the choice of the bottom
  // player sets it and gives up at once.
  bool MakeStatistics(bool* choiceClosed = nullptr);
  // senderName: the command's name ("NextHand1", "ButNextDeal" ...); empty shows the row reached.
  void NextDealClick(const QString& senderName, bool ctrl = false);
  void NextTableClick();
  // The one move of the window to a deal: the record takes the ID and the deal's text, and the deal
  // is read and shown from its start. A deal move (byDeal) goes to the viewer's table of a deal it
  // has not come from and keeps the double-dummy changes when it lands on the ID it left; any other
  // move shows the ID's own table and drops them.
  void MoveToDeal(const std::string& id, const std::string& deal, bool byDeal);
  void JumptodealClick();
  // The jump dialog over another window; true when it left a deal in CurrentID.
  bool RunJumpDialog(QWidget* owner);
  void ScoreBoardClick();
  void ShowTotalScoresClick();
  void SwitchForm();
  void FilterDeals1Click();
  void TeamScores1Click();
  void ReturnToDeal();
  // The browsing commands as the row reached allows: "Next" only with a different deal ahead.
  void EnableBrowseCommands();
  // The names OpenFiles opens: one opens it, several merge.
  std::vector<std::string> OpenDialogFiles;
  int DealClickShift = 0;
  std::string OpenedName;  // the name opened last, before any conversion
  std::string FileBefore;  // the collection open before the one being opened, to go back to

  // The deal on screen: show_deal.cpp (the deal, the board picture, the score panel's results, the
  // deal moves allowed, the double-dummy table), contract_labels.cpp (the contracts, the
  // right-hand area with the auction, the event line, the notes window).
  void StartNewHand(bool SameDeal);
  void ShowActualContract();
  // The change-contract dialog; "Save in File" also writes the contract, result and score.
  void ChangeContractClick();
  // "Save play in SQL": Kind 0 plays the hand double dummy from the lead and stores that play, 1
  // stores the cards played so far; both with their result and score.
  void SavePlaysClick(int Kind);
  // After a play was stored: the fixed-player dialog builds the statistics anew; the deal on screen
  // is the one to return to.
  void AfterPlaySaved();
  void DupBoard();
  void GetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions);
  void ScoreGridHeaderClick(TGridView* Sender, bool IsColumn, int Index);
  void ScoreGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions);
  void FillBids();
  void AlertClick();
  void CopyEventClick();
  std::string GetEventStr() const;
  // Stores a pending auction edit; false when the store refused it.
  bool BidGridcheck();
  // Every solve of the play at the table runs on this thread; its answers are kept per position.
  std::unique_ptr<TDDSolveWorker> SolveWorker;
  // The seats at the table (table_hands.cpp) and the card play (card_play.h), made by FormCreate;
  // the play works on the seats, so it goes first.
  std::unique_ptr<TTableHands> TableHands;
  std::unique_ptr<TCardPlay> CardPlay;
  void Hideshowoppscards1Click();
  // The window's keys (play keys, zoom keys), run on the press with the modifiers of the press;
  // false for a key they leave to the control with the focus. A key already held does nothing.
  bool FormKeyUp(const QKeyEvent& Key, bool Held = false);
  // Set by the deal moves: a move to a new deal goes to the viewer's table.
  bool ArrivedByDeal = false;
  std::string StartDealText, CurrentDealText;

  // The trick panel with the double-dummy changes of the recorded play (dd_changes_replay.cpp); the
  // two panels over the table hidden and shown (dd_table_view.cpp).
  void ShowTrkBtnClick();
  void HideTrkBtnClick(QObject* Sender = nullptr);
  // The recorded play is being replayed for its double-dummy changes: the solver's answers are due.
  bool ReplayingForDDChanges() const { return ChangesReplay != nullptr; }
  void ShowDDTable(QObject* Sender);
  void ShowingDDTab(QObject* Sender);
  void ClearDDPanel(QObject* Sender = nullptr);
  void ShowTableCards(bool Visible);
  // Copy, print, save and help commands, the about box (print_commands.cpp); the whole-collection
  // refresh of double-dummy tables and par (refresh_in_window.cpp).
  void Copydealtoclipboard1Click();
  void Print1Click();
  // The deal formatter for the deal on screen, and for 25 deals from it (the deal shown again after).
  void PrintThisDealClick();
  void PrintManyHands1Click();
  // itemName: "SQLA", "PBNF", "PBN1" ...: the kind of file, then A the whole file, F the filtered
  // deals, 1 the deal on screen.
  void SaveFile(const QString& itemName);
  void SaveAltPBNClick();
  void UserGuide1Click();
  void DLLDocumentationClick();
  void DLLAlgorithms1Click();
  void Reportproblems1Click();
  void DonateBtnClick();
  void DDPanelClick();  // a click on the double-dummy table panel
  void AboutClick();
  // True when it ran to the end; false when stopped (Esc, the fifth invalid deal). Gauge may be null.
  bool RefreshOptimumResults(TColorProgress* Gauge, TColor GaugeColor);
  // Drops the solves asked for and waits until the worker has none running.
  void WaitForIdleSolver();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The controls of the window, each named as its component, at their design places.
  void CreateControls();
  // The hand panel of a display position with its seat strip and hand grid.
  void SetUpHandPanel(int pos);
  // The hand panels, seat strips and hand grids of the four display positions, from FormCreate.
  void SetUpHandPanels();
  void PlaceHandPanels();
  // Layout step 7: hands drawn again and the position solved again once the size has settled.
  void ResolveAfterResize();
  void CreateMenus();
  void CreateLanguageMenu();
  // Every caption of the window from the translated texts: the window's own, which it notes as it
  // makes their controls, and the panels'.
  void ApplyCaptions();
  void Caption(QObject* control, const char* name, const char* english);
  struct TCaptioned {
    QObject* Control;  // a command, a menu or a label
    const char* Name;  // the component's name, which the translations use
    const char* English;
  };
  std::vector<TCaptioned> Captioned;
  void OpenCommandLineFile();
  void CreateFileCommands(QMenu* file);
  void CreatePrintCommands(QMenu* file);  // print_commands.cpp
  void CreateSavePlayCommands(QMenu* file);  // save_play.cpp
  // A command of the File menu before its separator above Exit, which stays the last item.
  QAction* AddFileCommand(const char* name, const QString& caption, QKeySequence keys);
  void CreateHelpMenu();
  void EnableSaveCommands(bool on);
  // The commands that need an open collection, on or off together.
  void EnableFileCommands(bool on);
  // After a road that replaced the open file without a collection to show: the file open before.
  void ReopenFile(const std::string& name);
  void BackToFileBefore(const std::string& failed);
  // Next Deal, Prior Deal and Next Table.
  void EnableDealMoves(bool next, bool prior, bool tables);

  std::vector<std::string> Parameters;
  std::vector<QAction*> LanguageItems;  // in menu order
  QLabel* PBNmsg2 = nullptr;
  QLabel* ErrMsg = nullptr;  // its caption serves as a word of the invalid-deal notice
  bool ShownOnce = false;

  // The menus' commands that the window enables and captions as the deal and the file change.
  QMenu *File1 = nullptr, *Openrecentbridgefile1 = nullptr;
  QAction *NextHand1 = nullptr, *PriorHand1 = nullptr, *NextTable = nullptr, *ChangeContract = nullptr;
  QAction* Scoreboard1 = nullptr;
  QAction *Jumptodeal = nullptr, *ShowTotalScores = nullptr, *Exit1 = nullptr, *SortOnDate = nullptr;
  QAction* FilterDeals1 = nullptr;
  QAction* TeamScores1 = nullptr;  // on while the open file has team matches
  QAction *PrintThisDeal = nullptr, *PrintManyHands1 = nullptr;
  std::array<QAction*, 8> RecentItems{};  // F0 .. F7
  std::vector<QAction*> SaveCommands;     // on while a file is open

  // Layout state.
  int MainZoom = 0;
  bool RezoomPending = false;
  std::pair<QSize, QSize> ZoomGrowth;  // the size the last zoom step grew the window from, and to
  int TableLeftAtStart = 0;  // in design pixels
  bool Laying = false;  // a layout pass is running: the resizes it causes wait for it
  // Hands FormKeyUp the presses of keys meant for this window, before the control with the focus.
  bool WindowKeyPress(QObject* receiver, QKeyEvent* event, bool held);
  std::unique_ptr<QObject> WindowKeys;

  // The window's controls; the layout pass puts LaidOut back at their design places.
  QWidget* ClientArea = nullptr;
  std::vector<QWidget*> LaidOut;
  QFrame *Table = nullptr, *PanFile = nullptr, *ScorePanel = nullptr;
  std::array<QWidget*, 4> HandPanels{};  // by display position: top, right, bottom, left
  std::array<QLabel*, 4> SeatStrips{};
  std::array<TBridgeGrid*, 4> HandGridsByPos{};  // "BG1".."BG4"
  // The board picture, upright (0) and across (1): the one for the viewer's side shows.
  struct TBoardPicture {
    QFrame *Board = nullptr, *Numbers = nullptr;  // DupBd with Dup, DupBdHorz with Dup1
    QLabel *TableNum = nullptr, *TheBoardNo = nullptr, *TheDealer = nullptr, *TheVul = nullptr;
    std::array<QFrame*, 4> VulShapes{};  // by seat
  };
  std::array<TBoardPicture, 2> BoardPictures;
  QLabel *DateLabel = nullptr, *EventLabel = nullptr, *InvalidMsg = nullptr;
  TColorProgress* PBar = nullptr;
  QLabel* ConvertLabel = nullptr;
  TBridgeLab* PlayMsg = nullptr;
  TBridgeGrid* ScoreGrid = nullptr;
  TResultsView* HtmlViewer1 = nullptr;
  std::unique_ptr<GaugeProgressSink> ImportSink;
  // The panels.
  TPlayButtons* PanCtls = nullptr;
  TScorePanel* BRP = nullptr;
  TAuctionGrid* BidGrid = nullptr;
  TDDTablePanel* DDPanel = nullptr;
  TTrickPanel* PriorTrkPanel = nullptr;

  // The deal on screen (see above).
  void SetUpDealViews();
  void SetUpBoardPictures();
  void SetUpEventCommands();
  void PickViewerTable();
  THand ChooseViewSeat() const;
  // The fixed player's seat at the twin table of the deal on screen, where his teammates played
  // it; -1 where he does not sit there.
  int FixedSeatElsewhere() const;
  void UpdateNavigation();
  void FillAuctionGrid();
  void ShowHTMLScores();
  // The notes window's notes of the deal shown.
  void ShowNotes();
  // The score panel beside the auction, which keeps the width of its texts.
  void SizeScorePanel();
  bool DDChangesDone = false;
  std::string DDChangesDealID;
  bool HasScoreTable = false;
  int RecordedTricks = 0;
  bool BidEditing = false;
  std::string AuctionEditID;
  bool DDTableShown = false;

  // The seats and the card play, with the window's answers to the play's signals.
  void SetUpCardPlay();
  // Saving a play (save_play.cpp).
  void SavePlayToDatabase(int Kind);
  void StorePlay(int Kind);
  // The double-dummy play to be stored came to its end: all 52 cards, or a solver failure.
  void DDPlayFinished(bool complete);

  // The replay for the trick panel (dd_changes_replay.cpp).
  struct TDDChangesReplay;
  bool FillTrickGrid();
  void ReplayForDDChanges();
  void DDChangesAnswered(const TDDWorkerAnswer& answer);
  void FinishDDChanges();
  void ShowTrickPanel();
  std::shared_ptr<TDDChangesReplay> ChangesReplay;
};
