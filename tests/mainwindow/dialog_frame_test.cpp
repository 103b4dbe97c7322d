// What the frame does alike for every window: Esc, the captions of each showing, the stored place.
#include "display/dialog_frame.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/deal_record.h"
#include "core/messages.h"
#include "display/radio_group.h"
#include "display/window_captions.h"
#include "display/window_placement.h"
#include "mainwindow/dialogs/about_box.h"
#include "mainwindow/dialogs/comment_form.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/dialogs/jump_dialog.h"
#include "mainwindow/dialogs/new_contract.h"
#include "mainwindow/dialogs/new_filename.h"
#include "mainwindow/dialogs/new_version_form.h"
#include "mainwindow/dialogs/translate_notice.h"
#include "message_recorder.h"
#include "reports/fixed_player.h"
#include "temp_home.h"

using ::testing::ElementsAre;

namespace {

class DialogFrame : public ::testing::Test {
 protected:
  // Runs the dialog modally; act runs once it is shown and must end it. The dialog's result.
  static int Run(QDialog& dialog, const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, &dialog, [&] { act(dialog); });
    return dialog.exec();
  }
  TempHome home;
  MessageRecorder messages;
  TFillRecord rec;
};

TEST_F(DialogFrame, EscClosesEveryDialogAsClosedNeitherOKNorCancel) {
  const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
      {"options", [] { return std::make_unique<TGetDDOptions>(); }},
      {"change contract", [this] { return std::make_unique<TNewContract>(rec, nullptr); }},
      {"about", [] { return std::make_unique<TAboutBox>(); }},
      {"jump", [] { return std::make_unique<TJumpForm>(); }},
      {"fixed player", [] { return std::make_unique<TGetFixedPlayer>(); }},
      {"merge name", [] { return std::make_unique<TNewFilename>(); }},
      {"new version", [] { return std::make_unique<TNewVersionForm>(); }},
      {"translation notice", [] { return std::make_unique<TTranslateForm>(); }},
  };
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    std::unique_ptr<QDialog> dialog = make();
    EXPECT_EQ(Run(*dialog, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), TDialogFrame::mrClose);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// The options dialog lives as long as the program: a language chosen after it was made shows at
// its next showing.
TEST_F(DialogFrame, CaptionsComeInTheLanguageOfEachShowing) {
  TGetDDOptions dialog;
  auto texts = [&] {
    std::vector<std::string> shown;
    Run(dialog, [&](QDialog&) {
      for (const QString& text : {dialog.windowTitle(), dialog.CB12->text(), dialog.CardStyleRG->title(),
                                  dialog.CardStyleRG->Item(1)->text(), dialog.BottomPlayer->text(), dialog.BP->text()})
        shown.push_back(text.toStdString());
      dialog.done(TDialogFrame::mrCancel);
    });
    return shown;
  };
  EXPECT_THAT(texts(), ElementsAre("Get Vortanix Options", "Automatically remove duplicate && invalid deals",
                                   "Card Style", "Old Cards", "", "Bottom Player"));
  SetTranslations({{CaptionId("TGetDDOptions", "GetDDOptions"), "Vortanix-Optionen"},
                   {CaptionId("TGetDDOptions", "CB12"), "Doppelte Spiele entfernen"},
                   {CaptionId("TGetDDOptions", "CardStyleRG"), "Kartenbild"},
                   {CaptionId("TGetDDOptions", "CardStyleRGItem1"), "Alte Karten"},
                   {CaptionId("TGetDDOptions", "BP"), "Spieler unten"}});
  EXPECT_THAT(texts(), ElementsAre("Vortanix-Optionen", "Doppelte Spiele entfernen", "Kartenbild", "Alte Karten", "",
                                   "Spieler unten"));
}

// A rectangle never stored (or stored empty) leaves the window at its own size; a stored one
// is taken at each showing.
TEST_F(DialogFrame, AnEmptyStoredRectangleLeavesTheWindowItsOwnSize) {
  Options.CommentsRect = {};
  TCommentForm notes;
  const QSize own = notes.size();
  notes.show();
  EXPECT_EQ(notes.size(), own);
  notes.hide();
  Options.CommentsRect = {50, 60, 550, 460};
  notes.show();
  EXPECT_EQ(FormBounds(&notes), Options.CommentsRect);
}

