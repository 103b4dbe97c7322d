#include "display/file_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include "core/program_state.h"
#include "core/text_utils.h"

namespace {

// "Bridge Files|*.pbn;*.lin;*.sql" -> "Bridge Files (*.pbn *.lin *.sql)".
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString name = parts[i];
    out << (name.contains('(') ? name : name + " (" + patterns + ")");
  }
  return out.join(";;");
}

// Qt's own dialog reads a name holding double quotes as a list of quoted names ("a" "b"), so
// my deals "x".sql would give x.sql. Where one file is chosen, the one name in the name field is
// the answer, quotes and all.
class TOneNameDialog : public QFileDialog {
 public:
  TOneNameDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
      : QFileDialog(parent, caption, folder, filter) {
    // The platform's own dialog hides its name field: the answer could not be checked.
    setOption(QFileDialog::DontUseNativeDialog);
    // Qt makes its own controls with the dialog and gives them no typed access but their names.
    list_ = findChild<QAbstractItemView*>("listView");
    nameField_ = findChild<QLineEdit*>("fileNameEdit");
  }
  QString Proposed;  // the name shown in the field at first
  QString Chosen;    // the answer taken from the name field, when Qt's would have split it

  // Qt would show the name it splits off (x.sql), selected in the list, in place of the name
  // proposed: the field shows the proposal itself, and no file of the list is chosen for it.
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    if (!Proposed.contains('"')) return;
    if (list_) list_->clearSelection();
    if (nameField_) {
      const QSignalBlocker quiet(nameField_);
      nameField_->setText(Proposed);
    }
  }

  void accept() override {
    const QString typed = nameField_ ? nameField_->text() : QString();
    if (fileMode() == QFileDialog::ExistingFiles || !typed.contains('"')) {
      QFileDialog::accept();
      return;
    }
    QString name = QDir(directory()).absoluteFilePath(typed);
    if (QFileInfo(name).isDir()) {  // a folder's name opens the folder, as for any other name
      setDirectory(name);
      return;
    }
    if (QFileInfo(name).suffix().isEmpty() && !defaultSuffix().isEmpty()) name += '.' + defaultSuffix();
    if (fileMode() == QFileDialog::ExistingFile && !QFileInfo::exists(name)) return;
    Chosen = name;
    QDialog::accept();
  }

 private:
  QAbstractItemView* list_;
  QLineEdit* nameField_;
};

class TQtFileDialog : public TMainFileDialog {
 public:
  bool Execute() override {
    TOneNameDialog dialog(QApplication::activeWindow(), QString::fromStdString(Caption),
                          QString::fromStdString(InitialDir), QtFilter(Filter));
    dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Save ? QFileDialog::AnyFile : MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(DefaultExt).remove(0, DefaultExt[0] == '.' ? 1 : 0));
    if (!FileName.empty()) {
      dialog.Proposed = QFileInfo(QString::fromStdString(FileName)).fileName();
      dialog.selectFile(QString::fromStdString(FileName));
      // The filter shown is the one of the name proposed, wherever it stands in the list.
      const QString suffix = "*." + QFileInfo(QString::fromStdString(FileName)).suffix();
      for (const QString& filter : dialog.nameFilters())
        if (suffix.size() > 2 && filter.contains(suffix, Qt::CaseInsensitive)) {
          dialog.selectNameFilter(filter);
          break;
        }
    }
    if (Save) dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the callers ask themselves
    if (dialog.exec() != QDialog::Accepted) return false;
    Files.clear();
    if (!dialog.Chosen.isEmpty()) Files.push_back(dialog.Chosen.toStdString());
    else
      for (const QString& name : dialog.selectedFiles()) Files.push_back(name.toStdString());
    // One file asked for and more given would write or open one the player did not name.
    if (Files.empty() || (Files.size() > 1 && !MultiSelect)) return false;
    FileName = Files.front();
    return true;
  }
};

TFileDialogMaker Maker;

void ResetFileDialogs() { Maker = nullptr; }
[[maybe_unused]] const bool fileDialogsJoined = JoinProgramReset(ResetFileDialogs);

}  // namespace

std::unique_ptr<TMainFileDialog> MakeFileDialog() {
  if (Maker) return Maker();
  return std::make_unique<TQtFileDialog>();
}

void SetFileDialogMaker(TFileDialogMaker maker) { Maker = std::move(maker); }
