/*
 * Zooms whole windows up and down with ZoomForm and checks sizes, fonts, layout margins and grid
 * cells against hand-worked figures, then checks how keys are read as zoom steps. A size at a step
 * is the design size times (ScreenPPI + step) / ScreenPPI, so with a density of 100, step 100
 * doubles and step -40 gives 0.6. TestWindow builds the window, Snapshot turns its state into text
 * by key, and ExpectSame compares two such states. The int named zoom holds the step a window
 * stands at: ZoomForm reads it, updates it, and needs the same variable on the next call. Pending
 * events are mostly run between a zoom and the checks, since layouts place their controls only
 * then.
 */
#include "display/window_zoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <map>

#include "core/options.h"
#include "core/program_values.h"

// A grid as ZoomForm sees it: column widths, row heights and the default row height.
class FakeGrid : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QList<int> columnWidths MEMBER columnWidths)
  Q_PROPERTY(QList<int> rowHeights MEMBER rowHeights)
  Q_PROPERTY(int defaultRowHeight MEMBER defaultRowHeight)
 public:
  using QWidget::QWidget;
  // MEMBER properties write straight into these fields, so a value set by property name shows up
  // here and the tests can read and replace it directly. The widths 33 and 17 are odd so that
  // scaling them down has to round, and rows of 19 and 40 stand apart from the default height of
  // 21.
  QList<int> columnWidths{64, 33, 17}, rowHeights{21, 21, 19, 40};
  int defaultRowHeight = 21;
};

namespace {

// A window of hand-placed controls, a laid-out box, a card control, a grid, a text editor and a
// scroll area, with fonts set here and there and fixed and minimum sizes.
struct TestWindow {
  // Owns the controls made below as its children; the raw pointers are just shortcuts to them and
  // are valid as long as the form lives.
  QWidget form;
  QLabel* label;
  QPushButton* fixedButton;
  QWidget* card;
  FakeGrid* grid;
  QWidget* box;
  QGridLayout* boxLayout;
  QHBoxLayout* row;

