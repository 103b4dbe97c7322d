/*
 * Holds the logic behind a score board list: SQL sort orders, totals, date links, row ranges and
 * the CSV export. A column is known by its index in ScoreBoardFields, which sorting and export
 * share, so a change of column order must be made in both. ReadScoreBoardTotals sums the player's
 * results in the database, TotalsStrip turns the sums into rows of text cells, and
 * WriteScoreBoardCSV picks cells from those rows by position. The functions keep no state between
 * calls; the link rule also reads the hosts from Options.
 */
#include "database/score_board/score_board_rules.h"

#include <algorithm>
#include <cmath>

#include "core/comma_text.h"
#include "core/format_settings.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/row_set.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "database/deal_database.h"
#include "database/statistics/player_table.h"

// The position is the column number: the sort kinds, the player names at 3 to 6 and DDBidding at
// 13 are addressed by it further down.
const std::array<std::string, ScoreBoardColumns> ScoreBoardFields = {
    "IDNo",     "Date",  "Board",  "PNorth",        "PSouth",     "PEast",   "PWest",    "FPResult",
    "FPScore",  "FPIMPs", "OptimumResult", "FPParScore", "FPVsPar", "DDBidding", "DDPlay"};

const std::string ScoreBoardListFields =
    "ID, Deal, IDNo, Date, Board, PNorth, PSouth, PEast, PWest, FPResult, FPScore, FPIMPs, OptimumResult, "
    "FPParScore, FPVsPar, DDBidding, DDPlay, FP";

namespace {

constexpr int TextKind = 3, PercentKind = 6, IntegerKind = 7, ContractKind = 12;
constexpr int RecentDays = 91;  // a deal's traveller stays online this many days

}  // namespace

int ScoreBoardSortKind(int col) {
  static constexpr std::array<int, ScoreBoardColumns> kinds = {
      IntegerKind, TextKind,     IntegerKind, TextKind,    TextKind,    TextKind, TextKind, ContractKind,
      IntegerKind, PercentKind, ContractKind, IntegerKind, IntegerKind, TextKind, IntegerKind};
  return col >= 0 && col < ScoreBoardColumns ? kinds[size_t(col)] : TextKind;
}

// Gives the text after ORDER BY. The direction added at the end reaches only the last key, so the
// contract order sets it on its first two keys itself. In the percent order the "%" test stays
// ascending, so plain values come before percentages either way.
std::string ScoreBoardOrderBy(int col, bool descending) {
  const std::string d = descending ? "DESC" : "ASC";
  std::string f = col >= 0 && col < ScoreBoardColumns ? ScoreBoardFields[size_t(col)] : "ID";
  if (col >= 3 && col <= 6) f = "Game." + f.substr(1);  // the names as the deal holds them
  std::string order;
  switch (ScoreBoardSortKind(col)) {
    case TextKind: order = f + " COLLATE NOCASE"; break;
    case PercentKind: order = "instr(" + f + ", '%')<>0, Cast(" + f + " as Real)"; break;
    case IntegerKind: order = "Cast(" + f + " as Integer)"; break;
    // The level stays text while -2 and 0 are integers; SQLite ranks integers below text, so both
    // come before "1" to "7" when ascending.
    case ContractKind:
      // by level, empty results first and passed-out deals next, then by strain, then the rest
      order = "Case SUBSTR(" + f + ",1,1) WHEN '' then -2 WHEN 'P' then 0 ELSE Substr(" + f + ",1,1) END " + d +
              ", CASE SUBSTR(" + f + ",2,1) WHEN 'C' THEN 1 WHEN 'D' THEN 2 WHEN 'H' THEN 3 WHEN 'S' THEN 4 " +
              "WHEN 'N' THEN 5 ELSE 0 END " + d + ", Substr(" + f + ",4,9)";
      break;
    default: order = f;
  }
  return descending ? order + " DESC" : order;
}

