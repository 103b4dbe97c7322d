/*
 * Carries the program's options between the global Options and an INI store. SetProgramFolders
 * fixes the folders, OpenOptions builds the file name from them, makes OptionsIni and calls
 * LoadOptions, and SaveOptions empties the store and writes it anew. Window, zoom and print
 * settings go through tables that pair a key with a member pointer, so reading and saving share
 * one row. NoMsgList, SequenceList and InitDir are globals that are loaded and saved along with
 * Options. CloseOptions saves a last time before it frees the store.
 */
#include "display/program_options.h"

#include <QSettings>
#include <algorithm>
#include <filesystem>

#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "display/window_placement.h"

std::unique_ptr<TBiggerINIFile> OptionsIni;
std::string OptionsFileName;
bool OptionsSaveRefused = false;

namespace {

const std::string OptionsSection = "Options";
const std::string Delim(1, PathDelim);

// A key of the ScreenSize section and the option it belongs to. The member pointer is applied as
// Options.*Field, so one loop serves all rows.
struct ZoomKey {
  const char* Key;
  int TOption::*Field;
};
// In the order they are read.
const ZoomKey ZoomKeys[] = {
    {"Main", &TOption::ZoomMain},         {"Opt", &TOption::ZoomOpt},         {"ScoreBoard", &TOption::ZoomScoreBoard},
    {"Team", &TOption::ZoomTeam},         {"Contract", &TOption::ZoomContract}, {"Filter", &TOption::ZoomFilter},
    {"Auction", &TOption::ZoomAuction},   {"Download", &TOption::ZoomDownload}, {"About", &TOption::ZoomAbout},
    {"BP", &TOption::ZoomBP},             {"Notes", &TOption::ZoomNotes}};
// The order of the saved file, which differs from the reading order. Each name must also stand in
// ZoomKeys, and a row added there but not here would be read yet dropped from the file at the next
// save.
const char* const ZoomSaveOrder[] = {"About", "BP",     "Contract", "Download",   "Filter", "Auction",
                                     "Main",  "Opt",    "Notes",    "ScoreBoard", "Team"};

// A window's key, its option and its first rectangle. With a null Maximized no such state is read
// or written for the window.
struct RectKey {
  const char* Key;
  TRect TOption::*Field;
  TRect Default;  // Right 0: depends on the screen
  bool TOption::*Maximized = nullptr;  // a window that may be maximized: whether it was
};
// Read and written in this order.
const RectKey RectKeys[] = {
    {"Comments", &TOption::CommentsRect, {1142, 227, 1672, 775}, &TOption::CommentsMaximized},
    {"Contract", &TOption::ContractRect, {990, 110, 1778, 478}},
    {"CustomHand", &TOption::CustomHandRect, {210, 194, 620, 710}},
    {"DDResults", &TOption::DDResultsRect, {360, 75, 835, 460}},
    {"DownloadsForm", &TOption::DownloadsFormRect, {412, 203, 1364, 696}},
    {"AuctionRect", &TOption::AuctionRect, {500, 230, 1300, 700}},
    {"FilterRect", &TOption::FilterRect, {379, 300, 1444, 876}},
    {"FixedPlayer", &TOption::FixedPlayerRect, {710, 280, 1522, 683}},
    {"Form", &TOption::FormRect, {100, 218, 1290, 818}, &TOption::FormMaximized},
    {"FormTags", &TOption::FormTagsRect, {210, 194, 620, 710}},
    {"Options", &TOption::OptionsRect, {386, 121, 1167, 661}},
    {"PrintDeals", &TOption::PrintDealsRect, {100, 100, 600, 600}},
    {"PrintOpts", &TOption::PrintOptsRect, {100, 100, 982, 849}},
    {"ScoreBoard", &TOption::ScoreBoardRect, {}},
    {"ScoreTable", &TOption::ScoreTableRect, {386, 121, 1167, 584}},
    {"TeamScore", &TOption::TeamScoreRect, {}}};

struct PrintKey {
  const char* Key;
  bool TOption::*Field;
  bool Default;
};
// In the order they are read.
const PrintKey PrintKeys[] = {{"DD", &TOption::PrintDD, true},           {"Bids", &TOption::PrintBids, true},
                              {"Plays", &TOption::PrintPlays, true},     {"Info", &TOption::PrintInfo, true},
                              {"ShowHCP", &TOption::PrintShowHCP, true}, {"JustNS", &TOption::PrintJustNS, false},
                              {"4Colors", &TOption::Print4Colors, true}, {"Names", &TOption::PrintNames, true},
                              {"IDNo", &TOption::PrintIDNo, true}};
// SaveOptions looks each name up in PrintKeys, so the two must hold the same keys.
const char* const PrintSaveOrder[] = {"4Colors", "Bids", "DD", "Info", "JustNS", "Names", "IDNo", "Plays", "ShowHCP"};

struct ListKey {
  const char* Section;
  tOptArray TOption::*Field;
};
// Drives the saving of the lists only. LoadOptions reads them one by one, since RecentFiles is
// filtered on the way in.
const ListKey ListKeys[] = {{"BBONames", &TOption::BBONames},
                            {"ACBLNos", &TOption::ACBLNos},
                            {"RecentFiles", &TOption::RecentFiles},
                            {"ClubGames", &TOption::ClubGames},
                            {"NightGames", &TOption::NightGames}};

// Looks up a row by its key text. The result of the search is dereferenced untested, so key must
// be one of the table's own. The string_view makes this a comparison of characters rather than of
// pointers.
template <typename Table, size_t N>
const auto& Find(const Table (&table)[N], const char* key) {
  return *std::find_if(std::begin(table), std::end(table),
                       [&](const Table& t) { return std::string_view(t.Key) == key; });
}

// The window of the score board and the team score card: at most 1024 × 600, centred in height.
TRect ScreenDependentRect() {
  int screenWidth = 0, screenHeight = 0;
  PrimaryScreenSize(screenWidth, screenHeight);
  // On a 1920 × 1080 screen this gives width 1024, height 600 and top (1080 − 600) / 2 = 240, so
  // the rectangle {100, 240, 1124, 840}. A screen 500 high gives its whole height and top 0.
  int width = std::min(screenWidth, 1024), height = std::min(screenHeight, 600);
  int top = (screenHeight - height) / 2;
  return {100, top, 100 + width, top + height};
}

// A folder written with a doubled or a trailing separator was pieced together wrongly;
// "\" counts too, as a settings file carried over from Windows holds it.
bool MalformedFolder(const std::string& folder) {
  // back() needs a folder that is not empty, which LoadOptions tests first. With "/" as the
  // separator, "/a//b" and "/a/" both count as malformed.
  return folder.find("\\\\") != std::string::npos || folder.find(Delim + Delim) != std::string::npos ||
         folder.back() == '\\' || folder.back() == PathDelim;
}

void ReadList(const char* section, tOptArray& list) {
  for (int i = 0; i < 8; ++i) list[i] = ReadListEntry(section, i);
}

}  // namespace

