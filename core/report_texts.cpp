/*
 * Turns fixed tables of message ids and English words into the three public text tables, and takes
 * a choice list apart again. FillReportTexts sends each id with its English through Msg and
 * overwrites the tables, so a change of language shows only after another run, and before the
 * first run they hold empty strings. A filter code's choices are stored as one text of quoted
 * items; ChoiceListItems splits such a text and accepts every separator spacing that Separator
 * produces.
 */
#include "core/report_texts.h"

#include <utility>

#include "core/comma_text.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/text_utils.h"

// These arrays stand above reportTextsJoined because objects of one source file are initialised in
// order of definition: they exist before the joining runs, even if that should call
// FillReportTexts at once.
std::array<std::string, FilterPageCount> FilterTabNames;
std::array<std::string, ScoreBoardColumns> ScoreBoardTitles;
std::array<std::string, FilterCodeCount> FilterChoiceLists;

namespace {

// One message: the id and the English text that are handed to Msg together.
struct TText {
  const char* Id;
  const char* English;
};

// Code is the index of the finished text in FilterChoiceLists, and the order of Choices is the
// order of the items in that text.
struct TChoiceList {
  tFilterCode Code;
  std::vector<TText> Choices;
};

// Indexed by tFilterPage, so the rows must follow that enum and not the numbers in the ids:
// sbtab_13a is row 14 (tfpIMPPage) and sbtab_14 is row 15 (tfpResults). A page added to the enum
// without a row here still compiles, but leaves null pointers for Msg.
const TText TabTexts[FilterPageCount] = {
    {"sbtab_0", "Summary"},          {"sbtab_1", "Partners"},         {"sbtab_2", "Opponents"},
    {"sbtab_3", "Opening Bids"},     {"sbtab_4", "Vul Status"},       {"sbtab_5", "Final Contracts"},
    {"sbtab_6", "Overcalls"},        {"sbtab_7", "Opener's HCP"},     {"sbtab_8", "Opener's ZAR"},
    {"sbtab_9", "Responder's HCP"},  {"sbtab_10", "Opener's Length"}, {"sbtab_11", "Responder's Length"},
    {"sbtab_12", "Offense HCP"},     {"sbtab_13", "Opening Leads"},   {"sbtab_13a", "IMPs"},
    {"sbtab_14", "Par Results"},
};

// Indexed by score board column, counted from 0; the seats run North, South, East, West here. A
// new column needs its row at the same position and a higher ScoreBoardColumns.
const TText TitleTexts[ScoreBoardColumns] = {
    {"sb_id", "#"},           {"sb_date", "Date"},           {"sb_board", "Board"},
    {"snorth", "North"},      {"ssouth", "South"},           {"seast", "East"},
    {"swest", "West"},        {"sb_result", "Result"},       {"sb_score", "Score"},
    {"sb_imps", "IMPs or MPs"}, {"sb_parresult", "Par Result"}, {"sb_parscore", "Par Score"},
    {"sb_pvpar", "Vs. Par"},  {"sb_ddbid", "DD Bidding"},    {"sb_ddplay", "DD Play"},
};

// The lists are built at the first call and kept. They hold ids and English only, nothing
// translated, so they stay valid when the language changes.
const std::vector<TChoiceList>& ChoiceTexts() {
  // A choice is known by its place in the list, not by its id: sb0_20 stands before sb0_19, and
  // the tfcSeat ids run 16, 15, 14, 17. Two lists may share an id, as tfcFinalDec and tfcContract
  // do with sb5_0. Moving a row therefore moves the choice in the finished text.
  static const std::vector<TChoiceList> lists = {
      {tfcWho, {{"sb0_1", "We Open"}, {"sb0_2", "They Open"}, {"sb0_3", "Pass Out"}}},
      {tfcScores, {{"sb0_3a", "With scores"}, {"sb0_3b", "Without scores"}}},
      {tfcDeclarer, {{"sb0_4", "We Declare"}, {"sb0_5", "They Declare"}}},
      {tfcPGS, {{"sb0_6", "Partial bid"}, {"sb0_7", "Game bid"}, {"sb0_8", "Slam bid"}}},
      {tfcMade, {{"sb0_9", "Contract Made"}, {"sb0_10", "Contract Defeated"}}},
      {tfcDbl, {{"sb0_11", "Undoubled"}, {"sb0_12", "I double"}, {"sb0_13", "Partner doubles"}, {"sb0_14", "They double"}}},
      {tfcIMPs, {{"sb0_15", "IMPs"}, {"sb0_16", "Match Points"}}},
      {tfcWhere,
       {{"sb0_17", "Master Bridge Club"}, {"sb0_18", "BBO Tournament"}, {"sb0_20", "Team Game"}, {"sb0_19", "Other"}}},
      {tfcOpens, {{"sb3_1", "I open"}, {"sb3_2", "Partner opens"}, {"sb3_3", "LHO opens"}, {"sb3_4", "RHO opens"}}},
      {tfcBids,
       {{"sb3_5", "Passout"}, {"sb3_6", "1!c"}, {"sb3_7", "1!d"}, {"sb3_8", "1!h"}, {"sb3_9", "1!s"},
        {"sb3_10", "1!N"}, {"sb3_11", "2!c"}, {"sb3_12", "2!d"}, {"sb3_13", "2!h"}, {"sb3_14", "2!s"},
        {"sb3_15", "2!N"}, {"sb3_16", "3 level"}, {"sb3_17", "4 level & up"}}},
      {tfcOpenPos,
       {{"sb4_1", "Open in 1st Position"}, {"sb4_2", "Open in 2nd Position"}, {"sb4_3", "Open in 3rd Position"},
        {"sb4_4", "Open in 4th Position"}}},
      {tfcVul,
       {{"sb4_5", "We NV vs. NV"}, {"sb4_6", "We NV vs. Vul"}, {"sb4_7", "We Vul vs. NV"}, {"sb4_8", "We Vul vs Vul"}}},
      {tfcDecVul,
       {{"sb4_9", "Declarer NV vs. NV"}, {"sb4_10", "Declarer NV vs. Vul"}, {"sb4_11", "Declarer Vul vs. NV"},
        {"sb4_12", "Declarer Vul vs Vul"}}},
      {tfcFinalDec,
       {{"sb5_0", "Passout"}, {"sb5_1", "I declare"}, {"sb5_2", "Partner declares"}, {"sb5_3", "LHO declares"},
        {"sb5_4", "RHO declares"}}},
      {tfcContract,
       {{"sb5_0", "Passout"}, {"sb5_5", "< 1!N"}, {"sb5_6", "1!N"}, {"sb5_7", "2 level"}, {"sb5_8", "3 suit"},
        {"sb5_9", "3!N"}, {"sb5_10", "4 minor"}, {"sb5_11", "4 Major"}, {"sb5_12", "4!N"}, {"sb5_13", "5 minor"},
        {"sb5_14", "5 Major"}, {"sb5_15", "5!N"}, {"sb5_16", "6 level"}, {"sb5_17", "7 level"}}},
      {tfcResult,
       {{"sb5_d3", "Down 3+"}, {"sb5_d2", "Down 2"}, {"sb5_d1", "Down 1"}, {"sb5_m0", "Made"},
        {"sb5_m1", "1 overtrick"}, {"sb5_m2", "2 overtricks"}, {"sb5_m3", "3+ overtricks"}}},
      {tfcOC,
       {{"sb6_2", "I overcall"}, {"sb6_3", "Partner overcalls"}, {"sb6_4", "LHO overcalls"}, {"sb6_5", "RHO overcalls"}}},
      {tfcOCType,
       {{"sboc_0", "No overcall"}, {"sboc_1", "Suit overcall"}, {"sboc_2", "Jump suit overcall"},
        {"sboc_3", "Double jump+ suit overcall"}, {"sboc_4", "NT overcall"}, {"sboc_5", "Jump NT overcall"},
        {"sboc_6", "Double jump+ NT overcall"}, {"sboc_7", "Cue bid"}, {"sboc_8", "Jump cue bid"},
        {"sboc_9", "Double jump + cue bid"}, {"sboc_10", "Non-penalty double"}, {"sboc_11", "Penalty double"}}},
      {tfcOCDec,
       {{"sb6_10", "They O.C./We declare"}, {"sb6_11", "They O.C./They declare"}, {"sb6_12", "We O.C./We declare"},
        {"sb6_13", "We O.C./They declare"}}},
      {tfcSeat,
       {{"sb6_16", "Sandwich overcalls"}, {"sb6_15", "Balancing seat overcalls"},
        {"sb6_14", "Unpassed hand overcalls"}, {"sb6_17", "Passed hand overcalls"}}},
      {tfcLeadSuit, {{"sb13_1", "!N Contracts"}, {"sb13_2", "Suit Contracts"}}},
      {tfcDDLead, {{"sb13_3", "No play records"}, {"sb13_4", "Opening lead was DD"}, {"sb13_5", "Opening lead not DD"}}},
      {tfcLeadNT, {{"sb13_6", "Non-trump leads"}, {"sb13_7", "Trump leads"}}},
      {tfcLen, {{"sb13_8", "Singleton"}, {"sb13_9", "Doubleton"}, {"sb_len3", "3"}, {"sb_len4", "4"}, {"sb_len5", "5+"}}},
      {tfcLeadType,
       {{"sb13_akq", "Honor from Ace high sequence"}, {"sb13_11", "Other high sequence"},
        {"sb13_touch", "Other touching honors"}, {"sb_int", "Interior sequence"}, {"sb_a", "Other A leads"},
        {"sb_k", "Other K leads"}, {"sb_q", "Other Q leads"}, {"sb_j", "Other J leads"}, {"sb_froma", "Low from A"},
        {"sb_fromk", "Low from K"}, {"sb_fromq", "Low from Q"}, {"sb_fromj", "Low from J"}, {"sb13_17", "Other"}}},
      {tfcOurResult,
       {{"sb14_1", "Our actual result > par"}, {"sb14_2", "Our actual result = par"},
        {"sb14_3", "Our actual result = par +-10"}, {"sb14_4", "Our actual result < par"}}},
      {tfcDDBidding,
       {{"ddb_0", "Par was bid"}, {"ddb_1", "We missed partial"}, {"ddb_2", "We missed game"},
        {"ddb_3", "We missed small slam"}, {"ddb_4", "We missed grand slam"}, {"ddb_5", "We missed best contract"},
        {"ddb_6", "We overbid - undoubled"}, {"ddb_7", "We overbid - doubled"}, {"ddb_8", "We missed sacrifice"},
        {"ddb_9", "We wrong-side contract"}, {"ddb_10", "We missed double"}, {"ddb_11", "We doubled making contract"},
        {"ddb_21", "They missed partial"}, {"ddb_22", "They missed game"}, {"ddb_23", "They missed small slam"},
        {"ddb_24", "They missed grand slam"}, {"ddb_25", "They missed best contract"},
        {"ddb_26", "They overbid - undoubled"}, {"ddb_27", "They overbid - doubled"},
        {"ddb_28", "They missed sacrifice"}, {"ddb_29", "They wrong-side contract"}, {"ddb_30", "They missed double"},
        {"ddb_31", "They doubled making contract"}}},
      {tfcDDPlay,
       {{"sb14_25", "Passout"}, {"sb14_22", "Played to DD result"}, {"sb14_23", "We underplay DD"},
        {"sb14_24", "They underplay DD"}}},
  };
  return lists;
}

// The separator before choice i of a list. The lists' resource texts are not spaced alike: the
// overcall kinds have no blank after the comma, and the leads from an honour no blank before it.
const char* Separator(tFilterCode code, size_t i) {
  // Gives "No overcall" ,"Suit overcall" with the blank before the comma only.
  if (code == tfcOCType) return " ,";
  // Choice 9 is "Low from K", so the narrower separator first appears between "Low from A" and
  // "Low from K" and then runs to the end of the list. The number depends on the order of the rows
  // in ChoiceTexts; a lead type inserted earlier shifts it.
  if (code == tfcLeadType && i >= 9) return ", ";
  return " , ";
}

// Inner quotes are doubled so that none can pass for the closing one: the text say "X" becomes
// "say ""X""". A comma in a translation stays inside the quotes and does not split the item.
std::string Quoted(const std::string& text) { return '"' + ReplaceAll(text, "\"", "\"\"") + '"'; }

}  // namespace

