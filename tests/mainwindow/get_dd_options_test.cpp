/*
 * Drives the options dialog as a user would and compares three views of each setting: the widgets,
 * the global Options and the text of the settings file. The fixture makes one dialog for the main
 * window, and Run opens it through the window's command, with the test's steps queued beforehand
 * because the command returns only when the dialog has ended. Leaving with OK must carry choices
 * into Options and the file, while the other ways out may change only the dialog's place. Zooming
 * has a second piece of shared state, the card deck, which takes the dialog's step while it is
 * open. Tests therefore set Options before Run, act inside it and check the stored state
 * afterwards.
 */
#include "mainwindow/dialogs/get_dd_options.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QScreen>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <sstream>

#include "core/theme_colors.h"
#include "core/zoom_steps.h"
#include "display/bc_button.h"
#include "display/card_deck.h"
#include "display/panel_button.h"
#include "display/radio_group.h"
#include "display/widget_pixels.h"
#include "display/window_placement.h"
#include "main_window_fixture.h"

namespace {

// Ties a check box, found by its object name, to the option it edits and to that option's key in
// the Options section of the file. The member pointer lets one loop read and write any of the
// options.
struct BoxCase {
  const char* Box;
  bool TOption::*Option;
  const char* Key;
};
// A box's position here decides its starting value in the tests, through (i + pattern) % 2 or i %
// 3. Adding or moving a row changes those patterns but needs no other edit, as the loops take the
// size from the array.
const BoxCase Boxes[] = {
    {"CB2", &TOption::NonDDPlayRed, "NonDDPlayRed"},   {"CB3", &TOption::SlidingCards, "SlidingCards"},
    {"CB4", &TOption::ShowComments, "ShowComments"},   {"CB7", &TOption::DisplayHCP, "DisplayHCP"},
    {"CB8", &TOption::ShowDDBidding, "ShowDDBidding"}, {"CB9", &TOption::AutoPlay, "AutoPlay"},
    {"CB10", &TOption::Zooming, "Zooming"},            {"CB11", &TOption::WestArea, "WestArea"},
    {"CB5", &TOption::Show4Hands, "Show4Hands"},       {"CB12", &TOption::RemoveErrors, "RemoveErrors"},
    {"CB13", &TOption::ShowEvent, "ShowEvent"},        {"CB14", &TOption::Suits4Color, "Suits4Color"},
};

// Runs parallel to ZoomKeys: the field at an index is stored under the key at the same index, so
// both lists must be changed together and in the same order.
int TOption::*const ZoomFields[] = {&TOption::ZoomMain,     &TOption::ZoomOpt,    &TOption::ZoomScoreBoard,
                                    &TOption::ZoomTeam,     &TOption::ZoomContract, &TOption::ZoomFilter,
                                    &TOption::ZoomAuction,  &TOption::ZoomDownload, &TOption::ZoomAbout,
                                    &TOption::ZoomBP,       &TOption::ZoomNotes};
// Keys of the ScreenSize section, not of Options where the boxes are stored.
const char* const ZoomKeys[] = {"Main", "Opt", "ScoreBoard", "Team", "Contract", "Filter",
                                "Auction", "Download", "About", "BP", "Notes"};

// The value of a key in a section of settings text; "(none)" when it is not there.
std::string IniValue(const std::string& text, const std::string& section, const std::string& key) {
  // Keeps the name of the section last entered and returns the first matching key inside it, so
  // the same key in another section is passed over.
  std::istringstream lines(text);
  std::string line, current;
  while (std::getline(lines, line)) {
    // Lines of the file end in CR LF and getline removes only the LF; a CR left behind would make
    // every value and section name compare unequal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Drops both brackets: "[Options]" has 9 characters, and 7 taken from position 1 give
    // "Options". For a key, the "=" is part of the prefix, so "Zooming" does not match a longer
    // key that starts the same.
    if (!line.empty() && line.front() == '[') current = line.substr(1, line.size() - 2);
    else if (current == section && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  // A key that is there with nothing after its "=" gives an empty string instead, so the two cases
  // stay distinct.
  return "(none)";
}

// One dialog serves all the showings within a test, so whatever a showing leaves behind in it is
// met by the next one.
class OptionsDialog : public MainWindowTest {
 protected:
  // The settings must be written before the window starts. The dialog is then put in the global
  // GetDDOptions as well as in the fixture's own pointer, so the window's command and the tests
  // work on the same object.
  void SetUp() override {
    WriteSettings();
    StartWindow();
    GetDDOptions = new TGetDDOptions;
    dialog = GetDDOptions;
  }
  // Opens the dialog from the main window's command; act runs while it is shown and ends it.
  // The dialog's result.
  int Run(const std::function<void(TGetDDOptions&)>& act) {
    // Queued before the command is triggered: the timer can fire only once the dialog's own event
    // loop runs, which is when the dialog is on the screen.
    QTimer::singleShot(0, [this, act] {
      act(*dialog);
      // An ASSERT that fails inside act leaves only act, with the dialog still open. Without this
      // the modal loop would never end and the test would hang instead of failing.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        dialog->done(0);
      }
    });
    // Does not return until the dialog has ended, so the result read next is that of this showing.
    window->findChild<QAction*>("Options1")->trigger();
    return dialog->result();
  }
  // A radio button takes clicks on its mark and text only.
  static void Choose(QRadioButton* item) { QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2)); }
  // Gives null for a name the dialog does not have.
  QCheckBox* Box(const char* name) const { return dialog->findChild<QCheckBox*>(name); }
  // Reads the file anew at each call; a test that needs the earlier text must keep its own copy.
  std::string Settings() const { return TempHome::Read(SettingsFile()); }