// Sets the paths the rest of start-up builds on. The result is true only if the folder was missing
// before, create_directories reported no error and the folder is there afterwards; a folder that
// existed already gives false.
bool SetProgramFolders() {
  ProgramDir = ProgramFileFolder();
  AppDataDir = SpecialFolder(TSpecialFolder::AppData) + Delim + "Vortanix";
  bool created = false;
  if (!DirectoryExists(AppDataDir)) {
    // A folder that cannot be made (no home, a home that is gone, a ~/.config of another user)
    // leaves the program with settings it cannot save, as a folder it may not write does: the
    // first save says so.
    std::error_code ec;
    // The overload with an error code reports file system failures in ec instead of throwing, so
    // start-up goes on.
    std::filesystem::create_directories(AppDataDir, ec);
    created = !ec && DirectoryExists(AppDataDir);
  }
  // Qt's file dialog keeps its history in a settings file of the user's scope: it stays in our
  // folder instead of beside the settings of other programs.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(AppDataDir));
  // Only a starting value: LoadOptions uses it as the default and replaces it when the file holds
  // an InitDir.
  InitDir = SpecialFolder(TSpecialFolder::Documents) + Delim + "Vortanix";
  return created;
}

void OpenOptions() {
  OptionsFileName = AppDataDir + Delim + "Vortanix14 Options.INI";
  std::string older = AppDataDir + Delim + "Vortanix12 Options.INI";
  // The older file is copied only while the newer one is missing, so settings saved since are not
  // overwritten. The older file itself stays as it is.
  if (!FileExists(OptionsFileName) && FileExists(older)) {
    std::error_code ec;  // without the copy the options start from their defaults
    std::filesystem::copy_file(older, OptionsFileName, ec);
  }
  OptionsIni = std::make_unique<TBiggerINIFile>(OptionsFileName, false);
  LoadOptions();
}

