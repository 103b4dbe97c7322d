/*
 * Shows the running version, the newer one and the address of its download page. The texts are put
 * together once, in the constructor. A click on the address label opens the page through the event
 * filter and leaves the dialog open until OK or another way of closing it.
 */
#include "mainwindow/dialogs/new_version_form.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/new_version.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "display/command_slot.h"

TNewVersionForm::TNewVersionForm(QWidget* parent) : TDialogFrame({}, parent) {
  setObjectName("NewVersionForm");
  setWindowTitle(QString::fromStdString("Vortanix " + ProgramVersion));
  auto* layout = new QVBoxLayout(this);
  const std::string version = Msg("s_version", "Version") + " " + ProgramVersion;
  const std::string available = NewVersionText + " " + Msg("s_newversion", "Now available for download at");
  Label1 = NewControl<QLabel>("Label1", nullptr, QString::fromStdString(version), this);
  Label5 = NewControl<QLabel>("Label5", nullptr, QString::fromStdString(available), this);
  Label2 = NewControl<QLabel>("Label2", nullptr, QString::fromStdString(Options.NewVersionPage), this);
  Label2->setCursor(Qt::PointingHandCursor);
  // A plain QLabel has no clicked signal, so the dialog watches the label's mouse events itself.
  Label2->installEventFilter(this);
  Label6 = NewControl<QLabel>("Label6", nullptr, "Next check for a new version will be in 3 days.", this);
  auto* ok = NewControl<QPushButton>("OKBtn", nullptr, "OK", this);
  connect(ok, &QPushButton::clicked, this, Guarded(this, &QDialog::accept));
  for (QWidget* w : {(QWidget*)Label1, (QWidget*)Label5, (QWidget*)Label2, (QWidget*)Label6, (QWidget*)ok})
    layout->addWidget(w);
}

// Acts on the release of any mouse button and returns true, so the label does not handle that
// event as well.
bool TNewVersionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    Label2Click();
    return true;
  }
  return TDialogFrame::eventFilter(watched, event);
}

void TNewVersionForm::Label2Click() { OpenWebAddress(Options.NewVersionPage); }