  TestWindow() {
    form.setObjectName("Form");
    form.setGeometry(50, 60, 640, 420);
    QFont formFont("DejaVu Sans");
    formFont.setPointSizeF(9);
    form.setFont(formFont);

    label = new QLabel("Contract", &form);
    label->setObjectName("Label1");
    label->setGeometry(13, 7, 101, 23);
    // Sized in pixels where the form's font is sized in points, so both ways of giving a font size
    // get scaled.
    QFont pixelFont("DejaVu Sans");
    pixelFont.setPixelSize(11);
    pixelFont.setBold(true);
    label->setFont(pixelFont);

    fixedButton = new QPushButton("OK", &form);
    fixedButton->setObjectName("OKButton");
    // Sets the minimum and the maximum size together, so both limits have to grow before the
    // button can.
    fixedButton->setFixedSize(75, 25);
    fixedButton->move(9, 41);

    auto* frame = new QFrame(&form);
    frame->setObjectName("Frame1");
    frame->setMinimumSize(33, 17);
    // The maximum height is left unset, to check that Qt's "no limit" value is not multiplied.
    frame->setMaximumWidth(301);
    frame->setGeometry(101, 43, 77, 19);

    card = new QWidget(&form);
    card->setObjectName("Card1");
    // The mark is set on the card alone; its child Mark1 carries none and must be spared through
    // its parent.
    card->setProperty(KeepsDeckSizeProperty, true);
    card->setGeometry(200, 10, 71, 95);
    auto* mark = new QLabel("7", card);
    mark->setObjectName("Mark1");
    mark->setGeometry(3, 3, 15, 13);

    grid = new FakeGrid(&form);
    grid->setObjectName("Grid1");
    grid->setGeometry(290, 10, 211, 151);

    auto* editor = new QTextEdit(&form);
    editor->setObjectName("Memo1");
    editor->setGeometry(10, 300, 203, 97);

    auto* area = new QScrollArea(&form);
    area->setObjectName("Area1");
    area->setGeometry(230, 300, 150, 90);
    auto* content = new QWidget;
    content->setObjectName("AreaContent");
    content->setFixedSize(301, 203);
    auto* inner = new QLabel("inner", content);
    inner->setObjectName("Inner1");
    inner->setGeometry(5, 5, 61, 17);
    // The scroll area takes ownership of the content here, which was made without a parent.
    area->setWidget(content);

    box = new QWidget(&form);
    box->setObjectName("Box1");
    box->setGeometry(10, 170, 451, 121);
    boxLayout = new QGridLayout(box);
    boxLayout->setContentsMargins(5, 6, 7, 9);
    boxLayout->setHorizontalSpacing(3);
    boxLayout->setVerticalSpacing(5);
    auto* edit = new QLineEdit(box);
    edit->setObjectName("Edit1");
    edit->setMinimumWidth(53);
    boxLayout->addWidget(edit, 0, 0);
    auto* caption = new QLabel("Event", box);
    caption->setObjectName("Caption1");
    QFont captionFont = caption->font();
    captionFont.setPointSizeF(9.5);
    captionFont.setItalic(true);
    caption->setFont(captionFont);
    boxLayout->addWidget(caption, 0, 1);
    row = new QHBoxLayout;
    row->setSpacing(7);
    row->setContentsMargins(1, 1, 1, 1);
    for (const char* name : {"Left1", "Right1"}) {
      auto* b = new QPushButton(name, box);
      b->setObjectName(name);
      b->setFixedHeight(23);
      row->addWidget(b);
    }
    boxLayout->addLayout(row, 1, 0, 1, 2);

    form.show();
    // Lets the layouts place their controls, so that a snapshot taken right after construction
    // holds final sizes.
    Settle();
  }
  void Settle() { QApplication::processEvents(); }
};

// Every size and font of the window and its controls, and the margins and spacing of its layouts.
std::map<QString, QString> Snapshot(QWidget& form) {
  std::map<QString, QString> out;
  auto rect = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
  auto size = [](const QSize& s) { return QString("%1x%2").arg(s.width()).arg(s.height()); };
  QList<QWidget*> widgets = form.findChildren<QWidget*>();
  // findChildren leaves out the form itself, so it is added by hand.
  widgets.prepend(&form);
  int unnamed = 0;
  for (QWidget* w : widgets) {
    // Widgets without a name are numbered in the order findChildren gives them. Two snapshots
    // match only while no widget is added or reordered between them, and named widgets of one
    // class need different names, or they would share an entry.
    const QString key = (w->objectName().isEmpty() ? QString("#%1").arg(unnamed++) : w->objectName()) + " " +
                        w->metaObject()->className();
    out[key + " geometry"] = rect(w->geometry());
    out[key + " minimum"] = size(w->minimumSize());
    out[key + " maximum"] = size(w->maximumSize());
    out[key + " font"] = w->font().toString();
    if (auto* layout = w->layout()) {
      const QMargins m = layout->contentsMargins();
      out[key + " layout"] = QString("%1 %2 %3 %4 / %5").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()).arg(layout->spacing());
    }
  }
  // A nested layout such as the row of buttons is not the layout() of a widget, so the loop above
  // misses it.
  for (QLayout* layout : form.findChildren<QLayout*>()) {
    const QMargins m = layout->contentsMargins();
    // The address at the end keeps two layouts of one class under the same widget apart. It also
    // ties the keys to one living window: snapshots of two windows cannot be compared.
    out[QString("layout %1 %2").arg(layout->metaObject()->className()).arg(layout->parentWidget()->objectName()) +
        QString::number(quintptr(layout))] =
        QString("%1 %2 %3 %4 / %5").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()).arg(layout->spacing());
  }
  return out;
}