// The filter goes into the statement as it stands and must be a complete condition, never empty.
// Its parentheses keep an OR inside it from bypassing the FP test.
TScoreBoardTotals ReadScoreBoardTotals(const TBDB& file, const std::string& filter) {
  // One pass over the list for all four sums: the strip is rebuilt after every sort. Only the fixed
  // player's own tables are his result, and a value not known counts in no sum and no count.
  const std::string imp = "SUBSTR(Scoring,1,1)<>'M' AND " + KnownValue("FPIMPs"),
                    mp = "SUBSTR(Scoring,1,1)='M' AND " + KnownValue("FPIMPs"),
                    played = " AND FPResult<>'-' AND " + KnownValue("FPVsPar");
  // COUNT skips the NULL that a CASE without ELSE yields, and TOTAL gives 0 rather than NULL when
  // no row fits. FPIMPs is summed as IMPs or as matchpoint percentages, depending on the first
  // letter of Scoring.
  const TRowSet sums = file.Connection.Select(
      "SELECT COUNT(CASE WHEN " + imp + " THEN 1 END) AS KT1, TOTAL(CASE WHEN " + imp + " THEN FPIMPs END) AS IMPs, " +
      "COUNT(CASE WHEN " + imp + played + " THEN 1 END) AS KT2, TOTAL(CASE WHEN " + imp + played +
      " THEN FPVsPar END) AS VPar, COUNT(CASE WHEN " + mp + " THEN 1 END) AS KT3, TOTAL(CASE WHEN " + mp +
      " THEN FPIMPs END) AS MPs, COUNT(CASE WHEN " + mp + played + " THEN 1 END) AS KT4, TOTAL(CASE WHEN " + mp +
      played + " THEN FPVsPar END) AS MPVPar From Game INNER JOIN Player ON ID = IDNo WHERE (FP>=1) AND (" + filter +
      ")");
  auto real = [&](const char* name) { return TryStrToFloat(sums.Field(name)).value_or(0); };
  TScoreBoardTotals t;
  t.ImpDeals = sums.FieldAsInt("KT1");
  t.ImpResults = sums.FieldAsInt("KT2");
  t.MpDeals = sums.FieldAsInt("KT3");
  t.MpResults = sums.FieldAsInt("KT4");
  t.Imps = real("IMPs");
  t.ImpVsPar = real("VPar");
  t.MpPercents = real("MPs");
  t.MpVsPar = real("MPVPar");
  return t;
}

// Cell 0 is the heading; captions stand at odd positions with their values right after them. IMPs
// are averaged over all counted deals, the par difference only over those with a result: 20 IMPs
// on 10 deals give 2, and -4 against par on 8 results gives -0.5. The divisor is at least 1, since
// deals may exist without one such result.
std::vector<TTotalsRow> TotalsStrip(const TScoreBoardTotals& t) {
  std::vector<TTotalsRow> rows;
  const std::string vsPar = Msg("sb_impsvspar", "IMPs vs. Par"), averageVsPar = Msg("sb_aveimpsvspar", "Average IMPs vs. Par");
  if (t.ImpDeals > 0)
    rows.push_back({"", Msg("sb_impdeals", "IMP Deals"), FormatThousands(double(t.ImpDeals), 0),
                    Msg("sb_totalimps", "Total IMPs"), FormatThousands(t.Imps, 2), Msg("sb_aveimp", "Average IMPs"),
                    FormatThousands(t.Imps / double(t.ImpDeals), 2), vsPar, FormatThousands(t.ImpVsPar, 0),
                    averageVsPar, FormatThousands(t.ImpVsPar / double(std::max(t.ImpResults, 1LL)), 2)});
  if (t.MpDeals > 0)
    rows.push_back({"", Msg("sb_mpdeals", "MP Deals"), FormatThousands(double(t.MpDeals), 0), " ", " ",
                    Msg("sb_avemppct", "Average MP %"), FormatThousands(t.MpPercents / double(t.MpDeals), 2), vsPar,
                    FormatThousands(t.MpVsPar, 0), averageVsPar,
                    FormatThousands(t.MpVsPar / double(std::max(t.MpResults, 1LL)), 2)});
  // With no deals at all one blank row is added, so that rows[0] exists for the heading.
  if (rows.empty()) rows.emplace_back();
  rows[0][0] = Msg("sb_totals", "Totals");
  return rows;
}

