/*
 * Loads settings text into the program's global options and saves it again, checking both
 * directions against hand-written expectations. A test writes o.ini in a temporary home folder,
 * lets LoadOptions fill Options, NoMsgList, SequenceList and InitDir, and compares these globals
 * or the text that SaveOptions writes back. The clock is fixed, because some defaults and some
 * saved keys carry the current time. The last tests leave o.ini aside and go through the real
 * start and end: SetProgramFolders first, then OpenOptions, then CloseOptions.
 */
#include "display/program_options.h"

#include <gtest/gtest.h>

#include <QFileDialog>

#include <filesystem>

#include "core/file_names.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "display/window_placement.h"
#include "temp_home.h"

namespace {

// Both LastPlayed and a missing LastUpdateCheck take the clock's time, so the expected file can
// spell out 2024-03-14 10:20:30.
const TDateTime FixedNow = EncodeDateTime({2024, 3, 14, 10, 20, 30});

// GoogleTest builds a new fixture for each test, so the home folder starts afresh, but the option
// globals are not reset here. A test that needs known values has to call Load first.
class ProgramOptions : public ::testing::Test {
 protected:
  // The clock has to be set before the first Load, which takes the default of LastUpdateCheck from
  // it.
  void SetUp() override {
    ProgramDir = home.Path() + "/";
    SetClock([] { return FixedNow; });
  }
  // Writes o.ini anew at each call, so a second Load in the same test sees only its own text and
  // not what an earlier save left there.
  void Load(const std::string& text) {
    OptionsIni = std::make_unique<TBiggerINIFile>(home.Write("o.ini", text), false);
    LoadOptions();
  }
  // Returns the raw text rather than parsed values, so that key order, bare keys and CR LF line
  // ends can be compared too. Load must have run before, since it ties OptionsIni to o.ini.
  std::string SaveAndRead() {
    SaveOptions();
    return TempHome::Read(home.Path("o.ini"));
  }
  TempHome home;
};

// Lines joined with CR LF, each ending with one.
std::string Crlf(std::initializer_list<std::string> lines) {
  // An empty string in the list becomes a blank line: {"a", ""} gives "a\r\n\r\n", which is how
  // the expected files end a section.
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Spells out the expected defaults by hand instead of asking ResetOptions, so a changed default
// shows up as a failure. Fields not named here are expected to keep the value TOption starts with;
// a new option with another default must be added here.
TOption DefaultOptions() {
  TOption o;
  o.CardStyle = 2;
  o.NonDDPlayRed = o.Zooming = o.RemoveErrors = o.ShowComments = o.DisplayHCP = o.ShowDDBidding = true;
  o.Show4Hands = o.DDCardsOn = o.MonthName = o.AskFileExt = true;
  o.BottomSeat = 4;
  o.BackgroundColor = 6;
  o.DownloadFolder = DownloadsFolder();
  o.DownloadPeriod = 1;
  o.Language = o.HonorLetters = "English";
  o.LastUpdateCheck = FixedNow;
  o.CommentsRect = {1142, 227, 1672, 775};
  o.ContractRect = {990, 110, 1778, 478};
  o.CustomHandRect = {210, 194, 620, 710};
  o.DDResultsRect = {360, 75, 835, 460};
  o.DownloadsFormRect = {412, 203, 1364, 696};
  o.AuctionRect = {500, 230, 1300, 700};
  o.FilterRect = {379, 300, 1444, 876};
  o.FixedPlayerRect = {710, 280, 1522, 683};
  o.FormRect = {100, 218, 1290, 818};
  o.FormTagsRect = {210, 194, 620, 710};
  o.OptionsRect = {386, 121, 1167, 661};
  o.PrintDealsRect = {100, 100, 600, 600};
  o.PrintOptsRect = {100, 100, 982, 849};
  o.ScoreTableRect = {386, 121, 1167, 584};
  // The offscreen test screen is 1600 × 1000 (tests/data/desktop_screen.json): 1024 wide, 600 high
  // in the middle.
  o.TeamScoreRect = {100, 200, 1124, 800};
  o.ScoreBoardRect = {};  // the board sizes itself to its columns
  o.PrintDD = o.PrintBids = o.PrintPlays = o.PrintShowHCP = o.PrintInfo = o.Print4Colors = o.PrintNames =
      o.PrintIDNo = true;
  // An unused slot in these four lists is a dash. RecentFiles is left out on purpose of the
  // comparison: its unused slots are empty strings.
  for (tOptArray* list : {&o.BBONames, &o.ACBLNos, &o.ClubGames, &o.NightGames}) list->fill("-");
  return o;
}

}  // namespace

// The file exists but is empty, so each key is absent. NoMsgList then holds the single entry "0"
// and is not empty.
TEST_F(ProgramOptions, MissingFileGivesEveryDefault) {
  int width, height;
  PrimaryScreenSize(width, height);
  // Stops the test on another screen size, where the expected TeamScoreRect would not hold.
  ASSERT_EQ(std::make_pair(width, height), std::make_pair(1600, 1000));
  Load("");
  EXPECT_EQ(Options, DefaultOptions());
  EXPECT_EQ(NoMsgList, std::set<std::string>{"0"});
  EXPECT_TRUE(SequenceList.empty());
  EXPECT_EQ(LanguageNo, 0);
  EXPECT_EQ(InitDir, "");
  EXPECT_EQ(FixedPlayerName, "");
}

// Compares the whole file, so adding, moving or renaming a key means changing this list. No
// [Sequences] section appears, because SequenceList is empty.
TEST_F(ProgramOptions, SaveWritesEverySectionAndKeyInOrder) {
  Load("");
  std::string downloads = DownloadsFolder();
  // An empty FixedPlayer or InitDir is written as the bare key, without "=", while an empty recent
  // file keeps it, as in "0=".
  std::string expected = Crlf({
      "[Options]", "AskFileExt=True", "AutoPlay=False", "BackgroundColor=6", "BottomSeat=4", "DDCardsOn=True",
      "All4Seats=0", "CardStyle=2", "DisplayHCP=True", "DownloadFolder=" + downloads, "DownloadPeriod=1",
      "FixedPlayer", "HonorLetters=English", "InitDir", "Language=English", "LastPlayed=2024-03-14 10:20:30",
      "LastUpdateCheck=2024-03-14 10:20:30", "Nomsg=0", "NonDDPlayRed=True", "MonthName=True", "SaveFilters=False",
      "ShowComments=True", "ShowHeader=False", "ShowDDBidding=True", "Show4Hands=True", "Suits4Color=False",
      "ShowEvent=False", "SlidingCards=False", "RemoveErrors=True", "Zooming=True", "WestArea=False", "",
      "[ScreenSize]", "About=0", "BP=0", "Contract=0", "Download=0", "Filter=0", "Auction=0", "Main=0", "Opt=0",
      "Notes=0", "ScoreBoard=0", "Team=0", "",
      "[Windows]", "Comments=1142,227,1672,775", "CommentsMaximized=False", "Contract=990,110,1778,478", "CustomHand=210,194,620,710",
      "DDResults=360,75,835,460", "DownloadsForm=412,203,1364,696", "AuctionRect=500,230,1300,700",
      "FilterRect=379,300,1444,876", "FixedPlayer=710,280,1522,683", "Form=100,218,1290,818",
      "FormMaximized=False", "FormTags=210,194,620,710", "Options=386,121,1167,661", "PrintDeals=100,100,600,600",
      "PrintOpts=100,100,982,849", "ScoreBoard=0,0,0,0", "ScoreTable=386,121,1167,584",
      "TeamScore=100,200,1124,800", "",
      "[Printing]", "4Colors=True", "Bids=True", "DD=True", "Info=True", "JustNS=False", "Names=True", "IDNo=True",
      "Plays=True", "ShowHCP=True", "",
      "[BBONames]", "0=-", "1=-", "2=-", "3=-", "4=-", "5=-", "6=-", "7=-", "",
      "[ACBLNos]", "0=-", "1=-", "2=-", "3=-", "4=-", "5=-", "6=-", "7=-", "",
      "[RecentFiles]", "0=", "1=", "2=", "3=", "4=", "5=", "6=", "7=", "",
      "[ClubGames]", "0=-", "1=-", "2=-", "3=-", "4=-", "5=-", "6=-", "7=-", "",
      "[NightGames]", "0=-", "1=-", "2=-", "3=-", "4=-", "5=-", "6=-", "7=-", "",
  });
  EXPECT_EQ(SaveAndRead(), expected);
}

// Moves options away from their defaults before saving: if one of these keys were lost on the way
// out or in, the default would come back and the comparison would fail.
TEST_F(ProgramOptions, RoundTrip) {
  Load("");
  TOption& o = Options;
  o.CardStyle = 1;
  o.NonDDPlayRed = o.Zooming = o.RemoveErrors = o.ShowComments = o.DisplayHCP = o.ShowDDBidding = false;
  o.Show4Hands = o.MonthName = o.AskFileExt = o.DDCardsOn = false;
  o.WestArea = o.SlidingCards = o.AutoPlay = o.SaveFilters = o.ShowEvent = o.Suits4Color = o.ShowHeader = true;
  o.All4Seats = 1;
  o.BottomSeat = 2;
  o.BackgroundColor = 3;
  o.DownloadFolder = home.Path("dl");
  // The folder must exist, or loading would replace it with DownloadsFolder().
  std::filesystem::create_directory(o.DownloadFolder);
  o.DownloadPeriod = 7;
  o.FixedPlayer = "Høyland, S";
  o.Language = "German";
  o.HonorLetters = "Dutch";
  o.LastUpdateCheck = EncodeDateTime({2023, 12, 31, 23, 59, 58});
  // Each zoom gets its own value, 20 for ZoomMain up to 120 for ZoomNotes, so two keys swapped
  // between saving and loading would be noticed.
  int step = 10;
  for (int* zoom : {&o.ZoomMain, &o.ZoomOpt, &o.ZoomScoreBoard, &o.ZoomTeam, &o.ZoomContract, &o.ZoomFilter,
                    &o.ZoomAuction, &o.ZoomDownload, &o.ZoomAbout, &o.ZoomBP, &o.ZoomNotes})
    *zoom = step += 10;
  // The rectangles differ as well: the first is 0,1,500,400 and the second 7,8,507,407. Right and
  // bottom stay above zero, since a rectangle without that is not taken from the file.
  int corner = 0;
  for (TRect* rect : {&o.FormRect, &o.ScoreBoardRect, &o.FilterRect, &o.CommentsRect, &o.PrintDealsRect,
                      &o.PrintOptsRect, &o.DownloadsFormRect, &o.DDResultsRect, &o.CustomHandRect, &o.FixedPlayerRect,
                      &o.FormTagsRect, &o.ScoreTableRect, &o.TeamScoreRect, &o.OptionsRect, &o.ContractRect,
                      &o.AuctionRect}) {
    *rect = {corner, corner + 1, corner + 500, corner + 400};
    corner += 7;
  }
  o.PrintDD = o.PrintPlays = o.PrintInfo = o.PrintNames = false;
  o.PrintJustNS = true;
  o.BBONames = {"anna", "bob", "-", "-", "-", "-", "-", "eve"};
  o.ACBLNos = {"N123", "-", "-", "-", "-", "-", "-", "-"};
  // Both files are really created, because loading drops recent files that are not on disk.
  o.RecentFiles = {home.Write("a b.sql", ""), home.Write("c.pbn", ""), "", "", "", "", "", ""};
  o.ClubGames = {"club||1", "-", "-", "-", "-", "-", "-", "club||8"};
  o.NightGames = {"night||1", "-", "-", "-", "-", "-", "-", "-"};
  NoMsgList = {"3", "5"};
  SequenceList = {"1,0,1S-2S", "0,1,1NT"};
  InitDir = home.Path("docs");
  TOption saved = Options;
  std::string file = SaveAndRead();

  // Clears the values in memory, so that what is compared below has to come from the file.
  ResetOptions();
  InitDir.clear();
  Load(file);
  saved.NoMsgText.clear();  // set for writing only
  EXPECT_EQ(Options, saved);
  EXPECT_EQ(NoMsgList, (std::set<std::string>{"3", "5"}));
  EXPECT_EQ(SequenceList, (std::vector<std::string>{"1,0,1S-2S", "0,1,1NT"}));
  EXPECT_EQ(InitDir, home.Path("docs"));
  EXPECT_EQ(FixedPlayerName, "Høyland, S");
  // The number follows Language, German, and not the HonorLetters, set to Dutch above.
  EXPECT_EQ(LanguageNo, 5);
  EXPECT_EQ(SaveAndRead(), file);
}

// One bad value must not spoil its neighbours: Main=ten leaves ZoomMain at its default while
// Opt=20 beside it is read.
TEST_F(ProgramOptions, GarbageValuesGiveTheirDefaultsAndKeepTheRest) {
  Load(
      "[Options]\nCardStyle=abc\nBottomSeat=x\nBackgroundColor=clRed\nDownloadPeriod=\nAll4Seats=3\n"
      "LastUpdateCheck=yesterday\nNonDDPlayRed=maybe\nAutoPlay=1\nFixedPlayer=Anna\nLanguage=French\n"
      "[ScreenSize]\nMain=ten\nOpt=20\n"
      "[Windows]\nForm=a,b\nComments=1,x,3,4\nContract=5,6,7,8\n");
  TOption expected = DefaultOptions();
  expected.All4Seats = 3;
  expected.NonDDPlayRed = false;  // any value but true or 1 is false
  expected.AutoPlay = true;
  expected.FixedPlayer = "Anna";
  // The file has no HonorLetters key, so the letters follow the language.
  expected.Language = expected.HonorLetters = "French";
  expected.ZoomOpt = 20;
  // Only the unreadable part is replaced, and by 10, not by the default top of 227. Form=a,b, in
  // contrast, leaves the whole default rectangle.
  expected.CommentsRect = {1, 10, 3, 4};
  expected.ContractRect = {5, 6, 7, 8};
  EXPECT_EQ(Options, expected);
}

// A missing, empty or "?" language counts as no choice and lets the machine-wide code decide; a
// language named in the file wins over it.
TEST_F(ProgramOptions, LanguageFallsBackToTheMachineSetting) {
  struct Case {
    const char* file;
    const char* machine;  // nullptr: no machine-wide value
    const char* language;
  };
  const Case cases[] = {
      {"", "de", "German"},
      {"[Options]\nLanguage=?\n", "de", "German"},
      {"[Options]\nLanguage=\n", "de", "German"},
      {"", "xx", "NoLanguage"},
      {"", "DE", "English"},  // codes match exactly
      {"", nullptr, "English"},
      {"[Options]\nLanguage=French\n", "de", "French"},
  };
  for (const Case& c : cases) {
    TempHome machine;  // a fresh machine-wide settings folder for each case
    if (c.machine) machine.Write("etc-xdg/Vortanix/Settings.conf", std::string("[General]\nLanguage=") + c.machine + "\n");
    Load(c.file);
    EXPECT_EQ(Options.Language, c.language) << c.file << " / " << (c.machine ? c.machine : "none");
  }
  // The last case's folder, with its "de", went away with its TempHome, so there is no
  // machine-wide value left to find.
  EXPECT_EQ(RegistryLanguage("Software\\Vortanix\\Settings"), "English");
}

// Key names are matched whatever their case, and repeated numbers collapse: NOMSG=3,1,3 is saved
// as Nomsg=1,3. A negative zoom becomes 0.
TEST_F(ProgramOptions, KeysAsOlderFilesSpellThem) {
  Load("[Options]\nNOMSG=3,1,3\nAskFileExt=False\nDDCardsOn=False\n[ScreenSize]\nMain=-20\n"
       "[Windows]\nFilterRect=1,2,0,4\nScoreBoard=5,6,-1,8\nForm=10,20,30,40\n");
  EXPECT_EQ(NoMsgList, (std::set<std::string>{"1", "3"}));
  EXPECT_FALSE(Options.AskFileExt);
  EXPECT_TRUE(Options.DDCardsOn);  // follows ShowDDBidding, whatever the file says
  EXPECT_EQ(Options.ZoomMain, 0);
  // With a right edge of 0 the filter window takes the main form's rectangle as loaded, not its
  // own default, even though Form comes later in the file.
  EXPECT_EQ(Options.FilterRect, (TRect{10, 20, 30, 40}));
  EXPECT_EQ(Options.ScoreBoardRect, TRect{}) << "the board then sizes itself to its columns";
  std::string file = SaveAndRead();
  EXPECT_NE(file.find("\r\nNomsg=1,3\r\n"), std::string::npos);
  // With the list emptied the key is written bare, which reads back as the default "0".
  NoMsgList.clear();
  Load(SaveAndRead());
  EXPECT_EQ(NoMsgList, std::set<std::string>{"0"});
}

// The key follows WestArea at the end of [Options]. When empty it is left out altogether, unlike
// FixedPlayer, which stays as a bare key.
TEST_F(ProgramOptions, NewVersionPageIsKeptOnlyWhenSet) {
  Load("[Options]\r\nNewVersionPage=https://example.org/download.html\r\n");
  EXPECT_EQ(Options.NewVersionPage, "https://example.org/download.html");
  std::string file = SaveAndRead();
  EXPECT_NE(file.find("\r\nWestArea=False\r\nNewVersionPage=https://example.org/download.html\r\n"),
            std::string::npos);
  Options.NewVersionPage.clear();
  EXPECT_EQ(SaveAndRead().find("NewVersionPage"), std::string::npos);
}

// Recent files close up: gone.sql is missing, so the third file moves from slot 2 to slot 1. The
// name lists keep their positions, with bob still in slot 3 and blank entries turned into dashes.
TEST_F(ProgramOptions, ListsAndRecentFiles) {
  std::string first = home.Write("deals/first.pbn", ""), third = home.Write("third.lin", "");
  Load("[RecentFiles]\n0=" + first + "\n1=" + home.Path("gone.sql") + "\n2=" + third +
       "\n[BBONames]\n0= \n1=\n3=bob\n");
  EXPECT_EQ(Options.RecentFiles, (tOptArray{first, third, "", "", "", "", "", ""}));
  EXPECT_EQ(Options.BBONames, (tOptArray{"-", "-", "-", "bob", "-", "-", "-", "-"}));
  EXPECT_EQ(InitDir, home.Path("deals"));  // none stored: the folder of the newest recent file
  std::string file = SaveAndRead();
  EXPECT_NE(file.find(Crlf({"[RecentFiles]", "0=" + first, "1=" + third, "2=", "3=", "4=", "5=", "6=", "7="})),
            std::string::npos);
}

// A trailing or doubled slash makes the download folder fall back to the default even though the
// path leads to an existing folder. InitDir is treated more mildly: its trailing slash is just
// removed.
TEST_F(ProgramOptions, DownloadAndInitialFolders) {
  std::string dl = home.Path("dl");
  std::filesystem::create_directory(dl);
  const std::pair<std::string, std::string> cases[] = {
      {dl, dl},
      {"", DownloadsFolder()},
      {dl + "/", DownloadsFolder()},
      {home.Path() + "//dl", DownloadsFolder()},
      {"C:\\\\Users\\me", DownloadsFolder()},
      {home.Path("missing"), DownloadsFolder()},
  };
  for (const auto& [stored, expected] : cases) {
    Load("[Options]\nDownloadFolder=" + stored + "\nInitDir=" + dl + "/\n");
    EXPECT_EQ(Options.DownloadFolder, expected) << stored;
    EXPECT_EQ(InitDir, dl);
  }
}

// The result is true only for the call that creates the folder; finding it already there gives
// false, which is not an error.
TEST_F(ProgramOptions, SettingsFolderIsCreatedOnce) {
  EXPECT_TRUE(SetProgramFolders());
  EXPECT_EQ(AppDataDir, home.Path(".config/Vortanix"));
  EXPECT_TRUE(DirectoryExists(AppDataDir));
  EXPECT_EQ(InitDir, home.Path("Documents/Vortanix"));
  EXPECT_EQ(ProgramDir.back(), '/');
  EXPECT_FALSE(SetProgramFolders());
}

TEST_F(ProgramOptions, TheFileDialogsHistoryStaysInTheSettingsFolder) {
  // Has to run before the dialog exists, as it sets up AppDataDir, where the history is expected.
  SetProgramFolders();
  { QFileDialog dialog(nullptr, "", QString::fromStdString(home.Path())); }  // saves its history when it goes
  EXPECT_TRUE(FileExists(AppDataDir + "/QtProject.conf"));
  EXPECT_FALSE(std::filesystem::exists(home.Path(".config/QtProject.conf")));
}

// The program goes on without a place for its settings; their first save says so.
TEST_F(ProgramOptions, SettingsFolderThatCannotBeCreated) {
  // A plain file with the folder's name keeps the folder from being created. The false returned is
  // the same as for an existing folder, so the result alone does not tell the two apart.
  home.Write(".config/Vortanix", "a file in the way");
  EXPECT_FALSE(SetProgramFolders());
  EXPECT_EQ(TempHome::Read(home.Path(".config/Vortanix")), "a file in the way");
}

// The older file is copied under the new name and stays where it is. Once both exist the newer one
// is read and the older one is left unchanged.
TEST_F(ProgramOptions, OlderSettingsFileIsCopiedWhenItIsTheOnlyOne) {
  SetProgramFolders();
  std::string older = home.Write(".config/Vortanix/Vortanix12 Options.INI", "[Options]\nFixedPlayer=Old\n");
  OpenOptions();
  EXPECT_EQ(OptionsFileName, home.Path(".config/Vortanix/Vortanix14 Options.INI"));
  EXPECT_EQ(FixedPlayerName, "Old");
  EXPECT_TRUE(FileExists(older));

  home.Write(".config/Vortanix/Vortanix14 Options.INI", "[Options]\nFixedPlayer=New\n");
  OpenOptions();
  EXPECT_EQ(FixedPlayerName, "New");
  EXPECT_EQ(TempHome::Read(older), "[Options]\nFixedPlayer=Old\n");

  // Closing writes the sequences as plain lines without keys, then empties the list and releases
  // OptionsIni. OptionsFileName stays set, so the file can still be read below.
  SequenceList = {"1,0,1S"};
  CloseOptions();
  EXPECT_EQ(OptionsIni, nullptr);
  EXPECT_TRUE(SequenceList.empty());
  EXPECT_NE(TempHome::Read(OptionsFileName).find("\r\n[Sequences]\r\n1,0,1S\r\n\r\n"), std::string::npos);
}
