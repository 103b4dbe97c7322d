#pragma once
// The filter window: sixteen pages of criteria on two rows of tabs, every option included or
// excluded, beside each how many deals of the present selection hold it and a measure's total and
// average. Closing turns the choices into the deal list's filter.
#include <string>

#include "core/report_texts.h"
#include "database/statistics/bid_sequences.h"
#include "database/statistics/filter_counts.h"
#include "database/statistics/filter_report.h"
#include "display/dialog_frame.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;
class QTimer;
class TAuctions;
class TBridgeGrid;
class TColorProgress;
class TFormatOptions;

class TFilterReport : public TDialogFrame {
  Q_OBJECT
 public:
  // auctions: the bidding-sequence editor that "Filter by Bidding Sequence" shows.
  explicit TFilterReport(TAuctions& auctions);
  ~TFilterReport() override;

  enum { IncludeCol = 0, ExcludeCol = 1, NameCol = 2, DealsCol = 3, TotalCol = 4, AverageCol = 5 };
  // Pages 0..TabsInFirstRow are on Tab1, the rest on Tab2.
  static constexpr int TabsInFirstRow = 7;
  // The notice that closes itself; the first showing on a file of IMP and matchpoint deals closes it.
  static constexpr const char* AutoCloseTitle = "Will auto-close after 10 seconds...";

  QMenuBar* MainMenu1 = nullptr;
  QMenu* FileBtn = nullptr;
  QMenu* CompareWith = nullptr;
  QMenu* PtsShown = nullptr;
  QMenu* aShow = nullptr;
  QAction *CopyCSVBtn = nullptr, *HelpBtn = nullptr, *AuctionFilter = nullptr;
  QAction *ActualImps = nullptr, *IMPsVsPar = nullptr, *DecAdv = nullptr;
  QAction *TotPts = nullptr, *KR = nullptr, *HCP = nullptr, *LTCmenu = nullptr;
  QAction *Fixed = nullptr, *All = nullptr;
  QTabBar *Tab1 = nullptr, *Tab2 = nullptr;
  TBridgeGrid* Grid = nullptr;
  QWidget* BottomPanel = nullptr;
  QLabel* BidSeqLabel = nullptr;
  QPushButton *ClearPageBtn = nullptr, *ResetAllBtn = nullptr, *RecalculateBtn = nullptr, *ScoreboardBtn = nullptr,
              *OKBtn = nullptr;
  TColorProgress* PBar = nullptr;
  QTimer* Timer1 = nullptr;

  tFilterPage CurrentPage = tfpSum;
  int Measure = 0;   // 0 actual IMPs or score, 1 IMPs against par, 2 declarer advantage
  int OnlyShow = 0;  // 1 only IMP deals selected, 2 only matchpoint deals, 0 both or neither
  std::string WhereClause;
  std::string SavedFilter;
  bool CountsPending = false;

  void FormShow() override;
  void ZoomControls() override;
  void FormResize() override;
  // OK and Esc (close) apply the choices, Cancel (the title bar's close) gives back the filter of
  // the showing; a filter that selects nothing keeps the window open.
  void done(int result) override;
  void reject() override { done(mrCancel); }

  // Both flags of every option of the page cleared; nothing before the lists exist.
  static void ClearPage(tFilterPage page);
  tFilterPage GetFilterTab(const QTabBar* tabs, int index) const;
  int GetOnlyShow() const;

  // The page shown counted and its report filled; refill false makes the counts only.
  void RecalculateBtnClick(bool refill = true);
  // A tab of either row: its page shown.
  void TabClick(QTabBar* tabs, int index);
  // A click, or Space, on a check cell of a data row.
  void GridMouseUp(int col, int row);
  void GridHeaderClick(int col);
  void ChooseScoring(QAction* item);
  void PointClick(QAction* item);
  void AuctionFilterClick();
  void HelpBtnClick();
  void CopyCSVBtnClick();
  void ClearPageBtnClick();
  void ResetAllBtnClick();
  void OKBtnClick() { done(mrOK); }
  void ScoreboardBtnClick();
  void Timer1Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TReportShape Shape() const;
  void SetupStorage();
  void SetupTabs();
  void StyleTabs();
  void SetupCBBoxes();
  void ShowScoreLabels();
  void WhiteTitles();
  void FillGrid(const std::vector<TReportRow>& rows);
  // The deal list's filter: the fixed player's deals, the selection where (may be empty) and the
  // saved sequences, whose count the label shows.
  void ApplySelection(const std::string& where);
  void GridGetCellFormat(int col, int row, TFormatOptions& format) const;
  // Makes the deal list from the flags (or the saved filter); false when it holds no deal.
  bool ApplyFilter(int result);

  TAuctions& Auctions;
  // Counted once for each change of the selection, marked once for each change of the sequences.
  TKeptCounter Counts;
  TSequenceMarks SequenceMarks;
  bool Showing = false;
  std::string CountPad;
  TColor SortTitleColor = 0;  // of the sorted name column's title
  int SortedCol = -1;
};
