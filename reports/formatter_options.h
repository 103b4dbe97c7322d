#pragma once
// The formatter's "Print Options": what each deal of the sheet shows, one check box an option.
#include <array>

#include "display/dialog_frame.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// The grids' print settings of the same name are another thing: this one lives in its own scope.
namespace PrintOptionsUnit {

class TPrintOptions : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TPrintOptions(QWidget* owner);

  QGroupBox* GroupBox1 = nullptr;  // "Display"
  QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB3 = nullptr, *CB4 = nullptr, *CB5 = nullptr, *CB6 = nullptr,
            *CB7 = nullptr, *CB8 = nullptr;
  QPushButton* OKbtn = nullptr;

  void FormShow() override;
  // Each option takes its box's state, however the dialog closes.
  void FormClose() override;

 private:
  std::array<std::pair<QCheckBox*, bool TOption::*>, 8> Boxes() const;
};

}  // namespace PrintOptionsUnit

extern PrintOptionsUnit::TPrintOptions* PrintOptions;
