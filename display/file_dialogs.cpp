#include "display/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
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

class TQtFileDialog : public TMainFileDialog {
 public:
  bool Execute() override {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(Caption),
                       QString::fromStdString(InitialDir), QtFilter(Filter));
    dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Save ? QFileDialog::AnyFile : MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(DefaultExt).remove(0, DefaultExt[0] == '.' ? 1 : 0));
    if (!FileName.empty()) {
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
    for (const QString& name : dialog.selectedFiles()) Files.push_back(name.toStdString());
    if (Files.empty()) return false;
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
