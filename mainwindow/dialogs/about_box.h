#pragma once
// The about box: the program, its version and years, the authors of the program and of the solver
// library, and the translators of the interface languages.
#include <array>
#include <string>

#include "core/seats.h"
#include "display/dialog_frame.h"

class QLabel;
class QPushButton;
class TBridgeGrid;
class TFormatOptions;

// The translator credit of each interface language, "?" where none is known.
extern const std::array<std::string, LanguageCount> TranslatorCredits;
// The years the main window names in its about box.
extern const std::string YearsText;

class TAboutBox : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  void FormShow() override;
  // The size its texts and the grid's rows need at the zoom step.
  void ZoomControls() override;
  // The box stands at the top right of the main window.
  void FormResize() override;
  void TransGetCellFormat(TBridgeGrid* sender, int col, int row, TFormatOptions& format);
  void MateClick();  // the maker's home page

  QLabel *ProductName, *VersionNumber, *Years, *ProgramCredit, *SolverCredit, *TransBy;
  TBridgeGrid* Trans;
  QPushButton* FromBCBtn;
};
