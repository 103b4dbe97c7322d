// "Download Results" (F9, Ctrl+R): the download dialog from the main window, and what the window
// does with each of its results.
#include <gmock/gmock.h>

#include <QAction>
#include <QLineEdit>
#include <filesystem>

#include "acquisition/bbo_form.h"
#include "acquisition/cust_dealer.h"
#include "core/program_values.h"
#include "display/bc_button.h"
#include "display/file_dialogs.h"
#include "file_contents.h"
#include "local_https_server.h"
#include "main_window_fixture.h"
#include "scripted_file_dialog.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

class DownloadResults : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    closer.inspect = [this](QWidget* modal) {
      TakeFixedPlayer(modal);
      if (auto* form = qobject_cast<TBBOForm*>(modal); form && onForm) onForm(*form);
      if (auto* dealer = qobject_cast<TCustDealer*>(modal)) {
        ASSERT_TRUE(QTest::qWaitFor([dealer] { return dealer->TheBoardNo->isEnabled(); }, 10000));
        dealer->CancelBtnClick();
      }
      // What the dialog ended with stands; one still open is closed with Esc.
      auto* dialog = qobject_cast<QDialog*>(modal);
      closer.result = dialog && !dialog->isVisible() ? dialog->result() : TDialogFrame::mrClose;
    };
  }
  void Press(QKeySequence keys) {
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(window.get(), keys);
  }
  // The deals on the window's browsing list come from this file.
  void ExpectBrowsing(const std::string& file) {
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_EQ(BridgeFile->FileName, file);
    EXPECT_FALSE(BridgeFile->DealList.Eof());
  }

  ScriptedFiles files;
  ModalCloser closer;
  std::function<void(TBBOForm&)> onForm;
};

TEST_F(DownloadResults, EachResultOfTheDialogIsActedOn) {
  const fs::path pbn = fs::path(VORTANIX_TESTFIXTURES) / "fixture.pbn";
  LocalHttpsServer server({{"/deals/fixture.pbn", {200, FileContents(pbn.string())}}, {"/empty", {200, ""}}}, 50,
                          std::chrono::seconds(120));
  const std::string made = AppDataDir + "/PBNGame.sql";

  // F9, a PBN file by address: its deals are opened and browsed.
  onForm = [&](TBBOForm& form) {
    form.PBNurl->setText(QString::fromStdString(server.Url("/deals/fixture.pbn")));
    form.PBNBt->click();
  };
  Press(QKeySequence(Qt::Key_F9));
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm", "GetFixedPlayer"));
  ExpectBrowsing(made);
  EXPECT_EQ(Options.RecentFiles[0], made);

  // Ctrl+R, a page that fails and Esc: the import freed the file, which is opened again.
  closer.closed.clear();
  onForm = [&](TBBOForm& form) {
    form.URLEdit->setText(QString::fromStdString(server.Url("/empty")));
    form.ACBLRecapScores->click();
  };
  Press(QKeySequence(Qt::CTRL | Qt::Key_R));
  EXPECT_THAT(messages.shown, ElementsAre("Unable to access this web site"));
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm"));
  ExpectBrowsing(made);

  // The custom dealer instead, cancelled: the file open before stays.
  closer.closed.clear();
  onForm = [](TBBOForm& form) { form.OpenCustomDealer->click(); };
  Press(QKeySequence(Qt::Key_F9));
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm", "CustDealer"));
  ExpectBrowsing(made);

  // Closed without a road taken: nothing changes.
  closer.closed.clear();
  onForm = nullptr;
  Press(QKeySequence(Qt::CTRL | Qt::Key_R));
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm"));
  ExpectBrowsing(made);
}

}  // namespace
