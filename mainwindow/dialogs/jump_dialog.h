#pragma once
// The jump dialog: finds a deal of the open collection by its ID or by date and leaves its ID in
// BridgeFile->CurrentID.
#include "display/dialog_frame.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

class TJumpForm : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TJumpForm(QWidget* parent = nullptr);

  QLineEdit* IDEdit = nullptr;
  QLineEdit* DateEdit = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();
  // The text typed, without the mask's placeholders.
  static QString Typed(const QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool SearchByID(const std::string& text);
  bool SearchByDate();
};
