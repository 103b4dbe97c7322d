/*
 * Switches the program's language through the menu and checks that every place holding words
 * follows: menu captions, the shared word tables, the card deck and a deal on the table.
 * Translations are .po files written into a temporary languages folder, which has to be set before
 * the window starts. Text without a usable translation stays English, and going back to English
 * must undo everything an earlier file brought in. The language number links the menu entries, the
 * names kept in the options and the list of languages whose translation notice is turned off.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "core/numbers.h"
#include "core/options.h"
#include "core/report_texts.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/translate_notice.h"

using ::testing::ElementsAre;

namespace {

class Language : public MainWindowTest {
 protected:
  // Runs before any window exists, so the start already looks in the temporary folder. A test that
  // needs other settings writes them again before StartWindow.
  Language() {
    LanguagesFolder = home.Path("languages");
    WriteSettings();
  }
  // The code is the file's name: "de" becomes languages/de.po.
  void WritePo(const std::string& code, const std::string& text) const { home.Write("languages/" + code + ".po", text); }
  // Every text of the window's menus, in order.
  std::vector<std::string> Captions() const {
    // Goes one level deep: a submenu gives its own title here but not the entries inside it.
    std::vector<std::string> texts;
    for (QAction* top : window->menuBar()->actions()) {
      texts.push_back(top->text().toStdString());
      if (top->menu())
        for (QAction* item : top->menu()->actions())
          if (!item->isSeparator()) texts.push_back(item->text().toStdString());
    }
    return texts;
  }
  void Choose(const char* itemName) {
    QAction* item = window->findChild<QAction*>(itemName);
    // Ends only this helper when the item is missing; the calling test goes on with the language
    // unchanged.
    ASSERT_NE(item, nullptr) << itemName;
    item->trigger();
  }
};

// Uses the fixture with a deal file, for words that are built into a shown deal and not just set
// as captions.
class LanguageOnTable : public FixtureWindowTest {
 protected:
  LanguageOnTable() { LanguagesFolder = home.Path("languages"); }
  std::string Caption(const char* name) const { return window->findChild<TBridgeLab*>(name)->Caption(); }
  std::string Text(const char* name) const { return window->findChild<QLabel*>(name)->text().toStdString(); }
  TBridgeGrid* Grid() const { return window->findChild<TBridgeGrid*>("BidGrid"); }
};

TEST_F(Language, TheMenuHoldsTheTwentyOneLanguagesInItsOrder) {
  StartWindow();
  std::vector<std::string> captions;
  std::vector<int> numbers;
  for (QAction* item : window->miLanguage->actions()) {
    captions.push_back(item->text().toStdString());
    // The entry carries its language number, which is not its place in the menu: German is the
    // tenth entry and has number 5.
    numbers.push_back(item->data().toInt());
  }
  EXPECT_THAT(captions, ElementsAre("Bulgarian", "Chinese", "Czech", "Danish", "Dutch", "English - US", "English - UK",
                                    "Finnish", "French", "German", "Hebrew", "Hungarian", "Italian", "Norwegian",
                                    "Polish", "Portuguese", "Romanian", "Russian", "Serbian", "Spanish", "Swedish"));
  EXPECT_THAT(numbers, ElementsAre(15, 16, 18, 1, 9, 0, 6, 21, 3, 5, 23, 22, 7, 2, 13, 11, 17, 14, 20, 10, 4));
  EXPECT_EQ(LanguageMenuCaptions[6], "English - UK");
  EXPECT_EQ(LanguageMenuImages[6], 6);
  EXPECT_TRUE(window->findChild<QAction*>("EnglishUS1")->isChecked());
}

TEST_F(Language, EachLanguageWithoutAFileIsEnglishWithItsName) {
  StartWindow();
  // Kept from before the first choice, as the measure for all the languages that follow.
  const std::vector<std::string> english = Captions();
  for (const TLanguageMenuEntry& entry : LanguageMenuEntries) {
    SCOPED_TRACE(entry.Caption);
    // All are chosen in the same window, one after another, so a text left over from the previous
    // language would show as well.
    Choose(entry.Name);
    EXPECT_EQ(LanguageNo, entry.Language);
    EXPECT_EQ(Options.Language, LanguageNames[entry.Language]);
    EXPECT_EQ(Captions(), english);
    for (const std::string& caption : Captions()) EXPECT_FALSE(caption.empty());
    EXPECT_EQ(SeatNames[0], "North");
    EXPECT_EQ(PassText, "Pass");
    EXPECT_EQ(window->NagTexts.size(), 15u);
    EXPECT_TRUE(window->findChild<QAction*>(entry.Name)->isChecked());
  }
  // A missing translation file is an ordinary case and must not bring up a message.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Language, ATranslationFileChangesCaptionsWordsAndHonourLetters) {
  // Covers four cases: a caption found by form, item and property in small letters, a word that
  // belongs to no widget, a translation made of blanks, and a list packed into one text.
  WritePo("de",
          "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
          "msgctxt \"tvortanix.exit1.caption\"\nmsgid \"Exit\"\nmsgstr \"Beenden\"\n\n"
          "msgctxt \"snorth\"\nmsgid \"North\"\nmsgstr \"Nord\"\n\n"
          "msgctxt \"tvortanix.file1.caption\"\nmsgid \"&File\"\nmsgstr \"   \"\n\n"
          "msgctxt \"sbnaglist\"\nmsgid \"\"\nmsgstr \"alarmiert,!,,?\"\n");
  StartWindow();
  Choose("German1");
  EXPECT_EQ(window->findChild<QAction*>("Exit1")->text(), "Beenden");
  EXPECT_EQ(SeatNames[0], "Nord");
  EXPECT_EQ(window->findChild<QMenu*>("File1")->title(), "&File") << "a blank translation keeps the English";
  // The honours are the last four letters, from position 11. The file says nothing about them, so
  // BDKA comes from the program's own table for German.
  EXPECT_EQ(RankLetters.substr(11), "BDKA");
  ASSERT_TRUE(CardDeck);
  EXPECT_EQ(CardDeck->Language, LanguageIndex("German")) << "the deck is made anew with the German letters";
  // The list is split at its commas and an empty entry keeps its place: "alarmiert,!,,?" gives
  // four texts, which replace the fifteen English ones.
  EXPECT_THAT(window->NagTexts, ElementsAre("alarmiert", "!", "", "?"));
  EXPECT_EQ(Options.Language, "German");

  // Back to English: no file is read, every text is English again.
  Choose("EnglishUS1");
  EXPECT_EQ(window->findChild<QAction*>("Exit1")->text(), "Exit");
  EXPECT_EQ(SeatNames[0], "North");
  EXPECT_EQ(RankLetters.substr(11), "JQKA");
  // The language is kept with the options.
  Choose("German1");
  // The window is gone before the file is read, so this checks what a closed program leaves
  // behind.
  window.reset();
  EXPECT_NE(TempHome::Read(SettingsFile()).find("\r\nLanguage=German\r\n"), std::string::npos);
}

TEST_F(Language, ABrokenOrUnreadableFileGivesEnglish) {
  // The length is given because the third byte is NUL and would otherwise end the string there.
  // Taking 30 bytes also cuts the text off within the last word, after "msg", and the entry that
  // follows has no translation at all.
  WritePo("fr", std::string("\xff\xfe\0garbage msgctxt \"snorth\nmsgstr", 30) + "\nmsgctxt \"tvortanix.exit1.caption\"\n");
  std::filesystem::create_directories(home.Path("languages/it.po"));  // a folder where the file should be
  StartWindow();
  const std::vector<std::string> english = Captions();
  for (const char* item : {"French1", "Italian1"}) {
    SCOPED_TRACE(item);
    Choose(item);
    EXPECT_EQ(Captions(), english);
    EXPECT_EQ(SeatNames[0], "North");
  }
}

// The verdicts, the filter window's tabs and choices and the score board's titles follow at once.
TEST_F(Language, ReportTextsAndVerdictsFollowTheLanguageAtOnce) {
  // These entries have no msgid: the context alone is enough to find a text.
  WritePo("de",
          "msgctxt \"ddb_5\"\nmsgstr \"Bestes Spiel verpasst\"\n\n"
          "msgctxt \"ddb_31\"\nmsgstr \"Sie kontrierten erfüllbar\"\n\n"
          "msgctxt \"sbtab_0\"\nmsgstr \"Übersicht\"\n\n"
          "msgctxt \"sb_ddbid\"\nmsgstr \"DD-Reizung\"\n\n"
          "msgctxt \"sb0_3\"\nmsgstr \"Ausgepasst\"\n");
  StartWindow();
  Choose("German1");
  EXPECT_EQ(DDBiddingText("05"), "Bestes Spiel verpasst");
  // The code of a verdict is not the number of its text: "22" takes ddb_31, while "05" takes
  // ddb_5.
  EXPECT_EQ(DDBiddingText("22"), "Sie kontrierten erfüllbar");
  // The file has no entry for this verdict, so a single untranslated text stays English among
  // German ones.
  EXPECT_EQ(DDBiddingText("21"), "They missed double");
  EXPECT_EQ(DDBiddingText("-01"), "-");
  EXPECT_EQ(FilterTabNames[tfpSum], "Übersicht");
  EXPECT_EQ(ScoreBoardTitles[13], "DD-Reizung");
  // Only the third item is translated; the other two keep their English words and their places.
  EXPECT_THAT(ChoiceListItems(FilterChoiceLists[tfcWho]), ElementsAre("We Open", "They Open", "Ausgepasst"));
  Choose("EnglishUS1");
  EXPECT_EQ(DDBiddingText("05"), "We missed best contract");
  EXPECT_EQ(FilterTabNames[tfpSum], "Summary");
  EXPECT_EQ(ScoreBoardTitles[13], "DD Bidding");
}

TEST_F(Language, TheStartAppliesTheSavedLanguage) {
  // Replaces the settings written by the constructor. The 5 is the number of German, so its notice
  // is turned off.
  WriteSettings("Language=German\r\nNoMsg=5\r\n");
  WritePo("de", "msgctxt \"snorth\"\nmsgstr \"Nord\"\n");
  StartWindow();
  EXPECT_EQ(LanguageNo, 5);
  EXPECT_EQ(SeatNames[0], "Nord");
  EXPECT_TRUE(window->findChild<QAction*>("German1")->isChecked());
  EXPECT_FALSE(window->Timer3->isActive()) << "the notice is off for German";
}

TEST_F(Language, TranslationNoticeOpensForATranslatedLanguageUnlessTurnedOff) {
  // English gets no notice even when its number 0 is not listed. German, number 5, gets one unless
  // 5 is in the list, alone or among others; Hungarian is 22, so a listed 5 does not silence it.
  struct Case {
    const char* language;
    const char* noMsg;
    bool notice;
  } cases[] = {{"English", "1", false}, {"English", "5", false}, {"German", "0", true},
               {"German", "3,5", false}, {"Hungarian", "5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.noMsg);
    // Each case is a fresh start of the program: the old window goes first, then the shared state
    // is reset, and the folder and settings are set again before the next window.
    window.reset();
    ResetAll();
    LanguagesFolder = home.Path("languages");
    WriteSettings(std::string("Language=") + c.language + "\r\nNoMsg=" + c.noMsg + "\r\n");
    // Must exist before the window starts, or a notice that opens early would find nothing to
    // close it.
    ModalCloser closer;
    StartWindow();
    // An expected notice ends the wait as soon as it is closed, with 2 seconds as the limit. Where
    // none is expected, the full 300 ms pass to give a wrong one time to appear.
    WaitFor([&] { return !closer.closed.empty(); }, c.notice ? 2000 : 300);
    EXPECT_EQ(closer.closed, c.notice ? std::vector<std::string>{"TranslateForm"} : std::vector<std::string>{});
    EXPECT_FALSE(window->Timer3->isActive());
  }
}

TEST_F(Language, TheNoticeCheckBoxAddsAndRemovesTheLanguage) {
  SetProgramFolders();
  OpenOptions();
  // Set before the notice is made, as is the list, so the form is built for Hungarian with its
  // notice still on.
  LanguageNo = 22;
  NoMsgList = {"0", "3"};
  TTranslateForm notice;
  notice.Msg->click();
  // The numbers are kept as text and sorted as such, so "22" comes before "3", and the file holds
  // them in that order too.
  EXPECT_EQ(NoMsgList, (std::set<std::string>{"0", "22", "3"}));
  EXPECT_NE(TempHome::Read(SettingsFile()).find("\r\nNomsg=0,22,3\r\n"), std::string::npos) << "saved at once";
  notice.Msg->click();
  EXPECT_EQ(NoMsgList, (std::set<std::string>{"0", "3"}));
}

// A deal on the table when the language changes: it is shown again at once in the new words.
// The seat words come from the translation file; the honour letters of the hands from the
// language's own table.
TEST_F(LanguageOnTable, TheDealOnTheTableTakesTheNewWordsAtOnce) {
  home.Write("languages/nl.po",
             "msgctxt \"snorth\"\nmsgstr \"Noord\"\n\nmsgctxt \"seast\"\nmsgstr \"Oost\"\n\n"
             "msgctxt \"ssouth\"\nmsgstr \"Zuid\"\n\nmsgctxt \"sb_e\"\nmsgstr \"O\"\n\n"
             "msgctxt \"sb_s\"\nmsgstr \"Z\"\n\nmsgctxt \"spass\"\nmsgstr \"Pas\"\n\n"
             "msgctxt \"tvortanix.scorelab.caption\"\nmsgstr \"Uitslag\"\n");
  OpenFixture();
  Options.CardStyle = 0;  // the hands as text, in the language's letters
  // The new card style takes effect only when the deck is made again.
  ASSERT_TRUE(RemakeCardDeck());
  Show("1");
  auto* south = window->findChild<TBridgeGrid*>("BG3");
  auto* west = window->findChild<TBridgeGrid*>("BG4");
  // The English state is asserted first; without it, the later checks could pass on a deal that
  // never showed these texts.
  ASSERT_EQ(south->Cells(2, 1), "K");  // the hearts AK
  ASSERT_EQ(Caption("ActualContrk"), "3!N S =");

  window->findChild<QAction*>("Dutch1")->trigger();
  // Shown again at once: no move to another deal, no wait.
  EXPECT_EQ(Caption("ThisContract"), "3!N Z");
  // Only the seat letter at the end is translated, S to Z; the "!N" before it is the denomination
  // and stays.
  EXPECT_EQ(Caption("ActualContrk"), "3!N Z =");
  // The S after "!" is the suit and must not become Z, and North has no entry for its letter, so N
  // stays.
  EXPECT_EQ(Caption("OtherContractLab"), "4!S N +1");
  EXPECT_EQ(Text("Label3"), "Uitslag Sam");
  EXPECT_EQ(Text("RotatedSouth"), "Zuid - Sam  [20]");
  EXPECT_EQ(Text("RotatedEast"), "Oost - Eve  [7]");
  // The file leaves out West, so the header mixes the English word with three Dutch ones.
  for (int col = 0; col < 4; ++col) EXPECT_EQ(Grid()->Cells(col, 0), (std::array{"West", "Noord", "Oost", "Zuid"})[col]);
  EXPECT_EQ(Grid()->Cells(1, 2), "Pas");
  EXPECT_EQ(south->Cells(1, 1), "A");
  EXPECT_EQ(south->Cells(2, 1), "H");  // heer
  // Only the first letter is compared, as the cell may hold further cards of the suit.
  EXPECT_EQ(west->Cells(1, 2).substr(0, 1), "V");  // the diamond queen: vrouw
  // The words above were checked without waiting for the solver; its first run is let finish here
  // before the language changes a second time.
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }, 10000));
  // The card deck, too, carries the language's letters.
  EXPECT_EQ(CardDeck->Language, LanguageIndex("Dutch"));

  window->findChild<QAction*>("EnglishUS1")->trigger();
  EXPECT_EQ(Caption("ActualContrk"), "3!N S =");
  EXPECT_EQ(Text("Label3"), "Score Sam");
  EXPECT_EQ(Grid()->Cells(3, 0), "South");
  EXPECT_EQ(south->Cells(2, 1), "K");
}

}  // namespace
