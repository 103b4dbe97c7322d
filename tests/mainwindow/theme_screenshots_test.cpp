// The main window, the score board, the filter's pages and the custom dealer in every theme and both
// suit schemes, written to the build folder to be looked at at 100 %: hearts and diamonds red (or
// the four-colour scheme's colours), every text legible.
#include <QCoreApplication>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include "core/report_texts.h"
#include "core/theme_colors.h"
#include "program_windows.h"
#include "reports/filter_report.h"

namespace {

class ThemeScreenshots : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    StartWithTeamMatch();
  }

  static void Save(QWidget& shown, const std::string& name) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(shown.grab().save(QCoreApplication::applicationDirPath() + "/" + QString::fromStdString(name) + ".png"))
        << name;
  }
};

TEST_F(ThemeScreenshots, MainWindowScoreBoardFilterPagesAndDealerInEveryThemeAndBothSuitSchemes) {
  for (int theme = 0; theme <= 6; ++theme)
    for (bool fourColours : {false, true}) {
      Options.BackgroundColor = theme;
      Options.Suits4Color = fourColours;
      window->SetColors();
      const std::string look = "theme" + std::to_string(theme) + (fourColours ? "_4colour" : "_2colour");
      SCOPED_TRACE(look);
      Save(*window, look + "_main");
      // the whole table, also where the offscreen screen is smaller than the window's own size
      Save(*window->findChild<QScrollArea*>()->widget(), look + "_main_client");
      std::unique_ptr<QWidget> board(NewScoreBoard(*window));
      WhileShown(*board, [&] { Save(*board, look + "_score_board"); });
      if (!auctions) auctions = std::make_unique<TAuctions>();
      for (tFilterPage page : {tfpSum, tfpOpen, tfpLeads}) {
        TFilterReport filter(*auctions);
        WhileShown(filter, [&] {
          // the window opens on its summary: the page is chosen as a player does, by its tab
          const bool firstRow = page <= TFilterReport::TabsInFirstRow;
          QTabBar* tabs = firstRow ? filter.Tab1 : filter.Tab2;
          const int index = firstRow ? page : page - TFilterReport::TabsInFirstRow - 1;
          QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
          Save(filter, look + "_filter_page" + std::to_string(int(page)));
        });
      }
      messages.answers.push_back(true);  // the dealer's deals go to the open file
      TCustDealer dealer(window.get());
      ASSERT_TRUE(dealer.ChooseFile());
      WhileShown(dealer, [&] { Save(dealer, look + "_dealer"); });
    }
}

}  // namespace
