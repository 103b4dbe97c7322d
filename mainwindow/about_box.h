#pragma once
// The about box: the program, its version and years, the authors of the program and of the solver
// library, and the translators of the interface languages.
#include <QDialog>
#include <array>
#include <string>

#include "core/seats.h"

class QLabel;
class QPushButton;
class TBridgeGrid;
class TFormatOptions;

// The translator credit of each interface language, "?" where none is known.
extern const std::array<std::string, LanguageCount> TranslatorCredits;
// The years the main window names in its about box.
extern const std::string YearsText;

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  void FormShow();
  void FormResize();
  void TransGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions);
  void MateClick();  // the maker's home page

  QLabel *ProductName, *VersionNumber, *Years, *ProgramCredit, *SolverCredit, *TransBy;
  TBridgeGrid* Trans;
  QPushButton* FromBCBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  int zoom_ = 0;  // the zoom step applied
};
