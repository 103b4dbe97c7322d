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

namespace {
QLabel* NamedLabel(QWidget* parent, const char* name, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setObjectName(name);
  return label;
}
}  // namespace

TNewVersionForm::TNewVersionForm(QWidget* parent) : TDialogFrame({}, parent) {
  setObjectName("NewVersionForm");
  setWindowTitle(QString::fromStdString("Vortanix " + ProgramVersion));
  auto* layout = new QVBoxLayout(this);
  Label1 = NamedLabel(this, "Label1", Msg("s_version", "Version") + " " + ProgramVersion);
  Label5 = NamedLabel(this, "Label5", NewVersionText + " " + Msg("s_newversion", "Now available for download at"));
  Label2 = NamedLabel(this, "Label2", Options.NewVersionPage);
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->installEventFilter(this);
  Label6 = NamedLabel(this, "Label6", "Next check for a new version will be in 3 days.");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKBtn");
  connect(ok, &QPushButton::clicked, this, Guarded(this, &QDialog::accept));
  for (QWidget* w : {(QWidget*)Label1, (QWidget*)Label5, (QWidget*)Label2, (QWidget*)Label6, (QWidget*)ok})
    layout->addWidget(w);
}

bool TNewVersionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    Label2Click();
    return true;
  }
  return TDialogFrame::eventFilter(watched, event);
}

void TNewVersionForm::Label2Click() { OpenInDefaultApp(Options.NewVersionPage); }
