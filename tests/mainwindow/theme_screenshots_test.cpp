// The main window, the score board, the filter's pages and the custom dealer in every theme and both
// suit schemes, written to the build folder to be looked at at 100 %: hearts and diamonds red (or
// the four-colour scheme's colours), every text legible.
#include <QCoreApplication>

#include "core/report_texts.h"
#include "core/theme_colors.h"
#include "program_windows.h"
#include "reports/window_selector.h"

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
      std::unique_ptr<QWidget> board(NewScoreBoard(*window));
      WhileShown(*board, [&] { Save(*board, look + "_score_board"); });
      if (!auctions) auctions = std::make_unique<TAuctions>();
      for (tFilterPage page : {tfpSum, tfpOpen, tfpLeads}) {
        FilterPage = page;
        TFilterReport filter(*auctions);
        WhileShown(filter, [&] { Save(filter, look + "_filter_page" + std::to_string(int(page))); });
      }
      messages.answers.push_back(true);  // the dealer's deals go to the open file
      TCustDealer dealer(window.get());
      ASSERT_TRUE(dealer.ChooseFile());
      WhileShown(dealer, [&] { Save(dealer, look + "_dealer"); });
    }
}

}  // namespace
