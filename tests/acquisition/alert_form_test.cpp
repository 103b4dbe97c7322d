// The alerts window: its grid, typing alerts and reading them back, its end with its owner, Esc.
#include "acquisition/alert_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "display/bridge_grid.h"

namespace {

// Each test gets a new owner widget with the alerts window as its child, reached through the
// global AlertForm. Deleting the owner deletes the window too, so the destructor frees nothing
// else.
class AlertFormTest : public ::testing::Test {
 protected:
  AlertFormTest() {
    owner = new QWidget;
    owner->resize(200, 200);
    AlertForm = new TAlertForm(owner);
  }
  ~AlertFormTest() override { delete owner; }

  // The click goes to the viewport, five pixels inside the cell's top left corner, to land clear
  // of the grid lines.
  void ClickCell(int col, int row) {
    const TCellRect r = AlertForm->AlertBox->CellRect(col, row);
    QTest::mouseClick(AlertForm->AlertBox->viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
  }
  QLineEdit* Editor() { return AlertForm->AlertBox->Editor(); }
  // Asks for the editor anew at each key, so typing follows it wherever it has moved. Only Latin-1
  // characters can be typed this way.
  void Type(const QString& text) {
    for (QChar c : text) QTest::keyClick(Editor(), c.toLatin1());
  }

  QWidget* owner;
};

TEST_F(AlertFormTest, AGridOfCallNumbersAndAlerts) {
  TBridgeGrid* box = AlertForm->AlertBox;
  EXPECT_FALSE(AlertForm->isVisible()) << "made hidden";
  EXPECT_EQ(AlertForm->windowTitle(), "Alerts");
  EXPECT_TRUE(AlertForm->windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(AlertForm->parentWidget(), owner);
  EXPECT_EQ(box->objectName(), "AlertBox");
  EXPECT_EQ(box->Cells(0, 0), "#");
  EXPECT_EQ(box->Cells(1, 0), "Alert");
  EXPECT_EQ(box->ColCount(), 2);
  EXPECT_EQ(box->FixedCols(), 0);
  EXPECT_EQ(box->FixedRows(), 1);
  EXPECT_EQ(box->DefaultRowHeight(), 22);
  const unsigned wanted = goVertLine | goHorzLine | goEditing | goAlwaysShowEditor;
  // Masked, so the grid may have further options set without failing here.
  EXPECT_EQ(box->Options & wanted, wanted);
  EXPECT_EQ(box->toolTip(), "Use \\c \\d \\h  \\s or \\nt  to show trump symbols. Dont exceed the lines width!");
}

TEST_F(AlertFormTest, TypedAlertsAreReadBack) {
  // Grid row 0 holds the headings, so these alerts stand in grid rows 1 to 3.
  AlertForm->SetRows({{"2", ""}, {"4", "old"}, {"5", ""}});
  AlertForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(AlertForm));
  EXPECT_TRUE(AlertForm->AlertBox->EditorShowing()) << "the editor is there at once";

  ClickCell(1, 1);
  ASSERT_TRUE(AlertForm->AlertBox->EditorShowing());
  Type("Stayman");
  // Down moves from row 1 to row 2, where the text typed next must replace "old", not join it.
  QTest::keyClick(Editor(), Qt::Key_Down);
  EXPECT_TRUE(AlertForm->AlertBox->EditorShowing()) << "the editor follows the current cell";
  Type("Transfer \\h");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_TRUE(AlertForm->AlertBox->EditorShowing()) << "and stays after Enter";
  ClickCell(1, 3);
  Type("Weak");  // still in the editor when the owner reads

  EXPECT_EQ(AlertForm->Rows(), (std::vector<TAlertRow>{{"2", "Stayman"}, {"4", "Transfer \\h"}, {"5", "Weak"}}));
  EXPECT_TRUE(AlertForm->AlertBox->EditorShowing()) << "reading leaves the editor in place";
  // Reading must not select the text or move the cursor: " two" has to follow "Weak", not replace
  // it.
  Type(" two");
  EXPECT_EQ(AlertForm->Rows()[2].Alert, "Weak two");

  const QImage shot = AlertForm->grab().toImage();
  // The picture is for looking at; only its saving is checked.
  ASSERT_TRUE(shot.save(QCoreApplication::applicationDirPath() + "/alert_form.png"));

  AlertForm->SetRows({});
  EXPECT_EQ(AlertForm->Rows(), (std::vector<TAlertRow>{{"", ""}})) << "one empty row to type into";
}

// Esc neither closes the window nor throws away the alert being typed: the typing goes on.
TEST_F(AlertFormTest, EscKeepsTheWindowAndTheAlertBeingTyped) {
  AlertForm->SetRows({{"(1)", ""}});
  AlertForm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(AlertForm));
  ClickCell(1, 1);
  Type("Stay");
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_TRUE(AlertForm->AlertBox->EditorShowing());
  Type("man");
  // Esc is also sent to the form and the grid themselves, as either could handle it apart from the
  // editor.
  QTest::keyClick(AlertForm, Qt::Key_Escape);
  QTest::keyClick(AlertForm->AlertBox, Qt::Key_Escape);
  // Lets a close that was only queued take effect before visibility is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(AlertForm->isVisible());
  EXPECT_EQ(AlertForm->Rows(), (std::vector<TAlertRow>{{"(1)", "Stayman"}}));
}

TEST_F(AlertFormTest, EndsWithItsOwner) {
  // A QPointer turns null when its object is destroyed, which proves the deletion itself; the
  // global is checked separately.
  QPointer<TAlertForm> form = AlertForm;
  form->show();
  delete owner;
  // The fixture's destructor deletes owner again, which is harmless only for null.
  owner = nullptr;
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(AlertForm, nullptr);
}

}  // namespace