void CloseOptions() {
  // A local object whose destructor frees the store and the lists on every way out, also when
  // SaveOptions throws. The release must follow the save, which still reads both lists.
  struct Release {
    ~Release() {
      OptionsIni.reset();
      NoMsgList.clear();
      SequenceList.clear();
    }
  } release;
  if (OptionsIni) SaveOptions();
}

std::string RegistryLanguage(const std::string& keyPath) {
  // Codes and names are parallel arrays: a code found at index 2 gives the name at index 2. A
  // missing value and an unknown code both fall through to the name at index 0.
  if (auto code = MachineSetting(keyPath, "Language"))
    for (int i = 0; i < LanguageCount; ++i)
      if (LanguageCodes[i] == *code) return LanguageNames[i];
  return LanguageNames[0];
}

std::string ReadListEntry(const std::string& section, int index) {
  std::string entry = OptionsIni->ReadStringRaw(section, IntToStr(index), "-");
  return entry.empty() || entry == " " ? "-" : entry;
}

// The order of the reads matters in places: Language comes before HonorLetters, which defaults to
// it, ShowDDBidding before DDCardsOn, FormRect before the FilterRect fallback, and RecentFiles
// before the InitDir fallback.
void LoadOptions() {
  TBiggerINIFile& ini = *OptionsIni;
  const std::string& O = OptionsSection;

  Options.Language = ini.ReadString(O, "Language", "?");
  // The default "?" marks a missing key. An empty value is treated the same, and the machine-wide
  // setting then decides.
  if (Options.Language == "?" || Options.Language.empty()) Options.Language = RegistryLanguage("Software\\Vortanix\\Settings");
  LanguageNo = LanguageIndex(Options.Language);
  Options.HonorLetters = ini.ReadString(O, "HonorLetters", Options.Language);

  Options.DownloadFolder = ini.ReadStringRaw(O, "DownloadFolder", "");
  if (Options.DownloadFolder.empty() || MalformedFolder(Options.DownloadFolder)) Options.DownloadFolder = DownloadsFolder();
  // The test above catches a path of the wrong form; this one catches a well-formed path whose
  // folder is gone.
  if (!DirectoryExists(Options.DownloadFolder)) Options.DownloadFolder = DownloadsFolder();
  Options.DownloadPeriod = ini.ReadInteger(O, "DownloadPeriod", 1);

  // Emptied first, so that a second load does not add to the earlier entries.
  NoMsgList.clear();
  for (const std::string& language : SplitCommaText(ini.ReadString(O, "NoMsg", "0"))) NoMsgList.insert(language);

  // The current InitDir is the default, so SetProgramFolders must have run. A trailing separator
  // is cut, but the size test keeps a lone one, the root folder.
  InitDir = ini.ReadString(O, "InitDir", InitDir);
  if (InitDir.size() > 1 && InitDir.back() == PathDelim) InitDir.pop_back();

  Options.NonDDPlayRed = ini.ReadBool(O, "NonDDPlayRed", true);
  Options.MonthName = ini.ReadBool(O, "MonthName", true);
  Options.RemoveErrors = ini.ReadBool(O, "RemoveErrors", true);
  Options.SlidingCards = ini.ReadBool(O, "SlidingCards", false);
  Options.Zooming = ini.ReadBool(O, "Zooming", true);
  Options.WestArea = ini.ReadBool(O, "WestArea", false);
  Options.ShowComments = ini.ReadBool(O, "ShowComments", true);
  Options.SaveFilters = ini.ReadBool(O, "SaveFilters", false);
  Options.Show4Hands = ini.ReadBool(O, "Show4Hands", true);
  Options.ShowEvent = ini.ReadBool(O, "ShowEvent", false);
  Options.Suits4Color = ini.ReadBool(O, "Suits4Color", false);
  Options.ShowFixed = false;
  Options.CardStyle = ini.ReadInteger(O, "CardStyle", 2);
  Options.DisplayHCP = ini.ReadBool(O, "DisplayHCP", true);
  Options.ShowDDBidding = ini.ReadBool(O, "ShowDDBidding", true);
  // Starts equal to ShowDDBidding, so that one must be read first.
  Options.DDCardsOn = Options.ShowDDBidding;
  Options.All4Seats = ini.ReadInteger(O, "All4Seats", 0);
  Options.AutoPlay = ini.ReadBool(O, "AutoPlay", false);
  Options.ShowHeader = ini.ReadBool(O, "ShowHeader", false);
  Options.AskFileExt = ini.ReadBool(O, "AskFileEXT", true);
  Options.BottomSeat = ini.ReadInteger(O, "BottomSeat", 4);
  Options.BackgroundColor = ini.ReadInteger(O, "BackgroundColor", 6);

  Options.FixedPlayer = ini.ReadString(O, "FixedPlayer", "");
  Options.LastUpdateCheck = ini.ReadDateTime(O, "LastUpdateCheck", Now());
  Options.NewVersionPage = ini.ReadString(O, "NewVersionPage", "");
  Options.MakerSite = ini.ReadString(O, "MakerSite", "");
  Options.SupportAddress = ini.ReadString(O, "SupportAddress", "");
  // Hosts as people write them by hand: a blank or tab at either end is no part of a host.
  auto host = [&](const char* key) { return std::string(TrimControls(ini.ReadString(O, key, ""))); };
  Options.BridgeServiceHost = host("BridgeServiceHost");
  Options.LiveResultsHost = host("LiveResultsHost");
  Options.ProblemSiteHost = host("ProblemSiteHost");
  Options.TeamResultsHost = host("TeamResultsHost");

  // A negative zoom in the file becomes 0, the same as a missing one.
  for (const ZoomKey& zoom : ZoomKeys) Options.*zoom.Field = std::max(ini.ReadInteger("ScreenSize", zoom.Key, 0), 0);

  SequenceList.clear();
  ini.ReadSectionValues("Sequences", SequenceList);

  TRect screenRect = ScreenDependentRect();
  // Without a rectangle of its own the score board sizes itself to its columns (the empty one).
  for (const RectKey& rect : RectKeys) {
    // A default with Right 0 is replaced by screenRect, which concerns TeamScore alone: ScoreBoard
    // has Right 0 too but is excepted and keeps its empty default.
    Options.*rect.Field = ini.ReadRect("Windows", rect.Key,
                                       rect.Default.Right || rect.Field == &TOption::ScoreBoardRect ? rect.Default : screenRect);
    if (rect.Maximized) Options.*rect.Maximized = ini.ReadBool("Windows", std::string(rect.Key) + "Maximized", false);
  }
  // The loop above has filled FormRect, so it can stand in for a filter rectangle whose right edge
  // is not positive.
  if (Options.FilterRect.Right <= 0) Options.FilterRect = Options.FormRect;
  if (Options.ScoreBoardRect.Right <= 0) Options.ScoreBoardRect = {};

  for (const PrintKey& print : PrintKeys) Options.*print.Field = ini.ReadBool("Printing", print.Key, print.Default);

  ReadList("BBONames", Options.BBONames);
  ReadList("ACBLNos", Options.ACBLNos);
  // Recent files that still exist move up in their order; the places left over stay empty.
  int kept = 0;
  // kept never exceeds i, so clearing place i cannot erase a file already kept. If only the files
  // at 1 and 3 exist, they end at places 0 and 1 and the other six are empty.
  for (int i = 0; i < 8; ++i) {
    std::string name = ReadListEntry("RecentFiles", i);
    Options.RecentFiles[i].clear();
    if (FileExists(name)) Options.RecentFiles[kept++] = name;
  }
  // With no folder set, the first recent file that was kept gives it.
  if (InitDir.empty()) InitDir = ExtractFileDir(Options.RecentFiles[0]);
  ReadList("ClubGames", Options.ClubGames);
  ReadList("NightGames", Options.NightGames);

  FixedPlayerName = Options.FixedPlayer;
}

