#pragma once
// The options dialog, made once at start-up and shown by the Options command: the display and
// play options of the main window, the colour theme, the card style and the bottom player.
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;
class TBCButton;
class TPanelButton;
class TRadioGroup;

constexpr int ThemeCount = 7;  // the grey default and the themes 1..6
constexpr int SwatchCount = 4;

class TGetDDOptions : public QDialog {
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

  void FormShow();
  void FormResize();
  void FormKeyUp(const QKeyEvent& key);
  void FormClose();
  void ColorGroupClick();
  void ColorClick(const QWidget* clicked);
  void ChangeColors();
  void CB10Change();
  void ChangeBottomClick();
  void OKbtnClick();
  void CancelBtnClick();

  // The zoom step the dialog is drawn at now.
  int AppliedZoom() const { return DialogZoom; }
  // Ends the dialog with its result; every way out passes here.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void ApplyCaptions();
  // The dialog drawn at a zoom step, its styled buttons and the card deck with it.
  void ApplyZoom(int zoom);

  int DialogZoom = 0;
  bool RezoomPending = false;
  bool ZoomResetPending = false;  // zooming was switched off: every step goes to 0 at OK
  bool resizing_ = false;
};
