/*
 * Shows a fixed text about the translation files with a check box that silences the notice for the
 * current language. Each click on the box changes NoMsgList and saves the options at once, so OK
 * merely closes the dialog.
 */
#include "mainwindow/dialogs/translate_notice.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/seats.h"
#include "display/command_slot.h"
#include "display/program_options.h"

TTranslateForm::TTranslateForm(QWidget* parent) : TDialogFrame({}, parent) {
  setObjectName("TranslateForm");
  // Read before the box can change the list, as MsgClick needs the state from before the dialog.
  wasListed_ = NoMsgList.count(IntToStr(LanguageNo)) > 0;
  setWindowTitle("Vortanix");
  auto* layout = new QVBoxLayout(this);
  TranslateMemo = new QPlainTextEdit(this);
  TranslateMemo->setObjectName("TranslateMemo");
  TranslateMemo->setReadOnly(true);
  TranslateMemo->setPlainText(
      "The texts of Vortanix in your language come from a translation file: a .po file in the folder "
      "\"languages\" of the program's installation.\n\n"
      "If you find a text that is wrong or missing, please correct it in that file with a free .po editor "
      "and send the corrected file to the author of Vortanix, so that every user of your language gets it.\n\n"
      "Suggestions are welcome, and so are donations that keep Vortanix free.");
  // The member Msg hides the function of that name inside the class, so the function needs the
  // leading "::".
  Msg = new QCheckBox(QString::fromStdString(::Msg("sb_dontshowagain", "Please don't show the message again")), this);
  Msg->setObjectName("Msg");
  connect(Msg, &QCheckBox::clicked, this, Guarded(this, &TTranslateForm::MsgClick));
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKBtn");
  connect(ok, &QPushButton::clicked, this, Guarded(this, &QDialog::accept));
  layout->addWidget(TranslateMemo);
  layout->addWidget(Msg);
  layout->addWidget(ok);
  resize(520, 320);
}

void TTranslateForm::MsgClick() {
  std::string language = IntToStr(LanguageNo);
  // A language already listed at the start stays listed after checking and unchecking; one added
  // here is taken out again.
  if (Msg->isChecked()) NoMsgList.insert(language);
  else if (!wasListed_) NoMsgList.erase(language);
  SaveOptions();
}
