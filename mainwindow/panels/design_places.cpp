/*
 * Keeps one table of where the main window's named controls stand, and turns its design units into
 * screen pixels. PlaceAsDesigned names a control and gives it its first place and visibility;
 * LayOutAsDesigned later finds the same entry through that object name and places the control
 * again for a zoom step. MakeLabel takes its place from the caller instead of the table.
 */
#include "mainwindow/panels/design_places.h"

#include <QLabel>

#include "core/numbers.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/screen_scale.h"

// The window as designed: the board panels and the auction at the top, the table with the four
// hands around it, the file panel, the play buttons and the score area below.
const std::vector<TDesignPlace>& MainDesignPlaces() {
  // Built once, on the first call. Positions count from the parent named second, or from the
  // window where that is empty. Entries depend on each other: DDPanel, 340 wide, is centred in the
  // 420 of Table by its left of 40, and Label7 (22) and DDGrid (178) together fill its height of
  // 200. Changing a parent's size therefore means checking its children.
  static const std::vector<TDesignPlace> places = {
      {"DupBd", "", 5, 5, 130, 110, true, true},
      {"Dup", "DupBd", 0, 0, 130, 30, false, true},
      {"TheDealer", "DupBd", 6, 38, 118, 18, false, true},
      {"DupBdHorz", "", 5, 1, 190, 48, false, false},
      {"Dup1", "DupBdHorz", 0, 0, 60, 48, false, true},
      {"TheDealer1", "DupBdHorz", 66, 4, 120, 18, false, true},
      {"HandNorth", "", 220, 8, 420, 118, true, true},
      {"RotatedNorth", "HandNorth", 0, 98, 420, 20, true, true},
      {"BG1", "HandNorth", 210, 0, 210, 96, false, false},
      {"HandWest", "", 5, 132, 215, 250, true, true},
      {"RotatedWest", "HandWest", 0, 230, 215, 20, true, true},
      {"BG4", "HandWest", 0, 0, 215, 96, false, false},
      {"Table", "", 220, 132, 420, 250, true, true},
      {"DDPanel", "Table", 40, 25, 340, 200, false, false},
      {"Label7", "DDPanel", 0, 0, 340, 22, false, true},
      {"DDGrid", "DDPanel", 0, 22, 340, 178, false, true},
      {"HandEast", "", 652, 132, 215, 250, true, true},
      {"RotatedEast", "HandEast", 0, 230, 215, 20, true, true},
      {"BG2", "HandEast", 0, 0, 215, 96, false, false},
      {"PlayMsg", "", 220, 388, 420, 20, false, false},
      {"PBar", "", 220, 386, 420, 12, true, false},
      {"ConvertLabel", "", 220, 396, 420, 16, true, false},
      {"PanFile", "", 5, 414, 210, 150, true, true},
      {"DateLabel", "PanFile", 8, 8, 194, 18, false, true},
      {"EventLabel", "PanFile", 8, 30, 194, 36, false, true},
      {"InvalidMsg", "PanFile", 8, 124, 194, 18, false, false},
      {"HandSouth", "", 220, 414, 420, 150, true, true},
      {"RotatedSouth", "HandSouth", 0, 130, 420, 20, true, true},
      {"BG3", "HandSouth", 210, 0, 210, 96, false, false},
      {"PanCtls", "", 641, 414, 226, 150, true, true},
      {"ButResetHand", "PanCtls", 6, 8, 105, 40, true, true},
      {"ButActualTrick", "PanCtls", 6, 55, 105, 40, true, true},
      {"ButActualPlay", "PanCtls", 6, 102, 105, 40, true, true},
      {"ButUndo", "PanCtls", 115, 8, 105, 40, true, true},
      {"ButDDTrick", "PanCtls", 115, 55, 105, 40, true, true},
      {"ButDDPlay", "PanCtls", 115, 102, 105, 40, true, true},
      {"BRP", "", 872, 370, 303, 194, true, true},
      {"VortanixScorePanel", "BRP", 0, 0, 303, 100, true, true},
      {"ThisContract", "VortanixScorePanel", 8, 8, 220, 20, true, true},
      {"ActualContrk", "VortanixScorePanel", 8, 30, 220, 20, true, true},
      {"Line", "VortanixScorePanel", 75, 54, 151, 2, true, true},
      {"OtherContractLab", "VortanixScorePanel", 8, 58, 220, 20, true, true},
      {"Label3", "VortanixScorePanel", 10, 78, 170, 18, false, true},
      {"IMPLab", "VortanixScorePanel", 190, 78, 100, 18, false, true},
      {"ShowTrksBut", "VortanixScorePanel", 8, 6, 112, 22, false, true},
      {"HideTrkBtn", "VortanixScorePanel", 8, 6, 112, 22, false, false},
      {"ParPanel", "BRP", 0, 104, 303, 64, false, false},
      {"ParContract", "ParPanel", 6, 2, 90, 18, false, true},
      {"ParNSScore", "ParPanel", 98, 2, 199, 18, false, true},
      {"DDBidding", "ParPanel", 6, 20, 291, 18, false, true},
      {"ShowDDTableBut", "ParPanel", 6, 38, 291, 24, false, true},
      {"DonateButton", "BRP", 0, 172, 303, 22, false, true},
      {"BidGrid", "", 641, 5, 534, 100, true, true},
      {"ScorePanel", "", 641, 5, 534, 120, true, false},
      {"ScoreGrid", "ScorePanel", 0, 0, 534, 120, false, true},
      {"HtmlViewer1", "", 641, 5, 534, 120, true, false},
      {"PriorTrkPanel", "", 220, 132, 420, 265, false, false},
      {"TrkGrid", "PriorTrkPanel", 0, 0, 420, 265, false, true},
  };
  // The table is static, so references to it and to its entries stay valid after the call.
  return places;
}