class WindowZoom : public ::testing::Test {
 protected:
  // ScreenPPI is global, so setting it before each test also undoes the 0 that one of the tests
  // leaves behind or has replaced.
  void SetUp() override { ScreenPPI = 100; }  // steps of 100 double and halve exactly
};

// The counts are compared first, so an extra entry is noticed too; a key that is gone makes at()
// throw, which fails the test.
void ExpectSame(const std::map<QString, QString>& before, const std::map<QString, QString>& after) {
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [key, value] : before) EXPECT_EQ(after.at(key), value) << key.toStdString();
}

TEST_F(WindowZoom, UpAndBackRestoresEverySizeAndFont) {
  TestWindow window;
  const auto before = Snapshot(window.form);
  int zoom = 0;
  ZoomForm(&window.form, zoom, 100);
  window.Settle();
  EXPECT_EQ(zoom, 100);
  ZoomForm(&window.form, zoom, 0);
  window.Settle();
  EXPECT_EQ(zoom, 0);
  ExpectSame(before, Snapshot(window.form));

  // every step up and down, with uneven ratios in between, drifts nothing either
  for (int step : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 70, 30, -10, -40, -30, 20}) {
    // Rounded sizes must not be scaled again from step to step. The label's width of 101 is 60.6
    // at -40, shown as 61, and going back from 61 would give 61 / 0.6 = 101.7, thus 102.
    ZoomForm(&window.form, zoom, step);
    window.Settle();
  }
  ZoomForm(&window.form, zoom, 0);
  window.Settle();
  ExpectSame(before, Snapshot(window.form));
}

TEST_F(WindowZoom, DoubleDensityDoublesWhatWasDesignedAndKeepsTheWidth) {
  TestWindow window;
  const QRect cardBefore = window.card->geometry();
  const QRect markBefore = window.form.findChild<QWidget*>("Mark1")->geometry();
  int zoom = 0;
  ZoomForm(&window.form, zoom, 100);
  window.Settle();

  // The form keeps its width while its height and the controls in it double.
  EXPECT_EQ(window.form.width(), 640);
  EXPECT_EQ(window.form.height(), 840);
  EXPECT_DOUBLE_EQ(window.form.font().pointSizeF(), 18);
  EXPECT_EQ(window.label->geometry(), QRect(26, 14, 202, 46));
  EXPECT_EQ(window.label->font().pixelSize(), 22);
  EXPECT_TRUE(window.label->font().bold());
  EXPECT_EQ(window.fixedButton->geometry(), QRect(18, 82, 150, 50));
  EXPECT_EQ(window.fixedButton->minimumSize(), QSize(150, 50));
  EXPECT_EQ(window.fixedButton->maximumSize(), QSize(150, 50));
  QWidget* frame = window.form.findChild<QWidget*>("Frame1");
  EXPECT_EQ(frame->minimumSize(), QSize(66, 34));
  // 301 doubles to 602, while the height that was never limited stays at QWIDGETSIZE_MAX.
  EXPECT_EQ(frame->maximumSize(), QSize(602, QWIDGETSIZE_MAX));
  QWidget* caption = window.form.findChild<QWidget*>("Caption1");
  EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 19);
  EXPECT_TRUE(caption->font().italic());
  // laid-out controls follow the layout, whose margins and spacing grew
  EXPECT_EQ(window.boxLayout->contentsMargins(), QMargins(10, 12, 14, 18));
  // The two spacings are read apart because spacing() of a grid layout gives -1 when they differ,
  // as 3 and 5 do.
  EXPECT_EQ(window.boxLayout->horizontalSpacing(), 6);
  EXPECT_EQ(window.boxLayout->verticalSpacing(), 10);
  EXPECT_EQ(window.row->spacing(), 14);
  EXPECT_EQ(window.form.findChild<QWidget*>("Left1")->height(), 46);
  // The layout decides the edit's geometry, but its minimum width of 53 was set by hand and is
  // scaled like other such limits.
  EXPECT_EQ(window.form.findChild<QWidget*>("Edit1")->minimumWidth(), 106);
  // the grid's cells
  EXPECT_EQ(window.grid->columnWidths, (QList<int>{128, 66, 34}));
  EXPECT_EQ(window.grid->rowHeights, (QList<int>{42, 42, 38, 80}));
  EXPECT_EQ(window.grid->defaultRowHeight, 42);
  EXPECT_EQ(window.grid->geometry(), QRect(580, 20, 422, 302));
  // a scroll area's own parts are its own; its fixed-size content grows
  EXPECT_EQ(window.form.findChild<QWidget*>("AreaContent")->size(), QSize(602, 406));
  EXPECT_EQ(window.form.findChild<QWidget*>("Inner1")->geometry(), QRect(10, 10, 122, 34));
  // the card control keeps the deck's size, and so do its parts
  EXPECT_EQ(window.card->geometry(), cardBefore);
  EXPECT_EQ(window.form.findChild<QWidget*>("Mark1")->geometry(), markBefore);

  // 0.6 of the design at -40, rounded halves to even
  ZoomForm(&window.form, zoom, -40);
  window.Settle();
  // The window came here straight from step 100, a factor of 60 / 200 = 0.3 on what was shown: the
  // left edge goes from 26 to 7.8, thus 8.
  EXPECT_EQ(window.label->geometry(), QRect(8, 4, 61, 14));  // 7.8, 4.2, 60.6, 13.8
  EXPECT_EQ(window.label->font().pixelSize(), 7);            // 6.6
  EXPECT_EQ(window.fixedButton->size(), QSize(45, 15));
  EXPECT_EQ(window.grid->columnWidths, (QList<int>{38, 20, 10}));  // 38.4, 19.8, 10.2
}

