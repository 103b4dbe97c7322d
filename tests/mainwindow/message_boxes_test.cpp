// A message box stays within the work area of its screen, its frame included, however long its
// text: what does not fit is cut, and the whole text scrolls in the box's details.
#include "mainwindow/dialogs/message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <string>

namespace {

TEST(MessageBoxes, ALongTextIsCutToTheWorkAreaAndScrollsWholeInTheDetails) {
  std::string fields, paragraph;  // a fault list of one field per line, as a reader's may be; one of words
  for (int i = 1; i <= 600; ++i) fields += "Field " + std::to_string(i) + ": no value\n";
  for (int i = 1; i <= 3000; ++i) paragraph += "field" + std::to_string(i) + " ";
  const struct {
    const char* name;
    std::string text;
    bool cut;
  } cases[] = {{"a short text", "Beyond last date in file: 2024.06.01", false},
               {"one field per line", "Faults in deals.lin:\n" + fields, true},
               {"one long paragraph", "Faults: " + paragraph, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    owner.show();
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      const QRect area = box->screen()->availableGeometry();
      EXPECT_TRUE(area.contains(box->frameGeometry())) << box->frameGeometry().height() << " on " << area.height();
      const QString text = box->text();
      if (c.cut) {
        EXPECT_TRUE(text.endsWith("…"));
        EXPECT_TRUE(QString::fromStdString(c.text).startsWith(text.chopped(2))) << "the text's beginning";
        EXPECT_EQ(box->detailedText(), QString::fromStdString(c.text));
      } else {
        EXPECT_EQ(text, QString::fromStdString(c.text));
        EXPECT_TRUE(box->detailedText().isEmpty());
      }
      box->done(QMessageBox::Ok);
    });
    TMessageBoxes().Show(c.text);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