// An option needs a line here and a matching read in LoadOptions: the store is emptied first, so a
// key not written below is gone from the file. Does nothing before OpenOptions has made the store.
void SaveOptions() {
  if (!OptionsIni) return;
  TBiggerINIFile& ini = *OptionsIni;
  const std::string& O = OptionsSection;
  ini.Clear();

  ini.WriteBool(O, "AskFileExt", Options.AskFileExt);
  ini.WriteBool(O, "AutoPlay", Options.AutoPlay);
  ini.WriteInteger(O, "BackgroundColor", Options.BackgroundColor);
  ini.WriteInteger(O, "BottomSeat", Options.BottomSeat);
  ini.WriteBool(O, "DDCardsOn", Options.DDCardsOn);
  ini.WriteInteger(O, "All4Seats", Options.All4Seats);
  ini.WriteInteger(O, "CardStyle", Options.CardStyle);
  ini.WriteBool(O, "DisplayHCP", Options.DisplayHCP);
  ini.WriteString(O, "DownloadFolder", Options.DownloadFolder);
  ini.WriteInteger(O, "DownloadPeriod", Options.DownloadPeriod);
  ini.WriteStringOrKey(O, "FixedPlayer", Options.FixedPlayer);
  ini.WriteStringOrKey(O, "HonorLetters", Options.HonorLetters);
  ini.WriteStringOrKey(O, "InitDir", InitDir);
  ini.WriteStringOrKey(O, "Language", Options.Language);
  ini.WriteDateTime(O, "LastPlayed", Now());
  ini.WriteDateTime(O, "LastUpdateCheck", Options.LastUpdateCheck);
  Options.NoMsgText = CommaText(std::vector<std::string>(NoMsgList.begin(), NoMsgList.end()));
  ini.WriteStringOrKey(O, "Nomsg", Options.NoMsgText);
  ini.WriteBool(O, "NonDDPlayRed", Options.NonDDPlayRed);
  ini.WriteBool(O, "MonthName", Options.MonthName);
  ini.WriteBool(O, "SaveFilters", Options.SaveFilters);
  ini.WriteBool(O, "ShowComments", Options.ShowComments);
  ini.WriteBool(O, "ShowHeader", Options.ShowHeader);
  ini.WriteBool(O, "ShowDDBidding", Options.ShowDDBidding);
  ini.WriteBool(O, "Show4Hands", Options.Show4Hands);
  ini.WriteBool(O, "Suits4Color", Options.Suits4Color);
  ini.WriteBool(O, "ShowEvent", Options.ShowEvent);
  ini.WriteBool(O, "SlidingCards", Options.SlidingCards);
  ini.WriteBool(O, "RemoveErrors", Options.RemoveErrors);
  ini.WriteBool(O, "Zooming", Options.Zooming);
  ini.WriteBool(O, "WestArea", Options.WestArea);
  // Only a page someone set is kept: files without it stay as they were.
  if (!Options.NewVersionPage.empty()) ini.WriteString(O, "NewVersionPage", Options.NewVersionPage);
  if (!Options.MakerSite.empty()) ini.WriteString(O, "MakerSite", Options.MakerSite);
  if (!Options.SupportAddress.empty()) ini.WriteString(O, "SupportAddress", Options.SupportAddress);
  if (!Options.BridgeServiceHost.empty()) ini.WriteString(O, "BridgeServiceHost", Options.BridgeServiceHost);
  if (!Options.LiveResultsHost.empty()) ini.WriteString(O, "LiveResultsHost", Options.LiveResultsHost);
  if (!Options.ProblemSiteHost.empty()) ini.WriteString(O, "ProblemSiteHost", Options.ProblemSiteHost);
  if (!Options.TeamResultsHost.empty()) ini.WriteString(O, "TeamResultsHost", Options.TeamResultsHost);

  for (const char* key : ZoomSaveOrder) ini.WriteInteger("ScreenSize", key, Options.*Find(ZoomKeys, key).Field);
  for (const RectKey& rect : RectKeys) {
    ini.WriteRect("Windows", rect.Key, Options.*rect.Field);
    // The flag's key is built from the window's own: "Form" gives "FormMaximized", the name
    // LoadOptions reads.
    if (rect.Maximized) ini.WriteBool("Windows", std::string(rect.Key) + "Maximized", Options.*rect.Maximized);
  }
  for (const char* key : PrintSaveOrder) ini.WriteBool("Printing", key, Options.*Find(PrintKeys, key).Field);
  ini.WriteSectionValues("Sequences", SequenceList);
  // Empty places are written too; ReadListEntry turns them into "-" when they are read back.
  for (const ListKey& list : ListKeys)
    for (int i = 0; i < 8; ++i) ini.WriteString(list.Section, IntToStr(i), (Options.*list.Field)[i]);

  try {
    ini.SaveFile(false);
  } catch (const std::exception& e) {
    // A settings folder the user cannot write (left to another user, a read-only home) never stops
    // the program: it goes on with the settings it holds, and says so at the first refusal only.
    if (OptionsSaveRefused) return;
    // Set before the message is shown, so that a save made while it is open stays quiet.
    OptionsSaveRefused = true;
    ShowMessage(Msg("soptions_notsaved", "The settings cannot be saved, so they hold only until the program ends.") +
                "\n\n" + e.what());
  }
}

// Drops the store without saving it, unlike CloseOptions.
void ResetProgramOptions() {
  OptionsIni.reset();
  OptionsFileName.clear();
  OptionsSaveRefused = false;
  ResetOptions();
}
// The variable exists for its initialiser, which hands the reset to JoinProgramReset during static
// initialisation.
[[maybe_unused]] const bool programOptionsJoined = JoinProgramReset(ResetProgramOptions);
