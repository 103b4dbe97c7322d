/*
 * Lists the files chosen for a merge and settles the name of the merged file. FileList must be
 * filled before the dialog is shown, as FormShow reads those files into Rows, fills the grid from
 * them and proposes a name. Sorting moves the grid's items but not Rows, so ListedRows finds the
 * user's order again through a hidden column of full names. OKClick puts the final name in
 * NewName.
 */
#include "mainwindow/dialogs/new_filename.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/merge/merge_name.h"
#include "display/command_slot.h"
#include "display/import_messages.h"

namespace {

// The values are the grid's column numbers, so their order must match the header labels set in the
// constructor.
enum Column { ColFile, ColDeals, ColDate, ColFullName, ColBottom };

// Sorts by the value kept beside the text: numbers as numbers, dates by their stored text.
class TSortItem : public QTableWidgetItem {
 public:
  TSortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
  // The key's type picks the comparison: 9 deals sort before 10, which as text would come after.
  // Names are compared without regard to case.
  bool operator<(const QTableWidgetItem& other) const override {
    QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
    if (a.typeId() == QMetaType::Int) return a.toInt() < b.toInt();
    if (column() == ColDate) return a.toString() < b.toString();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
  }
};

}  // namespace

TNewFilename::TNewFilename(QWidget* parent) : TDialogFrame({.FormShowQueued = true}, parent) {
  setObjectName("NewFilename");
  setWindowTitle("Vortanix");
  auto* layout = new QVBoxLayout(this);
  Grid = new QTableWidget(0, 5, this);
  Grid->setObjectName("Grid");
  Grid->setHorizontalHeaderLabels({"File", "Deals", "Earliest Date", "", "Bottom Player"});
  Grid->setColumnHidden(ColFullName, true);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded(this, &TNewFilename::GridHeaderClick));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKBtn");
  connect(ok, &QPushButton::clicked, this, Guarded(this, &TNewFilename::OKClick));
  layout->addWidget(Grid);
  layout->addWidget(Edit1);
  layout->addWidget(ok);
  resize(640, 320);
}

void TNewFilename::FormShow() {
  if (!Rows.empty()) return;  // shown again after a question: the files are read, the name as typed
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProgressSink& progress = ImportProgress();
  progress.SetRange(0, int(FileList.size()));
  progress.SetCaption("Convert Bridge files to SQL");
  progress.Show();
  std::vector<TImportReport> reports;
  // Fills Rows and the reports together; false ends the dialog below.
  bool read = ReadMergeRows(FileList, Rows, reports);
  progress.Hide();
  QApplication::restoreOverrideCursor();
  // The reports wait until the progress display and wait cursor are gone. They come before the
  // test of read, so they are shown for a failed read too.
  for (const TImportReport& report : reports) ShowImportReport(report);
  if (!read) {
    done(mrNo);
    return;
  }
  // Sorting is done on a header click alone, so row r stays in place while its cells are filled.
  Grid->setRowCount(int(Rows.size()));
  std::vector<std::string> fullNames;
  for (int r = 0; r < int(Rows.size()); ++r) {
    const TMergeFileRow& row = Rows[r];
    QString date = QString::fromStdString(row.EarliestDate);
    Grid->setItem(r, ColFile, new TSortItem(QString::fromStdString(row.File), QString::fromStdString(row.File)));
    Grid->setItem(r, ColDeals, new TSortItem(QString::number(row.Deals), row.Deals));
    Grid->item(r, ColDeals)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A file without a date shows an empty cell but keeps the stored value as its key, and sorts
    // by that.
    Grid->setItem(r, ColDate, new TSortItem(row.EarliestDate == NoMergeDate ? QString() : date, date));
    // The text is what ListedRows matches on, so it must stay equal to the row's FullName. The
    // sort key is left empty since the column is hidden.
    Grid->setItem(r, ColFullName, new TSortItem(QString::fromStdString(row.FullName), QString()));
    Grid->setItem(r, ColBottom, new TSortItem(QString::fromStdString(row.BottomPlayer),
                                             QString::fromStdString(row.BottomPlayer)));
    fullNames.push_back(row.FullName);
  }
  Grid->resizeColumnsToContents();
  // The first file's folder is handed to ProposedMergeName along with the full names.
  if (!Rows.empty()) InitDir = ExtractFileDir(Rows[0].FullName);
  Edit1->setText(QString::fromStdString(ProposedMergeName(fullNames, InitDir)));
}

// Walks the grid from top to bottom and looks up each full name in Rows.
std::vector<const TMergeFileRow*> TNewFilename::ListedRows() const {
  std::vector<const TMergeFileRow*> listed;
  for (int r = 0; r < Grid->rowCount(); ++r)
    if (const QTableWidgetItem* item = Grid->item(r, ColFullName))
      for (const TMergeFileRow& row : Rows)
        if (row.FullName == item->text().toStdString()) {
          // The pointer leads into Rows, so the result holds only as long as Rows is neither
          // changed nor destroyed.
          listed.push_back(&row);
          break;
        }
  return listed;
}

void TNewFilename::OKClick() {
  std::string name = Edit1->text().trimmed().toStdString();
  // Only a bridge file's extension is replaced: the dots of a dated name ("Merge 2024.03.14") stay.
  if (IsBridgeFileName(name)) name = WithoutExtension(name);
  // "Merge 2024.03.14" becomes "Merge 2024.03.14.sql".
  NewName = name + ".sql";
  accept();
}

void TNewFilename::GridHeaderClick(int index) {
  Qt::SortOrder order = Grid->horizontalHeader()->sortIndicatorSection() == index &&
                                Grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                            ? Qt::DescendingOrder
                            : Qt::AscendingOrder;
  // Only the grid is reordered; Rows keeps the order in which the files were read.
  Grid->sortItems(index, order);
  Grid->horizontalHeader()->setSortIndicator(index, order);
  Grid->horizontalHeader()->setSortIndicatorShown(true);
}