  TGetDDOptions* dialog = nullptr;
};

// Two passes with opposite patterns take each box both from on to off and from off to on. In pass
// 0, CB2 at index 0 starts on, is clicked off and must be stored as "False"; in pass 1 it goes the
// other way.
TEST_F(OptionsDialog, EachCheckBoxShowsItsOptionAndOKStoresItsChange) {
  for (int pattern = 0; pattern < 2; ++pattern) {
    SCOPED_TRACE(pattern);
    for (size_t i = 0; i < std::size(Boxes); ++i) Options.*Boxes[i].Option = (i + pattern) % 2 == 0;
    Options.DDCardsOn = !Options.ShowDDBidding;
    int result = Run([&](TGetDDOptions& d) {
      for (size_t i = 0; i < std::size(Boxes); ++i) {
        QCheckBox* box = Box(Boxes[i].Box);
        ASSERT_NE(box, nullptr) << Boxes[i].Box;
        EXPECT_EQ(box->isChecked(), (i + pattern) % 2 == 0) << Boxes[i].Box;
        box->click();
      }
      QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    const std::string file = Settings();
    for (size_t i = 0; i < std::size(Boxes); ++i) {
      // The value expected after the click, which is the opposite of the one set at the start of
      // the pass; it does not tell whether the option changed.
      const bool changed = (i + pattern) % 2 != 0;
      EXPECT_EQ(Options.*Boxes[i].Option, changed) << Boxes[i].Box;
      EXPECT_EQ(IniValue(file, "Options", Boxes[i].Key), changed ? "True" : "False") << Boxes[i].Key;
    }
    // The double-dummy cards follow the bidding box.
    EXPECT_EQ(Options.DDCardsOn, Options.ShowDDBidding);
    EXPECT_EQ(IniValue(file, "Options", "DDCardsOn"), Options.ShowDDBidding ? "True" : "False");
    // The sliding cards take the option at once.
    EXPECT_EQ(SlidingCards, Options.SlidingCards ? 1 : 0);
  }
}

TEST_F(OptionsDialog, CardStyleAndThemeShowTheirOptionAndOKStoresTheChoice) {
  struct Case {
    // Member pointers to the group and to its option let the same steps run for the card style and
    // the theme.
    TRadioGroup* TGetDDOptions::*Group;
    int TOption::*Option;
    const char* Key;
    int Count;
  } cases[] = {{&TGetDDOptions::CardStyleRG, &TOption::CardStyle, "CardStyle", 4},
               {&TGetDDOptions::ColorGroup, &TOption::BackgroundColor, "BackgroundColor", 7}};
  for (const Case& c : cases)
    for (int value = 0; value < c.Count; ++value) {
      SCOPED_TRACE(std::string(c.Key) + " " + std::to_string(value));
      Options.*c.Option = value;
      // The next item, wrapping at the end, so the choice differs from the start: with 4 card
      // styles, value 3 leads to 0. Choosing the same item would not show that OK stores anything.
      const int chosen = (value + 1) % c.Count;
      Run([&](TGetDDOptions& d) {
        TRadioGroup* group = d.*c.Group;
        ASSERT_EQ(group->Count(), c.Count);
        EXPECT_EQ(group->ItemIndex(), value);
        EXPECT_TRUE(group->Item(value)->isChecked());
        Choose(group->Item(chosen));
        EXPECT_EQ(group->ItemIndex(), chosen);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
      });
      EXPECT_EQ(Options.*c.Option, chosen);
      EXPECT_EQ(IniValue(Settings(), "Options", c.Key), std::to_string(chosen));
    }
  // A new style makes the deck anew.
  ASSERT_NE(CardDeck, nullptr);
  EXPECT_EQ(CardDeck->DeckStyle, Options.CardStyle);
}

// The theme is the telling case: with 9 stored and no item chosen, writing the group's index back
// on OK would turn 9 into -1. The card style is already -1, the same as the index of an empty
// choice.
TEST_F(OptionsDialog, AValueNoItemStandsForChoosesNothingAndOKKeepsIt) {
  Options.BackgroundColor = 9;  // the grey theme
  Options.CardStyle = -1;
  Run([&](TGetDDOptions& d) {
    EXPECT_EQ(d.ColorGroup->ItemIndex(), -1);
    EXPECT_EQ(d.CardStyleRG->ItemIndex(), -1);
    // With no item chosen, the dialog is coloured as theme 0.
    EXPECT_EQ(d.palette().color(QPalette::Window), Rgb(FormColorOf(0)));
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(Options.BackgroundColor, 9);
  EXPECT_EQ(Options.CardStyle, -1);
}

TEST_F(OptionsDialog, EscAndCancelChangeNothing) {
  for (size_t i = 0; i < std::size(Boxes); ++i) Options.*Boxes[i].Option = i % 3 == 0;
  Options.Zooming = true;
  // Gives steps from -20 to 20, repeating after five fields, so that a reset of all of them would
  // show.
  for (size_t i = 0; i < std::size(ZoomFields); ++i) Options.*ZoomFields[i] = 10 * int(i % 5) - 20;
  // Replaces the -10 the loop gave this field. The dialog now opens at step 20, and its return to
  // 0 after closing can be seen.
  Options.ZoomOpt = 20;
  Options.CardStyle = 1;
  Options.BackgroundColor = 3;
  // Puts the starting state in the file, so the text compared after each way out is that of the
  // options as set here.
  SaveOptions();
  ASSERT_NE(CardDeck, nullptr);
  // Differs both from the dialog's step of 20 and from 0. Finding 30 afterwards proves that the
  // deck's earlier size was put back, not that it was left zoomed or set to nothing.
  CardDeck->SetScreenPct(30);
  const int deckStyle = CardDeck->DeckStyle;
  // Each way out has its own result code: 2 for Cancel, 11 for Esc and 0 for a plain close.
  struct Way {
    const char* Name;
    int Result;
    std::function<void(TGetDDOptions&)> End;
  } ways[] = {
      {"Cancel", 2, [](TGetDDOptions& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }},
      {"Esc", 11, [](TGetDDOptions& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"closed", 0, [](TGetDDOptions& d) { d.close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    // Taken anew for each way, because the one before has already changed the stored rectangle.
    const TOption before = Options;
    const std::string file = Settings();
    int result = Run([&](TGetDDOptions& d) {
      EXPECT_EQ(d.AppliedZoom(), 20);
      for (const BoxCase& b : Boxes) Box(b.Box)->click();  // zooming goes off too
      Choose(d.CardStyleRG->Item(3));
      QTest::mouseClick(d.Swatches[6][0], Qt::LeftButton);
      EXPECT_EQ(d.ColorGroup->ItemIndex(), 6);
      way.End(d);
    });
    EXPECT_EQ(result, way.Result);
    // only the window's place is kept: where it was shown, wholly on the screen
    const TRect place = Options.OptionsRect;
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
        QRect(place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top)));
    // Comparing the whole record, with only the rectangle allowed to differ, also catches a change
    // to an option that this test does not name.
    TOption expected = before;
    expected.OptionsRect = place;
    EXPECT_TRUE(Options == expected);
    // The new place is kept in memory only; these ways out leave the file as it was.
    EXPECT_EQ(Settings(), file);
    EXPECT_EQ(CardDeck->ScreenPct(), 30);
    EXPECT_EQ(CardDeck->DeckStyle, deckStyle);
    EXPECT_EQ(dialog->AppliedZoom(), 0);
  }
}

TEST_F(OptionsDialog, ZoomingOffAndOKZeroesEveryStep) {
  Options.Zooming = true;
  // Spreads the steps from -30 for the main window to 70 for the notes, so OK has both negative
  // and positive ones to clear.
  for (size_t i = 0; i < std::size(ZoomFields); ++i) Options.*ZoomFields[i] = 10 * int(i + 1) - 40;
  Options.ZoomOpt = 20;  // a step the test screen has room for
  ASSERT_NE(CardDeck, nullptr);
  // Unlike after Cancel, this size must not come back: OK with zooming off leaves the deck at 0.
  CardDeck->SetScreenPct(50);
  double zoomedFont = 0;
  Run([&](TGetDDOptions& d) {
    EXPECT_EQ(d.AppliedZoom(), 20);
    EXPECT_EQ(CardDeck->ScreenPct(), 20);  // the deck shows the dialog's step while it is open
    // The button keeps a font height of its own in its state, apart from the widget font measured
    // next, so it is checked separately.
    EXPECT_EQ(d.OKBtn->StateNormal.FontEx.Height, ZoomButtonFontHeight(20));
    zoomedFont = d.CB2->font().pointSizeF();
    d.CB10->click();
    EXPECT_EQ(Options.ZoomMain, -30);  // the steps wait for OK
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    // The dialog is back at its own size before its rectangle is kept.
    EXPECT_EQ(d.AppliedZoom(), 0);
    // Sizes grow by step over a base of 96, so step 20 gives 116 / 96, about 1.21 times the font
    // at step 0.
    EXPECT_NEAR(zoomedFont / d.CB2->font().pointSizeF(), (96.0 + 20) / 96, 0.01);
    EXPECT_EQ(d.OKBtn->StateNormal.FontEx.Height, ZoomButtonFontHeight(0));
    EXPECT_EQ(Options.OptionsRect, FormBounds(&d));
  });
  EXPECT_FALSE(Options.Zooming);
  const std::string file = Settings();
  EXPECT_EQ(IniValue(file, "Options", "Zooming"), "False");
  for (size_t i = 0; i < std::size(ZoomFields); ++i) {
    EXPECT_EQ(Options.*ZoomFields[i], 0) << ZoomKeys[i];
    EXPECT_EQ(IniValue(file, "ScreenSize", ZoomKeys[i]), "0") << ZoomKeys[i];
  }
  EXPECT_EQ(SavedZoom, 0);
  EXPECT_EQ(CardDeck->ScreenPct(), 0);
  EXPECT_NEAR(zoomedFont / dialog->CB2->font().pointSizeF(), (96.0 + 20) / 96, 0.01);

  // Opened again, the dialog stands at its own size and the zoom keys do nothing.
  Run([&](TGetDDOptions& d) {
    EXPECT_EQ(d.AppliedZoom(), 0);
    EXPECT_FALSE(d.CB10->isChecked());
    QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomOpt, 0);
    EXPECT_EQ(d.AppliedZoom(), 0);
    QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
  });
}

// The step goes from 0 to 20, back to 10, to 0 with Ctrl+0, stays there for a plain plus and ends
// at 10. Cancel does not undo it, since the step belongs to the window and not to the choices that
// OK confirms.
TEST_F(OptionsDialog, ZoomKeysStepTheDialogAndItsStep) {
  Options.Zooming = true;
  ASSERT_NE(CardDeck, nullptr);
  Run([&](TGetDDOptions& d) {
    const double font = d.CB2->font().pointSizeF();
    const int height = d.height();
    // two steps: room for them on the test screen
    for (int i = 0; i < 2; ++i) QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomOpt, 20);
    EXPECT_EQ(d.AppliedZoom(), 20);
    EXPECT_EQ(CardDeck->ScreenPct(), 20);
    EXPECT_NEAR(d.CB2->font().pointSizeF() / font, (96.0 + 20) / 96, 0.01);
    EXPECT_GT(d.height(), height);
    EXPECT_EQ(d.OKBtn->StateNormal.FontEx.Height, ZoomButtonFontHeight(20));
    d.grab().save(QCoreApplication::applicationDirPath() + "/options_dialog_zoom20.png");
    QTest::keyClick(&d, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomOpt, 10);
    QTest::keyClick(&d, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomOpt, 0);
    // Compared exactly, not nearly: returning to step 0 must give back the first size with no
    // rounding left over from the steps between.
    EXPECT_EQ(d.CB2->font().pointSizeF(), font);
    QTest::keyClick(&d, Qt::Key_Plus);  // without Ctrl
    EXPECT_EQ(Options.ZoomOpt, 0);
    // Leaves a step other than 0, so the next showing can prove that it was kept.
    QTest::keyClick(&d, Qt::Key_Plus, Qt::ControlModifier);
    QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
  });
  // The dialog's step is the window's own, kept for its next showing; the deck gets its size back.
  EXPECT_EQ(Options.ZoomOpt, 10);
  EXPECT_EQ(CardDeck->ScreenPct(), 0);
  Run([&](TGetDDOptions& d) {
    EXPECT_EQ(d.AppliedZoom(), 10);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
}

TEST_F(OptionsDialog, SwatchesShowTheThemesAndAClickChoosesTheirTheme) {
  Options.BackgroundColor = 2;
  Run([&](TGetDDOptions& d) {
    for (int theme = 0; theme < ThemeCount; ++theme) {
      EXPECT_EQ(d.ColorRows[theme]->objectName(), QString("cp%1").arg(theme));
      // The order of the swatches in a row: table, panel, form, grid.
      const TColor colors[] = {TableColorOf(theme), PanelColorOf(theme), FormColorOf(theme), GridColorOf(theme)};
      for (int swatch = 0; swatch < SwatchCount; ++swatch) {
        TPanelButton* panel = d.Swatches[theme][swatch];
        ASSERT_NE(panel, nullptr);
        // Row and column make the name, so the swatch of theme 6 in column 3 is "c63".
        EXPECT_EQ(panel->objectName(), QString("c%1%2").arg(theme).arg(swatch));
        QImage pixels = panel->grab().toImage();
        // The middle pixel is taken to stay clear of whatever is drawn at the button's edge.
        EXPECT_EQ(QColor(pixels.pixel(pixels.width() / 2, pixels.height() / 2)), Rgb(colors[swatch]))
            << theme << swatch;
      }
    }
    EXPECT_EQ(d.ColorGroup->Item(6)->text(), "Taupe");
    EXPECT_EQ(d.palette().color(QPalette::Window), Rgb(FormColorOf(2)));
    d.grab().save(QCoreApplication::applicationDirPath() + "/options_dialog.png");
    // The Taupe row: the dialog previews the theme.
    QTest::mouseClick(d.Swatches[6][3], Qt::LeftButton);
    EXPECT_EQ(d.ColorGroup->ItemIndex(), 6);
    EXPECT_EQ(d.palette().color(QPalette::Window), Rgb(FormColorOf(6)));
    EXPECT_EQ(d.OptPanel->palette().color(QPalette::Window), Rgb(PanelColorOf(6)));
    EXPECT_EQ(d.BottomPlayer->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Choosing by name colours the same.
    Choose(d.ColorGroup->Item(1));
    EXPECT_EQ(d.palette().color(QPalette::Window), Rgb(FormColorOf(1)));
    EXPECT_EQ(d.OptPanel->palette().color(QPalette::Window), Rgb(PanelColorOf(1)));
    // Another column than the first click on this row, with the same theme as its result. It also
    // moves the choice off theme 1, so OK must store the last one made.
    QTest::mouseClick(d.Swatches[6][0], Qt::LeftButton);
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(Options.BackgroundColor, 6);
  EXPECT_EQ(IniValue(Settings(), "Options", "BackgroundColor"), "6");
}

TEST_F(OptionsDialog, BottomPlayerIsShownOnlyWithAFileOpen) {
  Run([&](TGetDDOptions& d) {
    EXPECT_FALSE(d.ChangeBottomBtn->isEnabled());
    EXPECT_EQ(d.BottomPlayer->text(), "");
    EXPECT_TRUE(d.BP->isHidden());
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  // A file with a single board is enough: what counts for the dialog is that BridgeFile is set.
  BridgeFile = std::make_unique<TBridgeINI>(home.Write("club.pbn", "[Board \"1\"]\n[Contract \"4S\"]\n"));
  FixedPlayerName = "Smith";
  struct Case {
    int BottomSeat;
    const char* Text;
  } cases[] = {{2, "Bottom Player  -  **South**"}, {4, "Bottom Player  -  Smith"}, {5, "Bottom Player  -  Declarer"}};
  // Seat 2 is shown by the seat's name between asterisks, 4 by the fixed player's name and 5 by
  // the word Declarer. The name Smith is set for all three and must appear only for 4.
  for (const Case& c : cases) {
    Options.BottomSeat = c.BottomSeat;
    Run([&](TGetDDOptions& d) {
      EXPECT_TRUE(d.ChangeBottomBtn->isEnabled());
      EXPECT_EQ(d.BottomPlayer->text().toStdString(), c.Text);
      if (c.BottomSeat == 4) d.grab().save(QCoreApplication::applicationDirPath() + "/options_dialog_file_open.png");
      QTest::keyClick(&d, Qt::Key_Escape);
    });
  }
}

TEST_F(OptionsDialog, CtrlOOpensTheDialogWithItsCaptions) {
  std::vector<std::string> texts;
  // Run is not used here because it triggers the command directly, while this test is about the
  // key that leads to it.
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(QApplication::activeModalWidget(), dialog);
    texts.push_back(dialog->windowTitle().toStdString());
    texts.push_back(dialog->CB12->text().toStdString());
    texts.push_back(dialog->CardStyleRG->Item(1)->text().toStdString());
    texts.push_back(dialog->ChangeBottomBtn->text().toStdString());
    dialog->done(2);
  });
  // Returns only after the queued steps have ended the dialog, so the texts are complete when they
  // are compared.
  QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
  // The doubled ampersand is how Qt writes one that is shown and does not mark a shortcut letter.
  EXPECT_THAT(texts, ::testing::ElementsAre("Get Vortanix Options", "Automatically remove duplicate && invalid deals",
                                            "Old Cards", "Change Bottom Player"));
}

}  // namespace
