#include "mainwindow/window/language.h"

#include <QAction>
#include <QAbstractButton>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/report_texts.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/statistics/filter_lists.h"
#include "display/bc_button.h"
#include "display/card_deck.h"
#include "display/command_slot.h"
#include "display/menu_commands.h"
#include "display/window_captions.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/panels/trick_panel.h"
#include "mainwindow/window/vortanix_window.h"

namespace {

QString MainCaption(const std::string& name, const std::string& english) {
  return QString::fromStdString(CaptionText("TVortanix", name, english));
}

}  // namespace

const std::array<TLanguageMenuEntry, LanguageMenuCount> LanguageMenuEntries = {{
    {"Bulgarian1", "Bulgarian", 15}, {"Chinese1", "Chinese", 16},         {"Czech1", "Czech", 18},
    {"Danish1", "Danish", 1},        {"Dutch1", "Dutch", 9},              {"EnglishUS1", "English - US", 0},
    {"EnglishUK1", "English - UK", 6}, {"Finnish1", "Finnish", 21},       {"French1", "French", 3},
    {"German1", "German", 5},        {"Hebrew1", "Hebrew", 23},           {"Hungarian1", "Hungarian", 22},
    {"Italian1", "Italian", 7},      {"Norwegian1", "Norwegian", 2},      {"Polish1", "Polish", 13},
    {"Portuguese1", "Portuguese", 11}, {"Romanian1", "Romanian", 17},     {"Russian1", "Russian", 14},
    {"Serbian1", "Serbian", 20},     {"Spanish1", "Spanish", 10},         {"Swedish1", "Swedish", 4},
}};

std::array<std::string, LanguageCount> LanguageMenuCaptions;
std::array<int, LanguageCount> LanguageMenuImages;
std::string LanguagesFolder;

std::string TranslationFileName(TLang language) {
  std::string folder = LanguagesFolder.empty() ? ProgramDir + "languages" : LanguagesFolder;
  return folder + "/" + LanguageCodes.at(language) + ".po";
}

bool LoadLanguage(TLang language) {
  SetTranslations({});
  if (language == 0) return false;
  // A file that is not there or cannot be read leaves the texts in English.
  return LoadTranslationFile(TranslationFileName(language));
}

void ResetLanguageState() {
  LanguageMenuCaptions = {};
  LanguageMenuImages = {};
  LanguagesFolder.clear();
  SetTranslations({});
}
[[maybe_unused]] const bool languageStateJoined = JoinProgramReset(ResetLanguageState);

void TVortanix::CreateLanguageMenu() {
  miLanguage = NewMenu(menuBar(), "miLanguage", "Language");
  Caption(miLanguage, "miLanguage", "Language");
  auto* group = new QActionGroup(this);
  for (const TLanguageMenuEntry& entry : LanguageMenuEntries) {
    QAction* item = NewCommand(miLanguage, entry.Name, entry.Caption);
    item->setData(entry.Language);
    item->setCheckable(true);  // the current language is the checked one
    group->addAction(item);
    connect(item, &QAction::triggered, this, Guarded([this, item] { LanguageClick(item); }));
    LanguageItems.push_back(item);
  }
}

void TVortanix::LanguageClick(QAction* item) {
  LanguageNo = item->data().toInt();
  LanguageChange();
}

void TVortanix::LanguageChange() {
  LoadLanguage(LanguageNo);
  SetHonorLetters(LanguageNo);
  Options.Language = LanguageNames.at(LanguageNo);
  RemakeCardDeck();  // court cards carry the language's letters
  ApplyCaptions();
  for (size_t i = 0; i < LanguageItems.size(); ++i) {
    LanguageItems[i]->setChecked(LanguageItems[i]->data().toInt() == LanguageNo);
    LanguageMenuCaptions[i] = LanguageItems[i]->text().toStdString();
    LanguageMenuImages[i] = LanguageItems[i]->data().toInt();
  }
  ApplyLanguageWords();
  FillReportTexts();
  SplitDDBiddingTexts();
  FreeFilterLists();  // their texts are in the old language
  // Until a deal is shown the auction grid's titles name the seats from West on.
  if (!BridgeFile) BidGrid->ShowSeatTitles();
  BRP->ClearContracts();
  BRP->ShowDDTableBut->setText(QString::fromStdString(Msg("sb_ddtableshow", "Show DD Table")));
  // Split at commas only: entry n stays the text of annotation n, blanks and all.
  std::string nags =
      Msg("sbnaglist", "alerted,!,?,!!,??,!?,?!,!,?,!!,??,!?,?!,corrected manually,corrected manually");
  NagTexts.clear();
  for (size_t start = 0;;) {
    size_t comma = nags.find(',', start);
    NagTexts.push_back(nags.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The deal on the table in the new words: contract labels, score caption, letters, auction.
  // Drawn from the record as it stands, so a contract changed for study stays.
  if (BridgeFile && !BridgeFile->DealRec.ID.empty()) ProcessDeal(true);
  if (BridgeFile && PriorTrkPanel->isVisible()) FillTrickGrid();
  PlaceDDResultTricks();
  // Controls whose text stays the same, suit marks and all, draw those marks in the new letters.
  for (QWidget* control : findChildren<QWidget*>()) control->update();
}

void TVortanix::ApplyCaptions() {
  for (const TCaptioned& caption : Captioned) {
    SetControlCaption(caption.Control, MainCaption(caption.Name, caption.English));
  }
  PanCtls->ApplyCaptions();
  BRP->ApplyCaptions();
  DDPanel->ApplyCaptions();
  for (size_t i = 0; i < LanguageItems.size(); ++i)
    LanguageItems[i]->setText(MainCaption(LanguageMenuEntries[i].Name, LanguageMenuEntries[i].Caption));
}