const TDesignPlace& DesignPlace(const std::string& name) {
  for (const TDesignPlace& place : MainDesignPlaces())
    if (name == place.Name) return place;
  // A name that is not in the table ends in an exception rather than a default place, so a control
  // and its entry must be renamed together.
  throw RangeError("no design place for " + name);
}

// The zoom is added to the screen's pixels per inch; it is not a percentage. If the design were at
// 96 and the screen at 120, a zoom of 24 would turn 10 into 10 * 144 / 96 = 15. The product is a
// double, so nothing is cut off before the rounding.
int DesignScaled(int value, int zoom) { return int(RoundHalfEven(double(value) * (ScreenPPI + zoom) / DesignPPI)); }
int ZoomMargin(int n, int zoom) { return ScalePercent(n, zoom); }
// Takes no zoom, so it suits first placement; zoomed layouts go through DesignScaled.
int ScreenScaled(int n) { return int(RoundHalfEven(n * ScreenScale)); }

void PlaceAsDesigned(QWidget* control, const char* name) {
  // Looked up before the control is touched, so an unknown name throws and leaves it as it was.
  const TDesignPlace& p = DesignPlace(name);
  // LayOutAsDesigned depends on this name to find the entry again.
  control->setObjectName(name);
  control->setGeometry(ScreenScaled(p.Left), ScreenScaled(p.Top), ScreenScaled(p.Width), ScreenScaled(p.Height));
  // A child set visible here still appears only once its parent is shown.
  control->setVisible(p.Visible);
}

// Works from the designed numbers, not from the present geometry, so rounding does not build up
// over repeated zoom steps. Visibility is left alone, so a panel shown or hidden since keeps its
// state.
void LayOutAsDesigned(QWidget* control, int zoom) {
  const TDesignPlace& p = DesignPlace(control->objectName().toStdString());
  control->setGeometry(DesignScaled(p.Left, zoom), DesignScaled(p.Top, zoom), DesignScaled(p.Width, zoom),
                       DesignScaled(p.Height, zoom));
}

// Left, top, width and height are in design units and are scaled for the screen without zoom. The
// name is not checked against the table, so LayOutAsDesigned throws for such a label unless an
// entry has that name. The parent owns the label and deletes it.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(ScreenScaled(left), ScreenScaled(top), ScreenScaled(width), ScreenScaled(height));
  label->setAlignment(align);
  return label;
}