namespace {

// Whole days from the date to today; an unreadable date counts as day 0, long past.
long long DaysBefore(const std::string& date, TDateTime today) {
  TFormatSettings dotted;
  dotted.DateSeparator = '.';
  dotted.ShortDateFormat = "yyyy.mm.dd";
  const TDateTime day = ReadDate(ReplaceAll(date, "-", "."), dotted).value_or(0);
  return (long long)std::floor(today) - (long long)std::floor(day);
}

}  // namespace

TDateLink DateLinkOf(const std::string& link, const std::string& date, TDateTime today) {
  if (link.empty()) return {};
  // What opens is the address as it was read for the host test, not the text again.
  if (const TWebAddress address = ParseWebAddress(link); IsAddressOnHost(address, Options.LiveResultsHost))
    return {TDateLink::LiveResults, address.Url};
  // A deal 90 days old still gets its traveller, one of 91 days does not. A date after today gives
  // a negative age and counts as recent.
  if (!Options.BridgeServiceHost.empty() && DaysBefore(date, today) < RecentDays)
    return {TDateLink::Traveller,
            "https://" + Options.BridgeServiceHost + "/myhands/hands.php?traveller=" + UrlEncode(link)};
  return {};
}

// Returns the IDs between two rows, both included, in list order whichever end came first: in 5,
// 9, 2, 7 the range from 7 to 9 is 9, 2, 7. If the column or either ID is not found, toID alone is
// returned.
std::vector<std::string> ShownRange(const TRowSet& rows, const std::string& idColumn, const std::string& fromID,
                                    const std::string& toID) {
  const int column = rows.ColumnIndex(idColumn);
  int from = -1, to = -1;
  for (int r = 0; column >= 0 && r < rows.Count(); ++r) {
    if (rows.Value(r, column) == fromID && from < 0) from = r;
    if (rows.Value(r, column) == toID && to < 0) to = r;
  }
  if (from < 0 || to < 0) return {toID};
  std::vector<std::string> ids;
  for (int r = std::min(from, to); r <= std::max(from, to); ++r) ids.push_back(rows.Value(r, column));
  return ids;
}

// The captions must come in the order of ScoreBoardFields, as nothing here matches them to the
// columns.
void WriteScoreBoardCSV(const std::string& fileName, const std::vector<std::string>& captions, const TRowSet& rows,
                        const std::vector<TTotalsRow>& strip, ProgressSink& progress) {
  TTextFileWriter csv(fileName);
  std::string line;
  for (const std::string& caption : captions) line += CsvField(ReplaceAll(caption, "\r\n", " ")) + ",";
  csv.WriteLine(line);
  progress.SetRange(0, rows.Count());
  progress.SetPosition(0);
  progress.Show();
  std::array<int, ScoreBoardColumns> fields{};
  for (int c = 0; c < ScoreBoardColumns; ++c) fields[size_t(c)] = rows.ColumnIndex(ScoreBoardFields[size_t(c)]);
  for (int r = 0; r < rows.Count(); ++r) {
    line.clear();
    for (int c = 0; c < ScoreBoardColumns; ++c) {
      const int field = fields[size_t(c)];
      // A field absent from the rows is written empty, which keeps the later cells under their
      // captions.
      const std::string value = field < 0 ? std::string() : rows.Value(r, field);
      line += CsvField(ReplaceAll(c == 13 ? DDBiddingText(value) : value, ",", ":")) + ",";
    }
    csv.WriteLine(line);
    progress.SetPosition(r + 1);
  }
  // The totals lines are joined without CsvField, so a comma within a number would split its cell:
  // "1,234" goes out as "1234". The runs of commas put cell 4 under FPIMPs (column 9) and cell 8
  // under FPVsPar (column 12).
  auto bare = [](const std::string& value) { return ReplaceAll(value, ",", ""); };
  for (const TTotalsRow& row : strip)
    csv.WriteLine(row[1] + "," + bare(row[2]) + ",,,,,,,," + bare(row[4]) + "," + bare(row[6]) + ",," + bare(row[8]) +
                  "," + bare(row[10]) + ",");
  csv.Close();
  progress.Hide();
}
