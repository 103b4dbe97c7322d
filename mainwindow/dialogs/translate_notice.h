#pragma once
// The notice asking users of a translated interface to help correct the translation; it can be
// turned off for each language.
#include "display/dialog_frame.h"

class QCheckBox;
class QPlainTextEdit;

class TTranslateForm : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TTranslateForm(QWidget* parent = nullptr);
  // The check box: the language's number joins NoMsgList when checked and leaves it when not.
  void MsgClick();
  QPlainTextEdit* TranslateMemo;
  QCheckBox* Msg;

 private:
  bool wasListed_;  // unchecking gives back the list as it was
};
