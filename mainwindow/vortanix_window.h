#pragma once
// The main window of the program. Its members live in files by idea: the life cycle in
// program_start.cpp, the language in language.cpp, the layout and zoom in main_layout.cpp, the
// colours in main_colors.cpp, the deal shown in show_deal.cpp.
#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/graphic_types.h"
#include "core/seats.h"
#include "display/gauge_progress_sink.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QTimer;
class TBCButton;
class TBridgeGrid;
class TBridgeLab;
class TColorProgress;
class TFormatOptions;
class TGridView;
class TResultsView;
class TDDSolveWorker;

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
  void SlidingCards1Click();
  void Options1Click();  // shows the options dialog and applies its OK

  void LanguageClick(QAction* item);
  void LanguageChange();

  // Shows the deal the record's ID names; SameDeal draws the one loaded again without reading it.
  void ProcessDeal(bool SameDeal);

  // Zoom and layout: by the window system at every resize, at the first showing and by the parts
  // that change what is visible.
  void FormResize();
  void AdjustWest();
  void SizeGrids();
  // Right-aligns a contract label in the score panel at the width of its caption.
  void Place(TBridgeLab* label);
  // Paints the colour theme of the options.
  void SetColors();
  // The zoom step the window shows now.
  int AppliedZoom() const { return MainZoom; }
  // Runs once the size has settled after resizes and zoom steps.
  QTimer* ResolveTimer = nullptr;

  // The menu commands by their names.
  QAction* MenuItem(const QString& name) const;
  QMenu* miLanguage = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer3 = nullptr;

  // Entry n is the text of auction annotation n; refilled at every language change.
  std::vector<std::string> NagTexts;

  // Opening and browsing (open_files.cpp, browse_deals.cpp).
  void OpenBridgeFile1Click();
  void Openrecentbridgefile1Click();
  void RecentFileClick(const QString& itemName);
  void DownloadBBOddbClick();
  void FormDropFiles(const std::vector<std::string>& names);
  void OpenFiles();
  bool MergeFiles();
  void FileWasOpened();
  // senderName: the command's name ("NextHand1", "ButNextDeal" ...); empty shows the row reached.
  void NextDealClick(const QString& senderName, bool ctrl = false);
  void NextTableClick();
  void JumptodealClick();
  void SwitchForm();
  void ReturnToDeal();
  // The browsing commands as the row reached allows: "Next" only with a different deal ahead.
  void EnableBrowseCommands();
  // The names OpenFiles opens: one opens it, several merge.
  std::vector<std::string> OpenDialogFiles;
  int NextForm = 3;
  int DealClickShift = 0;
  std::string OpenedName;  // the name opened last, before any conversion

  // The deal on screen: show_deal.cpp (the deal, the board picture, the score panel's results),
  // contract_labels.cpp (contract captions, the right-hand area, the event line), auction_grid.cpp,
  // table_hands.cpp (the seats' displays at the table).
  void StartNewHand(bool SameDeal);
  void ShowActualContract();
  // Prepares the next card: the solve for the seat to play, the marks, the preselected card.
  void BeforeEachPlay(bool Solve);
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
  void BidGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions);
  // Which hands are face up, and the seats' cards or text grids shown accordingly.
  void Show4Hands();
  THand ViewSeat = South;
  // Every solve of the play at the table runs on this thread; its answers are kept per position.
  std::unique_ptr<TDDSolveWorker> SolveWorker;
  // The first solve of the hand shown is still to come (it runs after the deal is painted).
  bool FirstSolvePending() const { return firstSolveSerial_ != 0; }
  // Set by the deal moves: a move to a new deal goes to the viewer's table.
  bool ArrivedByDeal = false;
  std::string StartDealText, CurrentDealText;

  // Copy, print, save and help commands, the about box (print_commands.cpp); the whole-collection
  // refresh of double-dummy tables and par (refresh_optimum.cpp).
  void Copydealtoclipboard1Click();
  void Print1Click();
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

 protected:
  void showEvent(QShowEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The controls of the window, each named as its component, at their design places.
  void CreateControls();
  // The hand panels, seat strips and hand grids of the four display positions, from FormCreate.
  void SetUpHandPanels();
  void PlaceHandPanels();
  // The seats' own display (card controls, trick spots) follows its panel here.
  void PlaceSeatHand(int displayPos);
  // Layout step 7: hands drawn again and the position solved again once the size has settled.
  void ResolveAfterResize();
  void CreateMenus();
  void CreateLanguageMenu();
  // Every caption of the window from the translated texts.
  void ApplyCaptions();
  void OpenCommandLineFile();
  void CreateFileCommands(QMenu* file);
  void CreatePrintCommands(QMenu* file);  // print_commands.cpp
  void CreateHelpMenu();
  void EnableSaveCommands(bool on);
  // The commands that need an open collection, on or off together.
  void EnableFileCommands(bool on);

  std::vector<std::string> parameters_;
  std::vector<QAction*> languageItems_;  // in menu order
  QLabel* PBNmsg2 = nullptr;
  bool shownOnce_ = false;

  // Layout state.
  int MainZoom = 0;
  bool RezoomPending = false;
  int TableLeftAtStart = 0;  // in design pixels
  std::array<TBCButton*, 6> PlayButtons{};
  std::array<QWidget*, 4> HandPanels{};  // by display position: top, right, bottom, left
  std::array<QLabel*, 4> SeatStrips{};
  std::array<TBridgeGrid*, 4> HandGridsByPos{};  // "BG1".."BG4"
  bool laying_ = false;  // a layout pass is running: the resizes it causes wait for it
  QWidget* client_ = nullptr;
  QWidget *Table = nullptr, *PanCtls = nullptr, *PanFile = nullptr, *BRP = nullptr, *ScorePanel = nullptr;
  QWidget *VortanixScorePanel = nullptr, *Line = nullptr, *DupBd = nullptr, *HtmlViewer1 = nullptr;
  TBridgeGrid *BidGrid = nullptr, *ScoreGrid = nullptr;
  TBridgeLab *ThisContract = nullptr, *ActualContrk = nullptr, *OtherContractLab = nullptr;
  TColorProgress* PBar = nullptr;
  QLabel* ConvertLabel = nullptr;
  QLabel* DateLabel = nullptr;
  TBCButton* DonateButton = nullptr;
  std::unique_ptr<GaugeProgressSink> progressSink_;

  // The deal on screen (see above).
  void SetUpDealViews();
  void SetUpAuctionGrid();
  void SetUpEventCommands();
  void SetUpSeatDisplays();
  void RedrawHandBacks();
  void RaiseHandPanels();
  void PickViewerTable();
  THand ChooseViewSeat() const;
  void ArrangeSeats();
  std::string SeatLabel(THand seat) const;
  void UpdateNavigation();
  void ShowTableName();
  void FillAuctionGrid();
  void ShowHTMLScores();
  void FirstSolve(int serial);
  // Hooks of the parts still to come: the double-dummy panel, the trick marks, the notes window,
  // the double-dummy tab and the score table's filling.
  void ClearDDPanel() {}
  void HideTrkBtnClick() {}
  void ShowNotes() {}
  void ShowingDDTab(QObject*) {}
  void FillScoreTableGrid() {}
  bool DDChangesDone = false;
  std::string DDChangesDealID;
  bool HasScoreTable = false;
  int RecordedTricks = 0;
  bool BidEditing = false;
  std::string AuctionEditID;
  bool DDTableShown = false;
  std::array<THand, 4> TrickColumnSeats{North, East, South, West};
  int FixedPlayerScoreRow = -1, FixedPlayerScoreCol = -1;
  int firstSolveSerial_ = 0, solveSerials_ = 0;
  TResultsView* ResultsView = nullptr;  // HtmlViewer1
};