TEST_F(WindowZoom, EqualStepsChangeNothing) {
  // A density of 0 stands for one not measured yet; the call has to fill it in even though it has
  // nothing to scale.
  ScreenPPI = 0;
  TestWindow window;
  const auto before = Snapshot(window.form);
  // The window is declared to stand at step 30 already, so its present sizes count as the sizes of
  // that step.
  int zoom = 30;
  ZoomForm(&window.form, zoom, 30);
  window.Settle();
  EXPECT_EQ(zoom, 30);
  EXPECT_EQ(ScreenPPI, DesignPPI);  // measured or not, the density is known from here on
  ExpectSame(before, Snapshot(window.form));
}

// A control the window's code moves or resizes between two zooms is scaled from where it was put.
TEST_F(WindowZoom, SizesChangedBetweenZoomsBecomeTheBase) {
  TestWindow window;
  int zoom = 0;
  ZoomForm(&window.form, zoom, 100);
  window.label->setGeometry(40, 20, 120, 30);
  // Four columns replace the three that were zoomed, so the old design widths no longer fit and
  // the new ones must be halved as they stand.
  window.grid->columnWidths = {100, 50, 50, 61};
  ZoomForm(&window.form, zoom, 0);
  EXPECT_EQ(window.label->geometry(), QRect(20, 10, 60, 15));
  EXPECT_EQ(window.grid->columnWidths, (QList<int>{50, 25, 25, 30}));  // 30.5 goes to the even 30
  // The rows were not touched in between and return to their design heights, 19 and its doubled 38
  // included.
  EXPECT_EQ(window.grid->rowHeights, (QList<int>{21, 21, 19, 40}));
}

// A control the window's code moves sideways after every step (a count placed after its caption's
// text) keeps the rest of its place as designed: its top and height do not creep by a rounding a step.
TEST_F(WindowZoom, AControlMovedSidewaysAfterEachStepKeepsItsTopAndHeight) {
  TestWindow window;
  const QRect design = window.label->geometry();
  int zoom = 0;
  for (int step : {10, 20, 30}) {
    ZoomForm(&window.form, zoom, step);
    window.Settle();
    // Only x differs from what the zoom set. Were y taken anew as well, 7 would go 7.7 to 8, 8.7
    // to 9 and 9.75 to 10 over the three steps, where 7 * 1.3 = 9.1 asks for 9; the height would
    // end at 29 instead of 30.
    window.label->move(window.label->x() + 1, window.label->y());
  }
  EXPECT_EQ(window.label->y(), qRound(design.y() * 1.3));
  EXPECT_EQ(window.label->height(), qRound(design.height() * 1.3));
}

