/*
 * Shows a two-column grid, the call on the left and its alert text on the right, under one title
 * row. The owner fills it with SetRows and reads it back with Rows; in between, the grid's cells
 * and its open editor hold the texts. Typed text must be committed to count, so both Rows and the
 * Esc key go through KeepTyping.
 */
#include "acquisition/alert_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"
#include "core/program_state.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"

TAlertForm* AlertForm = nullptr;
// A window a test left behind ends with the test, never reached through a stale pointer.
[[maybe_unused]] const bool alertFormJoined = JoinProgramReset([] { delete AlertForm; });

namespace {
constexpr int CallColumnWidth = 32;
}

TAlertForm::TAlertForm(QWidget* owner) : TWindowFrame({.FormColored = true}, owner, Qt::Tool) {
  setObjectName("AlertForm");
  Caption(this, "Alerts");

  AlertBox = new TBridgeGrid(this);
  AlertBox->setObjectName("AlertBox");
  AlertBox->SetFixedCols(0);
  AlertBox->SetFixedRows(1);
  AlertBox->Columns.resize(2);
  AlertBox->Columns[0].Title.Caption = "#";
  AlertBox->Columns[1].Title.Caption = CaptionOf("AlertBox.Columns[1]", "Alert");
  AlertBox->ColumnsChanged();
  AlertBox->SetRowCount(2);
  AlertBox->SetDefaultRowHeight(22);
  AlertBox->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing | goAlwaysShowEditor;
  AlertBox->SetScrollBars(ssAutoVertical);
  AlertBox->setToolTip(QString::fromStdString(
      Msg("talertform.alertbox.hint",
          "Use \\c \\d \\h  \\s or \\nt  to show trump symbols. Dont exceed the lines width!")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(AlertBox);
  resize(320, 260);
  // Qt asks the filter installed last first, so this has to follow the grid's construction.
  AlertBox->Editor()->installEventFilter(this);  // before the grid's own handling of the editor's keys
}

TAlertForm::~TAlertForm() {
  // The check leaves the pointer alone when it already names another window.
  if (AlertForm == this) AlertForm = nullptr;
}

void TAlertForm::SetRows(const std::vector<TAlertRow>& rows) {
  // Text typed into the old rows goes with them.
  if (AlertBox->EditorShowing()) AlertBox->EditorHide();
  // Row 0 holds the titles: three alerts make 4 rows, an empty list makes 2.
  AlertBox->SetRowCount(1 + std::max<int>(1, int(rows.size())));
  AlertBox->Clean();
  for (size_t i = 0; i < rows.size(); ++i) {
    AlertBox->SetCells(0, int(i) + 1, rows[i].Call);
    AlertBox->SetCells(1, int(i) + 1, rows[i].Alert);
  }
  AlertBox->SetCurrent(1, 1);
}

void TAlertForm::KeepTyping() {
  const bool typing = AlertBox->EditorShowing();
  // Read before the commit, which may close the editor and lose the cursor's place.
  const int at = AlertBox->Editor()->cursorPosition();
  AlertBox->CommitEditor();
  if (typing) {
    AlertBox->EditorShow();
    AlertBox->Editor()->setCursorPosition(at);
  }
}

std::vector<TAlertRow> TAlertForm::Rows() {
  KeepTyping();
  std::vector<TAlertRow> rows;
  // Blank rows are not dropped: after SetRows with an empty list, one row still comes back.
  for (int row = 1; row < AlertBox->RowCount(); ++row) rows.push_back({AlertBox->Cells(0, row), AlertBox->Cells(1, row)});
  return rows;
}

bool TAlertForm::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (watched == AlertBox->Editor() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      KeepTyping();
      // True ends the key here, so neither the editor nor the grid acts on Esc.
      return true;
    }
    return TWindowFrame::eventFilter(watched, event);
  });
}

void TAlertForm::FormResize() {
  // The alert's column takes the width the number leaves; the text must stay within it.
  AlertBox->SetColWidths(0, CallColumnWidth);
  // A grid 300 wide gives the alerts 268; one only 50 wide still gives them 32, not 18.
  AlertBox->SetColWidths(1, std::max(CallColumnWidth, AlertBox->GridWidth() - CallColumnWidth));
}

void TAlertForm::FormShow() { AlertBox->EditorShow(); }