// The about box's height follows its rows; its own resizes must not feed that height, at any step.
TEST_F(DialogFrame, TheAboutBoxZoomsAndKeepsTheHeightOfItsRows) {
  Options.Zooming = true;
  TAboutBox box;
  Run(box, [&](QDialog& d) {
    auto settled = [&] {
      for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
      return d.size();
    };
    const QSize own = settled();
    EXPECT_EQ(settled(), own);
    const double font = box.VersionNumber->font().pointSizeF();
    for (int i = 0; i < 3; ++i) QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomAbout, 30);
    EXPECT_EQ(box.AppliedZoom(), 30);
    EXPECT_NEAR(box.VersionNumber->font().pointSizeF() / font, (96.0 + 30) / 96, 0.01);
    const QSize zoomed = settled();
    EXPECT_GT(zoomed.height(), own.height());
    EXPECT_EQ(settled(), zoomed);
    QTest::keyClick(&d, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(settled().height(), own.height());
    d.done(TDialogFrame::mrOK);
  });
}

// A dialog whose laid-out content needs this height at step 0 (two thirds of the work area's
// unless told), more at each step up.
class TTallDialog : public TDialogFrame {
 public:
  explicit TTallDialog(int contentHeight = QGuiApplication::primaryScreen()->availableGeometry().height() * 2 / 3)
      : TDialogFrame({.Zoom = &TOption::ZoomAbout}, nullptr) {
    auto* content = new QWidget;
    content->setMinimumSize(300, contentHeight);
    (new QVBoxLayout(this))->addWidget(content);
  }
};

// A window that fits the work area takes no step up past its edge, whether asked by its keys or
// at a showing, and each step it takes leaves it wholly on the area; the keys go on from the step
// shown.
TEST_F(DialogFrame, AWindowStopsGrowingAtTheWorkAreasEdge) {
  Options.Zooming = true;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TTallDialog dialog;
  int stopped = 0;
  Run(dialog, [&](QDialog& d) {
    for (int i = 0; i < 10; ++i) {
      QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier);
      EXPECT_TRUE(area.contains(d.frameGeometry())) << dialog.AppliedZoom();
    }
    stopped = dialog.AppliedZoom();
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 100);
    EXPECT_EQ(Options.ZoomAbout, stopped);
    EXPECT_GT(d.minimumSizeHint().height() * (96 + stopped + 10) / (96 + stopped), area.height()) << "room for one more";
    QTest::keyClick(&d, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(dialog.AppliedZoom(), stopped - 10);
    d.done(TDialogFrame::mrOK);
  });
  Options.ZoomAbout = 100;
  Run(dialog, [&](QDialog& d) {
    EXPECT_EQ(dialog.AppliedZoom(), stopped);
    EXPECT_TRUE(area.contains(d.frameGeometry()));
    d.done(TDialogFrame::mrOK);
  });
}

// A dialog whose frame at step 0 is a few pixels taller than the work area (a laptop's screen with
// a panel) opens at the largest step at which it fits, whatever step is stored, and no key carries
// it past the area: a step up is refused without taking it below the step shown, a step down is
// taken from the step shown.
TEST_F(DialogFrame, AWindowTallerThanTheWorkAreaAtStep0TakesTheLargestStepThatFits) {
  Options.Zooming = true;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  int around = 0;  // what the frame and the layout add to the content's height
  {
    TTallDialog measured(400);
    Options.ZoomAbout = 0;
    Run(measured, [&](QDialog& d) {
      around = d.frameGeometry().height() - d.height() + d.minimumSizeHint().height() - 400;
      d.done(TDialogFrame::mrOK);
    });
  }
  ASSERT_GT(around, 0) << "the dialog is framed";
  for (int over = 1; over <= 5; ++over)
    for (int stored : {0, 30}) {
      const std::string say = std::to_string(over) + " px over, step " + std::to_string(stored) + " stored";
      TTallDialog dialog(area.height() - around + over);
      Options.ZoomAbout = stored;
      Run(dialog, [&](QDialog& d) {
        EXPECT_EQ(dialog.AppliedZoom(), -10) << say;
        EXPECT_TRUE(area.contains(d.frameGeometry())) << say << ": " << d.frameGeometry().height();
        const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Plus, -10}, {Qt::Key_0, -10}, {Qt::Key_Minus, -20},
                                                {Qt::Key_Plus, -10}, {Qt::Key_Plus, -10}};
        for (auto [key, step] : keys) {
          QTest::keyClick(&d, key, Qt::ControlModifier);
          EXPECT_EQ(dialog.AppliedZoom(), step) << say;
          EXPECT_TRUE(area.contains(d.frameGeometry())) << say << ", at step " << dialog.AppliedZoom();
          EXPECT_EQ(Options.ZoomAbout, dialog.AppliedZoom()) << say << ": the keys go on from the step shown";
        }
        d.done(TDialogFrame::mrOK);
      });
    }
}

}  // namespace
