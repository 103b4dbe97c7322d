#pragma once
// The options dialog, made once at start-up and shown by the Options command: the display and
// play options of the main window, the colour theme, the card style and the bottom player.
#include <array>

#include "display/dialog_frame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;
class TBCButton;
class TPanelButton;
class TRadioGroup;

constexpr int ThemeCount = 7;  // the grey default and the themes 1..6
constexpr int SwatchCount = 4;

class TGetDDOptions : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TGetDDOptions(QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QCheckBox *CB2 = nullptr, *CB3 = nullptr, *CB4 = nullptr, *CB5 = nullptr, *CB7 = nullptr, *CB8 = nullptr,
            *CB9 = nullptr, *CB10 = nullptr, *CB11 = nullptr, *CB12 = nullptr, *CB13 = nullptr, *CB14 = nullptr;
  TRadioGroup* CardStyleRG = nullptr;
  TRadioGroup* ColorGroup = nullptr;
  std::array<QWidget*, ThemeCount> ColorRows{};  // cp0 .. cp6
  // [theme][0..3]: the theme's table, panel, window and grid colour.
  std::array<std::array<TPanelButton*, SwatchCount>, ThemeCount> Swatches{};
  QWidget* OptPanel = nullptr;
  TBCButton* ChangeBottomBtn = nullptr;
  QLabel* BP = nullptr;
  QLabel* BottomPlayer = nullptr;
  TBCButton* OKBtn = nullptr;
  TBCButton* CancelBtn = nullptr;

  void FormShow() override;
  // The dialog is at least as high as its theme list and three buttons.
  void FormResize() override;
  void ColorGroupClick();
  void ColorClick(const QWidget* clicked);
  void ChangeColors();
  void CB10Change();
  void ChangeBottomClick();
  void OKbtnClick();
  void CancelBtnClick();

 private:
  // Makes the controls; each swatch takes its place in Swatches as it is made.
  void FormCreate();

  bool ZoomResetPending = false;  // zooming was switched off: every step goes to 0 at OK
};
