// The change-contract dialog: what "Save in File" stores, what "OK" only shows, and the results
// it refuses or keeps.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/deal_record.h"
#include "display/bridge_label.h"
#include "display/radio_group.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/new_contract.h"

namespace {

class ChangeContract : public FixtureWindowTest {
 protected:
  // The dialog's choices, as item indexes; -1 leaves an item as the dialog opened.
  struct Choice {
    int Level = -1, Strain = -1, Declarer = -1, Doubled = -1, Result = -1;
  };
  // Opens the dialog from its menu command, makes the choices and presses the button; the dialog
  // is inspected before the press and, when it stays open, cancelled.
  void Change(const Choice& choice, const char* button,
              const std::function<void(TNewContract&)>& inspect = nullptr) {
    stillOpen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TNewContract*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto pick = [](TRadioGroup* group, int index) {
        if (index >= 0) group->Item(index)->click();
      };
      pick(dialog->Level, choice.Level);
      pick(dialog->Trump, choice.Strain);
      pick(dialog->DeclarerRG, choice.Declarer);
      pick(dialog->DoubledRG, choice.Doubled);
      pick(dialog->TrksMade, choice.Result);
      if (inspect) inspect(*dialog);
      dialog->findChild<QPushButton*>(button)->click();
      if (dialog->isVisible()) {
        stillOpen = true;
        illegalShown = dialog->IllegalResult->isVisible();
        dialog->CancelBtnClick();
      }
    });
    window->findChild<QAction*>("ChangeContract")->trigger();
  }
  std::vector<std::string> Stored(const std::string& id) const {
    const TRowSet row = BridgeFile->Connection.Select(
        "SELECT Contract, Declarer, Result, Score, Cast(Auction as Blob) FROM Game WHERE ID = ?", {std::stoll(id)});
    return {row.Field(0), row.Field(1), row.Field(2), row.Field(3), row.Field(4).empty() ? "(none)" : "(kept)"};
  }
  std::string ThisContract() const { return window->findChild<TBridgeLab*>("ThisContract")->Caption(); }
  bool stillOpen = false, illegalShown = false;
};

enum { Club, Diamond, Heart, Spade, NoTrump };
enum { N, E, S, W };
enum { Undoubled, Doubled, Redoubled };
enum { Down4, Down3, Down2, Down1, Made, Over1, Over2 };

// Board 1 (ID 1) is played by nobody vulnerable, board 2 (ID 3, no auction) with North-South vulnerable.
TEST_F(ChangeContract, SaveInFileStoresContractResultAndNorthSouthsScore) {
  OpenFixture();
  struct Case {
    const char* What;
    const char* ID;
    Choice Pick;
    std::vector<std::string> Stored;  // Contract, Declarer, Result, Score, the auction kept or not
  };
  const Case cases[] = {
      {"overtrick", "1", {4, Spade, S, Undoubled, Over1}, {"4S", "S", "11", "450", "(kept)"}},
      {"doubled undertricks", "1", {3, NoTrump, S, Doubled, Down2}, {"3NTX", "S", "7", "-300", "(kept)"}},
      {"redoubled into game by East-West", "1", {2, Heart, E, Redoubled, Made}, {"2HXX", "E", "8", "-640", "(kept)"}},
      {"vulnerable doubled slam", "3", {6, Club, N, Doubled, Made}, {"6CX", "N", "12", "1540", "(none)"}},
      {"not vulnerable East-West down one", "3", {7, NoTrump, W, Undoubled, Down1}, {"7NT", "W", "12", "50", "(none)"}},
      {"vulnerable redoubled down three", "3", {5, Diamond, S, Redoubled, Down3}, {"5DXX", "S", "8", "-1600", "(none)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Show(c.ID);
    Choice pick = c.Pick;
    pick.Level -= 1;  // the items are "1".."7"
    Change(pick, "SaveBtn");
    ASSERT_FALSE(stillOpen);
    EXPECT_EQ(Stored(c.ID), c.Stored);
    // the stored auction no longer leads there, but only the record forgets it
    EXPECT_TRUE(BridgeFile->DealRec.AuctionList.empty());
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  }
}

TEST_F(ChangeContract, OkOnlyPlaysTheContractAndRefusedOrClosedDialogsChangeNothing) {
  OpenFixture();
  Show("1");
  const std::vector<std::string> before = Stored("1");
  ASSERT_EQ(before, (std::vector<std::string>{"3NT", "S", "9", "?", "(kept)"}));  // the score is computed

  Change({3, Spade, N, Undoubled, Made}, "OKBtn1");
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(Stored("1"), before);
  EXPECT_EQ(ThisContract(), "4!S N");
  EXPECT_EQ(BridgeFile->DealRec.ContractCode, MakeContract(4, spade, 0));
  Show("1");  // loaded again: the stored contract is back
  EXPECT_EQ(ThisContract(), "3!N S");

  // Seven made with an overtrick is no result: the dialog says so and stays.
  Change({6, NoTrump, S, Undoubled, Over1}, "SaveBtn");
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(illegalShown);
  EXPECT_EQ(Stored("1"), before);
  EXPECT_EQ(ThisContract(), "3!N S");

  // Enter, pressed in a radio group, is OK.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TNewContract*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Level->Item(1)->click();
    dialog->Trump->Item(Heart)->click();
    QTest::keyClick(dialog->Trump->Item(Heart), Qt::Key_Return);
    if (dialog->isVisible()) dialog->CancelBtnClick();
  });
  window->findChild<QAction*>("ChangeContract")->trigger();
  EXPECT_EQ(ThisContract(), "2!H S");
  EXPECT_EQ(Stored("1"), before);
  Show("1");

  // Reset gives back what the dialog opened with; Esc closes it with nothing changed.
  Change({0, Club, W, Doubled, Down4}, "ResetBtn", nullptr);
  EXPECT_TRUE(stillOpen);
  Change({}, "ResetBtn", [](TNewContract& dialog) {
    dialog.Level->Item(0)->click();
    dialog.ResetBtnClick();
    EXPECT_EQ(dialog.Level->ItemIndex(), 2);
    EXPECT_EQ(dialog.Trump->ItemIndex(), 4);
    EXPECT_EQ(dialog.DeclarerRG->ItemIndex(), 2);
    EXPECT_EQ(dialog.TrksMade->ItemIndex(), 4);
    EXPECT_EQ(dialog.BdNumber->text().toStdString(), "Board 1");
    EXPECT_TRUE(dialog.grab().save(QCoreApplication::applicationDirPath() + "/change_contract.png"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), TNewContract::mrClose);
  });
  EXPECT_EQ(Stored("1"), before);
  EXPECT_EQ(ThisContract(), "3!N S");
}

TEST_F(ChangeContract, AStoredResultBeyondFourDownStaysUntilAnotherIsChosen) {
  OpenFixture();
  BridgeFile->UpdateGameField("1", "Result", "4");  // 3NT down five
  BridgeFile->Connection.Commit();
  Show("1");
  int shown = -1;
  Change({-1, -1, -1, Doubled, -1}, "SaveBtn", [&](TNewContract& dialog) { shown = dialog.TrksMade->ItemIndex(); });
  EXPECT_EQ(shown, Down4);
  EXPECT_EQ(Stored("1"), (std::vector<std::string>{"3NTX", "S", "4", "-1100", "(kept)"}));
  Change({-1, -1, -1, -1, Down1}, "SaveBtn");
  EXPECT_EQ(Stored("1"), (std::vector<std::string>{"3NTX", "S", "8", "-100", "(kept)"}));
}

}  // namespace
