/*
 * Runs the long statistics pass behind a small progress window. Showing the window only resets it
 * and starts a one-shot timer; the timer's handler runs SetupScoreboard, shows the import report
 * and closes the window with the outcome. The pass works on the global BridgeFile and shares the
 * flag EscPressed with the key handler, which sets it while the pass is under way.
 */
#include "reports/player_table_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/statistics/dd_leads.h"
#include "database/statistics/player_table.h"
#include "database/statistics/team_boards.h"
#include "display/color_progress.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/gauge_progress_sink.h"
#include "display/import_messages.h"
#include "display/pass_input_guard.h"
#include "display/wait_cursor.h"

TLongLived<TPlayerTableForm> PlayerTableForm;

namespace {
constexpr TColor RefreshGaugeColor = 0x00FF00;  // green
constexpr TColor LeadsGaugeColor = 0xFFFF00;    // cyan
constexpr int PassPlayMode = 5;                 // the card controls do not react
}  // namespace

TPlayerTableForm::TPlayerTableForm() : TDialogFrame({}, nullptr) {
  setObjectName("PlayerTableForm");
  auto* layout = new QVBoxLayout(this);
  Label2 = new QLabel("Click column title to sort", this);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  PBar = new TColorProgress(this);
  PBar->setObjectName("PBar");
  PBar->setMinimumHeight(22);
  layout->addWidget(Label2);
  layout->addWidget(PBar);
  setMinimumWidth(460);
  Caption(Label2, "Click column title to sort");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(25);  // the window is painted before the pass holds the thread
  connect(Timer1, &QTimer::timeout, this, Guarded(this, &TPlayerTableForm::Timer1Timer));
}

void TPlayerTableForm::ShowStep(const std::string& text) {
  Label2->setText(QString::fromStdString(text));
  // The pass holds the thread, so the label is painted at once instead of waiting for the event
  // loop.
  Label2->repaint();
}

void TPlayerTableForm::FormShow() {
  // A flag left set by an earlier Esc would make this pass end as cancelled.
  EscPressed = false;
  FillWithColor(*this, PanelColor);
  setWindowTitle(QString::fromStdString(CaptionOf("PlayerTableForm", "Creating Player Table") + "  -  " + FixedPlayerName));
  ShowStep(Msg("sb_calcddresults", "Calculating DD Results"));
  PBar->SetBackColor(Qt::white);
  PBar->SetProgress(0);
  Timer1->start();
}

void TPlayerTableForm::Timer1Timer() {
  if (!isVisible()) return;  // closed before its pass began
  // Stays false when an error ends the command early, so the window then closes with mrCancel.
  bool built = false;
  {
    // Lives only in this block, so the normal cursor is back before a report is shown.
    TWaitCursor hourglass;
    // A file that cannot be written ends the pass with its message, as a stop does.
    RunCommand([&] { built = SetupScoreboard(); });
  }
  if (BridgeFile) ShowImportReport(BridgeFile->TakeTablesReport());
  ShowStep(CaptionOf("Label2", "Click column title to sort"));
  // OK needs both: an Esc during the pass gives mrCancel even when SetupScoreboard returned true.
  done(built && !EscPressed ? mrOK : mrCancel);
}

bool TPlayerTableForm::SetupScoreboard() {
  if (!BridgeFile || !BridgeFile->IsOpen()) return false;
  TPassInputGuard guard(this);
  // The former play mode comes back on each way out of the pass, early returns and exceptions
  // included.
  QScopedValueRollback<int> playMode(PlayMode, PassPlayMode);
  GaugeProgressSink gauge(PBar, nullptr);
  BridgeFile->SetFixedPlayer(FixedPlayerName, true);
  // Without a refresh function this step is skipped; only a refresh that ran and returned false
  // ends the pass here.
  if (RefreshOptimumResults && !RefreshOptimumResults(PBar, RefreshGaugeColor)) {
    // Without every deal's par the statistics would be wrong: none are kept.
    BridgeFile->DropTable("Player");
    // The flag is cleared together with the table, so that the record does not claim a table the
    // file no longer has.
    BridgeFile->DealRec.HasPlayerTable = false;
    return false;
  }
  if (WaitForIdleSolver) WaitForIdleSolver();
  ShowStep(Msg("sb_calcddleads", "Calculating DD Leads"));
  PBar->SetForeColor(ToQColor(LeadsGaugeColor));
  CalcDDLeads(*BridgeFile, gauge);
  ScoreTeamBoards(*BridgeFile);
  // Set only after the refresh went through: a pass stopped there leaves the player in Options as
  // it was.
  Options.FixedPlayer = FixedPlayerName;
  ShowStep(CaptionOf("PlayerTableForm", "Creating Player Table") + "  -  " + FixedPlayerName);
  return BuildPlayerTable(*BridgeFile, gauge);
}

void TPlayerTableForm::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    // Both flags are set and the base class is not called, so Esc leaves the window open and
    // closing it stays with Timer1Timer. Other keys that arrive here do nothing.
    if (event->key() == Qt::Key_Escape) EscPressed = StopExport = true;
  });
}
