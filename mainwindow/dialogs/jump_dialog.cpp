/*
 * Turns a typed number or date into a query for the first listed deal at or after it. OKBtnClick,
 * reached by the button or by Enter through the event filter, picks SearchByID or SearchByDate;
 * both check the input and then share FirstListedFrom, which runs the query. A search that
 * succeeds sets BridgeFile->CurrentID and closes the dialog. One that fails shows a message and
 * leaves the dialog open for another try.
 */
#include "mainwindow/dialogs/jump_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dates.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "display/command_slot.h"

TJumpForm::TJumpForm(QWidget* parent) : TDialogFrame({.CentredOnOwner = true, .FormColored = true}, parent) {
  setObjectName("JumpForm");
  auto* layout = new QGridLayout(this);
  IDEdit = NewControl<QLineEdit>("IDEdit", nullptr, this);
  // In a Qt mask # takes a digit or a sign and 0 a digit, none of them required, so the field may
  // stay empty.
  IDEdit->setInputMask("#####0;_");
  DateEdit = NewControl<QLineEdit>("DateEdit", nullptr, this);
  DateEdit->setInputMask("0000.00.00;_");
  layout->addWidget(NewControl<QLabel>("Label1", nullptr, "Go to #", this), 0, 0);
  layout->addWidget(NewControl<QLabel>("Label2", nullptr, "#", this), 0, 1);
  layout->addWidget(IDEdit, 0, 2);
  layout->addWidget(NewControl<QLabel>("Label3", nullptr, "Go to Date", this), 1, 0);
  layout->addWidget(DateEdit, 1, 2);
  layout->addWidget(NewControl<QLabel>("Label4", nullptr, "yyyy.mm.dd", this), 1, 3);
  OKBtn = NewControl<QPushButton>("OKBtn", nullptr, "OK", this);
  CancelBtn = NewControl<QPushButton>("CancelBtn", nullptr, "Cancel", this);
  layout->addWidget(OKBtn, 2, 2);
  layout->addWidget(CancelBtn, 2, 3);
  connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TJumpForm::OKBtnClick));
  connect(CancelBtn, &QPushButton::clicked, this, Guarded(this, &TJumpForm::CancelBtnClick));
  IDEdit->installEventFilter(this);
  DateEdit->installEventFilter(this);
}

void TJumpForm::FormShow() {
  setWindowTitle(QString::fromStdString(Msg("sb_jumpto", "Jump to deal")));
  IDEdit->clear();
  DateEdit->clear();
  IDEdit->setFocus();
}

bool TJumpForm::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    // Enter in either field searches at its press; the dialog's default button would not see it after
    // the mask. Its release does nothing, nor does a press held on from a warning it closed.
    const QEvent::Type type = event->type();
    if ((watched == IDEdit || watched == DateEdit) && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
      // The cast holds because the test above lets through key presses and releases alone.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) OKBtnClick();
        return true;
      }
    }
    return TDialogFrame::eventFilter(watched, event);
  });
}

QString TJumpForm::Typed(const QLineEdit* edit) {
  QString text = edit->text();
  text.remove('_');
  return text.trimmed();
}

void TJumpForm::OKBtnClick() {
  // Clears the result of an earlier showing, so a failed search does not leave an accepted result
  // behind.
  setResult(0);
  if (!BridgeFile) return;
  // Typed trims the ends only; blanks left between digits go here, so "1 2" is read as "12".
  const std::string s = Typed(IDEdit).remove(' ').toStdString();
  // "" and "0" ask for the date.
  const bool found = s.empty() || s <= std::string("0") ? SearchByDate() : SearchByID(s);
  if (found) accept();
}

void TJumpForm::CancelBtnClick() { reject(); }

bool TJumpForm::SearchByID(const std::string& text) {
  const long long n = StrToIntDef(text, 0);
  const long long low = StrToIntDef(BridgeFile->MinID, 0), high = StrToIntDef(BridgeFile->MaxID, 0);
  // Both ends are allowed: with IDs 1 to 500, 500 is searched and 501 gets the warning.
  if (n < low || n > high) {
    std::string warning = Msg("sb_idoutsiderange", "ID not between LLL and HHH");
    warning = ReplaceAll(ReplaceAll(warning, "LLL", BridgeFile->MinID), "HHH", BridgeFile->MaxID);
    ShowMessage(warning);
    return false;
  }
  // An ID inside the range may still be missing from the list. The query then gives the next
  // higher one, and the message appears when none follows.
  return FirstListedFrom("ID>=?", "ID", n, Msg("sb_afterlastid", "Beyond last ID in file:") + " " + text);
}

bool TJumpForm::SearchByDate() {
  const std::string date = Typed(DateEdit).toStdString();
  int y = 0, m = 0, d = 0;
  // The length is tested first, so the two index reads stay inside the text. An untouched field
  // holds just the mask's dots and fails here.
  const bool formed = date.size() == 10 && date[4] == '.' && date[7] == '.';
  if (formed) {
    // The fixed positions cut "2024.03.14" into 2024, 3 and 14.
    y = int(StrToIntDef(date.substr(0, 4), 0));
    m = int(StrToIntDef(date.substr(5, 2), 0));
    d = int(StrToIntDef(date.substr(8, 2), 0));
  }
  if (!formed || !IsValidDate(y, m, d)) {
    ShowMessage(date + " " + Msg("sb_illegaldate", "is an illegal date"));
    return false;
  }
  // "?" is a date not known, which would sort after every date
  return FirstListedFrom("Date>=? AND Date <> '?'", "Date, ID", date,
                         Msg("sb_afterlastdate", "Beyond last date in file:") + " " + date);
}

// The value is bound to the one "?" in from, while from and order are fixed texts of the two
// callers. The brackets around the filter keep an OR inside it from undoing the search condition.
// The order with LIMIT 1 makes the row the nearest match.
bool TJumpForm::FirstListedFrom(const char* from, const char* order, const SqlValue& value,
                                const std::string& beyond) {
  // Only deals the browsing list holds can be shown.
  const std::string sql = std::string("SELECT ID FROM Game INNER JOIN Player ON ID = IDNo WHERE ") + from + " AND (" +
                          BridgeFile->Filter + ") ORDER BY " + order + " LIMIT 1";
  const TRowSet rows = BridgeFile->Connection.Select(sql, {value});
  if (rows.Eof()) {
    ShowMessage(beyond);
    return false;
  }
  // Set only after a row was found, so a failed search leaves the current deal as it was.
  BridgeFile->CurrentID = rows.Field("ID");
  return true;
}