// The page indexes the table unchecked, so it must be one of the enum's pages; FilterPageCount is
// not one.
std::string FilterTabText(tFilterPage page) { return Msg(TabTexts[page].Id, TabTexts[page].English); }

// Can be run again at any time: tab names and titles are assigned anew, and the choice lists are
// emptied before they are built.
void FillReportTexts() {
  for (int page = 0; page < FilterPageCount; ++page) FilterTabNames[size_t(page)] = FilterTabText(tFilterPage(page));
  for (int col = 0; col < ScoreBoardColumns; ++col)
    ScoreBoardTitles[size_t(col)] = Msg(TitleTexts[col].Id, TitleTexts[col].English);
  // Needed because the loop below only appends: without it a second run would put the new
  // language's choices behind the old ones. It also leaves codes without a row in ChoiceTexts
  // empty.
  FilterChoiceLists = {};
  for (const TChoiceList& list : ChoiceTexts()) {
    std::string& text = FilterChoiceLists[list.Code];
    for (size_t i = 0; i < list.Choices.size(); ++i) {
      if (i > 0) text += Separator(list.Code, i);
      text += Quoted(Msg(list.Choices[i].Id, list.Choices[i].English));
    }
  }
}

// Back to the texts of the language in force, as at start.
[[maybe_unused]] const bool reportTextsJoined = JoinProgramReset(FillReportTexts);

// Walks the text once, with at as the next unread character, and collects the items in order. An
// empty text, or one of commas and blanks alone, gives no items.
std::vector<std::string> ChoiceListItems(std::string_view list) {
  std::vector<std::string> items;
  for (size_t at = 0; at < list.size();) {
    // Separators are skipped one character at a time, so their spacing and number do not matter:
    // a,,b gives two items, not three. The cast keeps bytes from 128 up, as in UTF-8 letters, from
    // comparing as negative and being skipped as blanks.
    if (list[at] == ',' || (unsigned char)list[at] < 33) {
      ++at;
      continue;
    }
    std::string item;
    if (list[at] == '"') {
      // The item is filled in by the call, and the result is the position where the scan goes on.
      at = ReadQuotedItem(list, at, item);
    } else {
      // Without a further comma find returns npos, which min turns into the end of the text.
      const size_t end = std::min(list.find(',', at), list.size());
      item = TrimControls(list.substr(at, end - at));
      // This leaves at on the comma, which the next pass skips.
      at = end;
    }
    items.push_back(std::move(item));
  }
  return items;
}
