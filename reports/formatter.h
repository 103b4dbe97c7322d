#pragma once
// The deal formatter "Bridge Formatter": the deal on screen, or 25 deals of the browsing list with
// paging by 25, laid out on a sheet that is printed two deals a page or saved as a spreadsheet.
#include <functional>
#include <string>
#include <vector>

#include "core/deal_record.h"
#include "database/formatter/deal_sheet.h"
#include "database/formatter/sheet.h"
#include "display/dialog_frame.h"

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;
class TSheetView;

// How many deals the next formatter lays out: 1 or 25.
extern int PrintDealCount;

class TPrintForm : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TPrintForm(QWidget* owner);

  TSheetView* Grid = nullptr;
  QWidget* LabelPanel = nullptr;  // hidden: its labels carry the sheet's translatable texts
  QLabel *LabBoard = nullptr, *LabDealer = nullptr, *LabVul = nullptr, *LabMPs = nullptr, *LabIMPs = nullptr,
         *LabResult = nullptr, *LabScore = nullptr, *LabPar = nullptr, *LabParScore = nullptr, *DDT = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QAction *OptionsItem = nullptr, *CopyToXLS = nullptr, *Prior25 = nullptr, *Next25 = nullptr, *Print = nullptr;

  long long SheetStartID = 0;  // the ID the sheet shown was asked to start at
  long long OpeningID = 0;     // of the deal shown when the window opened
  std::vector<std::string> CaptionWords;  // "Double", "Dummy", "Tricks" in the interface language
  TSheet Sheet;
  TFillRecord Record;  // the deal last laid out; before the first layout the deal on screen
  TSheetLayout Layout;

  void FormShow() override;
  void FillFirst();
  void FillTheseHands(long long StartID);
  void Prior25Click();
  void Next25Click();
  void PrintClick();
  void CopytoXLSClick();
  void OptionsClick();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TSheetLabels Labels(const TSheetTextWidth& width, int pageWidth) const;
  // The sheet from SheetStartID on into sheet, record holding the last deal laid out.
  TSheetLayout LayOut(TSheet& sheet, TFillRecord& record, const TSheetTextWidth& width, int pageWidth = 0) const;
};

extern TPrintForm* PrintForm;

// A sheet laid out with the widths its texts have where it is drawn, its notes within pageWidth
// (pixels from the sheet's left edge; 0: the whole sheet).
using TSheetForWidths = std::function<TSheet(const TSheetTextWidth& width, int pageWidth)>;
// Prints the sheet that layOut gives for the printer's widths and page from a margin, 1/600 inch a unit
// whatever the printer: a page at the first row, at each row that starts one and wherever a row
// would pass the page's foot, each page headed by the title and its number. The number of pages;
// 0 when the printer could not begin.
int PrintWorksheetGrid(QPrinter& printer, const std::string& title, const TSheetForWidths& layOut);
