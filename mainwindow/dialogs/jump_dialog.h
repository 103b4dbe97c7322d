#pragma once
// The jump dialog: finds a deal of the open collection by its ID or by date and leaves its ID in
// BridgeFile->CurrentID.
#include "database/session.h"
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
  // The first deal of the browsing list that meets from (one parameter, value), in order, left in
  // the collection's current ID; false, with the message beyond, when there is none.
  bool FirstListedFrom(const char* from, const char* order, const SqlValue& value, const std::string& beyond);
};