// A dialog laid out whole: its layout gives it its minimum size, which it keeps following.
TEST_F(WindowZoom, LaidOutDialogComesBackAsItWas) {
  QWidget dialog;
  dialog.setObjectName("Dialog");
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(8, 8, 8, 8);
  for (const char* name : {"First", "Second", "Third"}) {
    auto* label = new QLabel(QString("%1 line of text").arg(name), &dialog);
    label->setObjectName(name);
  }
  auto* button = new QPushButton("Close", &dialog);
  button->setObjectName("Close");
  button->setMinimumHeight(27);
  layout->addWidget(button);
  // Each label goes in at the top, so they stand in reverse order, Third first, with the button
  // last.
  for (auto* label : dialog.findChildren<QLabel*>()) layout->insertWidget(0, label);
  dialog.resize(300, 200);
  dialog.show();
  QApplication::processEvents();
  const auto before = Snapshot(dialog);
  int zoom = 0;
  for (int step : {100, -40, 50, 0}) {
    ZoomForm(&dialog, zoom, step);
    // The layout renews the dialog's minimum size while events run, so this has to happen before
    // the next step.
    QApplication::processEvents();
    if (step == 100) {
      EXPECT_EQ(dialog.width(), 300);
      EXPECT_EQ(dialog.height(), 400);
      EXPECT_EQ(button->minimumHeight(), 54);
      EXPECT_EQ(layout->contentsMargins(), QMargins(16, 16, 16, 16));
    }
  }
  ExpectSame(before, Snapshot(dialog));
}

// A plain test without the fixture, as the density plays no part in reading keys.
TEST(WindowZoomKeys, KeysAsTheZoomStepReadsThem) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    uint16_t code;
  };
  // The keypad modifier chooses between two codes for one key: plus is 107 there and 187 on the
  // main keys, minus 109 and 189. The equals key shares 187 with plus, so Shift makes no
  // difference. A 0 from the keypad yields 0, just like the letter A.
  const Case cases[] = {{Qt::Key_0, Qt::ControlModifier, 48},
                        {Qt::Key_0, Qt::KeypadModifier, 0},
                        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, 107},
                        {Qt::Key_Plus, Qt::ShiftModifier | Qt::ControlModifier, 187},
                        {Qt::Key_Equal, Qt::ControlModifier, 187},
                        {Qt::Key_Minus, Qt::KeypadModifier, 109},
                        {Qt::Key_Minus, Qt::ControlModifier, 189},
                        {Qt::Key_A, Qt::ControlModifier, 0}};
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyRelease, c.key, c.modifiers);
    EXPECT_EQ(ZoomKeyCode(event), c.code) << c.key;
  }
  // Control counts as the zoom key only while this option is on; the keypad modifier beside it
  // does no harm.
  Options.Zooming = true;
  EXPECT_TRUE(IsZoomKey(Qt::ControlModifier));
  EXPECT_TRUE(IsZoomKey(Qt::ControlModifier | Qt::KeypadModifier));
  EXPECT_FALSE(IsZoomKey(Qt::ShiftModifier));
  EXPECT_FALSE(IsZoomKey(Qt::NoModifier));
  Options.Zooming = false;
  EXPECT_FALSE(IsZoomKey(Qt::ControlModifier));
  // Options is shared with other tests. The checks above are EXPECTs, which do not leave the test
  // on failure, so this line is still reached.
  ResetOptions();
}

}  // namespace

#include "window_zoom_test.moc"
