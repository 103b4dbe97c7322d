#pragma once
// The program options every window reads and changes, and the lists kept beside them.
// The settings file moves them in and out (display/program_options.h).
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/graphic_types.h"

using tOptArray = std::array<std::string, 8>;  // entry i stored under the key i

struct TOption {
  int CardStyle = 0;
  bool NonDDPlayRed = false;
  bool Zooming = false;
  bool WestArea = false;
  bool RemoveErrors = false;
  bool SlidingCards = false;
  bool ShowComments = false;
  bool DisplayHCP = false;
  bool ShowDDBidding = false;
  bool AutoPlay = false;
  bool SaveFilters = false;
  bool Show4Hands = false;
  bool ShowEvent = false;
  bool ShowFixed = false;  // the filter window's switch; not stored
  bool Suits4Color = false;
  bool DDCardsOn = false;  // written, but loading takes ShowDDBidding
  int All4Seats = 0;
  int BottomSeat = 0;       // 0..3 a seat, 4 the fixed player's seat, 5 the declarer
  int BackgroundColor = 0;  // colour theme 1..6, other values the neutral theme
  std::string DownloadFolder;
  int DownloadPeriod = 0;
  std::string FixedPlayer;
  std::string Language;      // one of LanguageNames
  std::string HonorLetters;  // the language whose honour letters the cards show
  TDateTime LastUpdateCheck = 0;
  std::string NewVersionPage;  // address of the download page naming the newest version; empty: no check
  std::string MakerSite;       // the maker's web site (help pages, donation and home page); empty: none
  std::string SupportAddress;  // where problems are reported
  // Hosts of the online services the downloads reach ("host" or "host:port"); empty: none set.
  std::string BridgeServiceHost, LiveResultsHost, ProblemSiteHost, TeamResultsHost;
  bool MonthName = false;
  std::string NoMsgText;  // NoMsgList as comma text, set when saving
  int ZoomMain = 0, ZoomOpt = 0, ZoomScoreBoard = 0, ZoomTeam = 0, ZoomContract = 0, ZoomFilter = 0,
      ZoomAuction = 0, ZoomDownload = 0, ZoomAbout = 0, ZoomBP = 0, ZoomNotes = 0;
  TRect FormRect, ScoreBoardRect, FilterRect, CommentsRect, PrintDealsRect, PrintOptsRect, DownloadsFormRect,
      DDResultsRect, CustomHandRect, FixedPlayerRect, FormTagsRect, ScoreTableRect, TeamScoreRect, OptionsRect,
      ContractRect, AuctionRect;
  bool FormMaximized = false, CommentsMaximized = false;  // the windows that may be maximized, as they were left
  bool AskFileExt = false;
  bool PrintDD = false, PrintBids = false, PrintPlays = false, PrintJustNS = false, PrintShowHCP = false,
       PrintInfo = false, Print4Colors = false, PrintNames = false, PrintIDNo = false;
  tOptArray BBONames, ACBLNos, RecentFiles, ClubGames, NightGames;
  bool ShowHeader = false;
  friend bool operator==(const TOption&, const TOption&) = default;
};

extern TOption Options;
// Language numbers (decimal text) whose translation notice the user turned off.
extern std::set<std::string> NoMsgList;
// The bidding-sequence filter's saved lines, three texts joined by "," each.
extern std::vector<std::string> SequenceList;

constexpr int DDBiddingCount = 25;
constexpr int DDBiddingVerdicts = 23;  // codes 0..22; the last entries stay empty
// The double-dummy bidding verdicts in the order of the codes stored per deal.
extern std::array<std::string, DDBiddingCount> DDBiddingTexts;
// Fills DDBiddingTexts from the verdicts' choice list (FilterChoiceLists, report_texts.h).
void SplitDDBiddingTexts();
// The verdict text of a stored code; "-" for none (-1) and every code that is no verdict.
std::string DDBiddingText(long long code);
// The same of the Player column's text ("05", "-01"); "-" for a text that is no whole number.
std::string DDBiddingText(std::string_view stored);

// Every option zero, false or empty, both lists empty, the report texts and verdicts in English
// (tests).
void ResetOptions();
