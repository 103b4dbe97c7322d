#include "database/statistics/player_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/scoring.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/session.h"
#include "database/statistics/deal_filter_codes.h"
#include "database/statistics/filter_lists.h"
#include "database/statistics/team_boards.h"

namespace {

// Every column of Player in table order, the texts bound where they stand; FP is stored as a
// number, so that filters such as "FP>0" compare numbers.
const std::string InsertPlayerRow =
    "INSERT OR REPLACE INTO Player VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,CAST(? AS INTEGER),?,?,?,?)";
// The columns after IDNo.
constexpr size_t PlayerValues = 20;

// The fixed player's seat at the twin table of each table he did not play, where he played that
// twin: his teammates' tables of a team board, by the team boards' own rule for twins: a table's
// twin costs the same however many tables played the deal.
std::unordered_map<long long, int> FixedSeatsAtTwins(TBridgeINI& file) {
  std::unordered_map<long long, int> seats;
  const TDealTables tablesOfDeals = TablesOfDeals(file, [&seats](long long table, const tPlayerNames& names) {
    THand seat;
    if (FindFixedSeat(names, seat)) seats.emplace(table, int(seat));
  });
  std::unordered_map<long long, int> atTwins;
  for (const auto& [deal, tables] : tablesOfDeals)
    for (size_t at = 0; tables.size() >= 2 && at < tables.size(); ++at) {
      if (seats.contains(tables[at])) continue;
      if (const auto twin = seats.find(tables[TwinIndex(tables, at)]); twin != seats.end())
        atTwins.emplace(tables[at], twin->second);
    }
  return atTwins;
}

bool IsBye(const std::string& score) { return SameTextAscii(score, "bye"); }

std::string SignedNumber(int value) { return value > 0 ? "+" + IntToStr(value) : IntToStr(value); }

// "00".."22", "-01" for none.
std::string VerdictText(int code) { return code < 0 ? "-01" : (code < 10 ? "0" : "") + IntToStr(code); }

// The Player row of the loaded, valid deal seen from rec.FixedSeat, after its IDNo, into row, whose
// texts are used again from deal to deal; found: the fixed player sits at it. seatElsewhere: his seat
// at the deal's twin table, -1 none.
void PlayerRow(TFillRecord& rec, bool found, int seatElsewhere, std::array<std::string, PlayerValues>& row) {
  const THand fixed = rec.FixedSeat;
  const tPlayerNames& names = rec.PlayerNames;
  rec.FixedSideNames = found ? std::array{names[fixed], names[PartnerOf(fixed)], names[NextSeat(fixed)],
                                          names[PartnerOf(NextSeat(fixed))]}
                             : std::array{names[South], names[North], names[East], names[West]};
  const bool eastWest = FixedResultSide(rec, found ? int(fixed) : -1, seatElsewhere).EastWest;
  const bool passedOut = rec.ContractCode == PassCode;
  const bool hasResult = !IsUnknownValue(rec.Score) && !IsUnknownValue(rec.Contract) && rec.Contract != "-";
  const bool judged = rec.FilterCodes[tfcDDBidding] != '-';
  const int sign = eastWest ? -1 : 1;
  const int score = sign * rec.ScoreValue, par = sign * rec.SideScoreInt(rec.OptimumScore);
  // a value not known is none of 0: an IMP or matchpoint result, a par never computed
  const std::optional<double>& outcome = rec.IsMatchPoints() ? rec.PercentNS : rec.IMPValue;
  const bool parKnown = !IsUnknownValue(rec.OptimumScore);
  auto& [bottom, partner, opp1, opp2, pNorth, pSouth, pEast, pWest, result, fpScore, imps, parScore, vsPar, bidding,
         ddPlay, fp, fc, bidSeq, filterCodes, decAdv] = row;
  imps = !outcome                ? std::string("-")
         : rec.IsMatchPoints()   ? FormatPercent(*outcome, eastWest)
                                 : FormatScore(*outcome, eastWest);

  // a verdict on the bidding needs the par it is judged by
  result = "-";
  ddPlay = "-";
  decAdv = "0";
  bidding = VerdictText(judged && parKnown ? rec.DDBiddingCode : -1);
  parScore = parKnown ? IntToStr(par) : "-";
  vsPar = parKnown ? IntToStr(ImpsOf(score - par)) : "-";
  if (hasResult) {
    result = rec.ContractText;
    std::erase(result, '!');
    if (result.size() < 2) result = "-";
    if (judged && (passedOut || rec.HasTricks())) {
      int beyond = passedOut ? 0 : rec.ResultTricks - rec.DDTable[rec.DeclarerSeat][rec.Trump];
      decAdv = IntToStr(beyond);
      if (!SameSide(fixed, rec.DeclarerSeat)) beyond = -beyond;
      if (beyond != 0 && std::abs(beyond) < 14 && !passedOut) ddPlay = SignedNumber(beyond);
    }
  } else if (passedOut) {
    result = Msg("sb0_3", "Pass Out");
    vsPar.clear();
  } else {
    parScore = vsPar = "-";
    bidding = VerdictText(-1);
  }
  const std::array<std::string, 4>& side = rec.FixedSideNames;
  bottom = side[0];
  partner = side[1];
  opp1 = side[2];
  opp2 = side[3];
  pNorth = names[North];
  pSouth = names[South];
  pEast = names[East];
  pWest = names[West];
  fpScore = IsBye(rec.Score) ? std::string("Bye") : rec.HasScore() ? IntToStr(score) : std::string("?");
  fp = found ? IntToStr(int(fixed) + 1) : "0";
  fc = "0";
  bidSeq = NormalizeAuctionText(rec.Auction);
  filterCodes = rec.FilterCodes;
}

// A build that does not end whole leaves no table, and nothing else written. On a file that
// refuses writes (a full disk) the drop may fail too: the rollback has left the file as it was
// before the build, which is whole, and the record says there is no table of this build.
bool AbandonBuild(TBridgeINI& file, ProgressSink& progress) {
  static_cast<TRowSet&>(file.DealList) = TRowSet();
  file.DealRec.HasPlayerTable = false;
  progress.Hide();
  file.Connection.Rollback();
  try {
    file.DropTable("Player");
    file.Connection.Commit();
  } catch (const std::exception& e) {
    if (!FileRefusesWrites(e)) throw;
    file.Connection.Rollback();
  }
  return false;
}

// Each from in text, left to right, written as to, which is no longer: in place, as ReplaceAll
// would give it, without a text made anew.
void ReplaceShorter(std::string& text, std::string_view from, std::string_view to) {
  size_t at = text.find(from);
  if (at == std::string::npos) return;
  char* const chars = text.data();
  size_t written = at, done = at;  // written never passes done: what is still to read stays as it was
  for (; at != std::string::npos; at = text.find(from, done)) {
    std::memmove(chars + written, chars + done, at - done);
    written += at - done;
    std::memcpy(chars + written, to.data(), to.size());
    written += to.size();
    done = at + from.size();
  }
  std::memmove(chars + written, chars + done, text.size() - done);
  text.resize(written + text.size() - done);
}

}  // namespace

std::string NormalizeAuctionText(const std::string& auction) {
  if (auction.size() < 10) return "-";
  // One pass over the calls, as a long auction of many notes must not take the square of its length:
  // a note "=n=" goes whole, an annotation "$n" up to the next comma.
  std::string text;
  text.reserve(auction.size() - 2);
  bool inNote = false, inAnnotation = false;
  for (const char c : std::string_view(auction).substr(2)) {
    if (c == '=') {
      inNote = !inNote;
    } else if (!inNote) {
      if (c == '$') inAnnotation = true;
      if (c == ',') inAnnotation = false;
      if (!inAnnotation) text += c;
    }
  }
  if (inNote) return "-";
  ReplaceShorter(text, ",AP", "");
  ReplaceShorter(text, "Pass", "P");
  ReplaceShorter(text, "NT", "N");
  std::erase_if(text, [](char c) { return c == '!' || c == '?' || c == '"'; });  // the marks
  if (const size_t closing = text.find(",P,P,P"); closing != std::string::npos) text.erase(closing);
  std::replace(text.begin(), text.end(), ',', '-');
  return text;
}

bool BuildPlayerTable(TBridgeINI& file, ProgressSink& progress) {
  TFillRecord& rec = file.DealRec;
  rec.HasPlayerTable = false;
  // What the callers wrote stays whatever becomes of the build.
  file.Connection.Commit();
  try {
    file.CreatePlayerTable();
    file.AssumeImpScoring("");
    // the browsing list goes with the table it lists
    static_cast<TRowSet&>(file.DealList) = TRowSet();
    progress.SetRange(0, int(file.Connection.Select("SELECT count(*) AS KT FROM Game WHERE ID > 0").FieldAsInt("KT")));
    progress.SetPosition(0);
    progress.Show();
    std::string invalid;  // the deals left out
    bool byes = false, stopped = false;
    {
      // read through once; ended before the table may be dropped or the file vacuumed
      TDealPassReader reader(file);
      const TDBSession::RowStatement insert = file.Connection.HoldRowStatement(InsertPlayerRow);
      std::array<std::string, PlayerValues> row;
      std::array<std::string_view, PlayerValues> rowTexts;
      const std::unordered_map<long long, int> seatsAtTwins =
          FixedResultSideReadsTwins() ? FixedSeatsAtTwins(file) : std::unordered_map<long long, int>();
      for (int done = 1;; ++done) {
        progress.ProcessEvents();
        if ((stopped = EscPressed)) break;
        if (!reader.LoadNext(rec)) break;
        progress.SetPosition(done);
        if (!rec.Valid) {
          // left out, and named once at the end unless the double-dummy pass has named it: the rest of
          // the file has its statistics
          if (file.FirstLeftOut(StrToIntDef(rec.ID, 0)))
            invalid += (invalid.empty() ? "" : ", ") + Msg("spt_recordof", "# ") + rec.ID + Msg("spt_board", " Board ") +
                       rec.Board;
          continue;
        }
        const bool found = FindFixedSeat(rec.PlayerNames, rec.FixedSeat, rec.DeclarerOrSouth());
        ComputeFilterCodes(rec);
        byes = byes || IsBye(rec.Score);
        const auto twin = seatsAtTwins.find(rec.IDNumber);
        PlayerRow(rec, found, twin == seatsAtTwins.end() ? -1 : twin->second, row);
        std::copy(row.begin(), row.end(), rowTexts.begin());
        file.Connection.ExecRow(insert, rec.IDNumber, rowTexts);
      }
    }
    if (stopped) return AbandonBuild(file, progress);
    if (!invalid.empty())
      ShowMessage(Msg("spt_invalidrecords", "Invalid game records, left out of the player table: ") + invalid);
    file.SetDataValue("0", "Version", ProgramVersion);
    if (byes) ScoreByes(file);
    file.Connection.Vacuum();
    file.OpenDeals(file.DealList, "ID, Deal", file.Filter, file.OrderBy);
    file.CountListedSelection();
  } catch (const std::exception& e) {
    // A file that refuses writes is the command's to report, once, naming the file.
    if (FileRefusesWrites(e)) {
      AbandonBuild(file, progress);
      throw;
    }
    ShowMessage(Msg("spt_buildfailed", "The player table could not be built: ") + e.what());
    return AbandonBuild(file, progress);
  }
  // The last deal's players must not choose the table shown first: it is chosen as after an opening.
  rec.Reset();
  rec.ID = file.MinID;
  rec.HasPlayerTable = true;
  FreeFilterLists();
  progress.Hide();
  return true;
}

std::string KnownValue(const std::string& column) { return "(" + column + " GLOB '*[0-9]*')"; }

void ScoreByes(TBridgeINI& file) {
  double sum = 0;
  int count = 0;
  for (TRowSet rows = file.Connection.Select("SELECT FPIMPs FROM Player WHERE FPScore <> 'Bye'"); !rows.Eof();
       rows.Next()) {
    std::string text = rows.Field(0);
    std::erase(text, '%');
    if (const auto value = TryStrToFloat(text)) {
      sum += *value;
      ++count;
    }
  }
  if (count == 0) return;
  // as FPIMPs are written, so that the value reads back as a number
  const std::string average = FloatToDecimals(sum / count, 2);
  file.Connection.Exec("UPDATE Player SET FPIMPs = ? WHERE FPScore = 'Bye'", {average + "%"});
  file.Connection.Exec("UPDATE Game SET ScorePercentage = ? WHERE upper(Score) = 'BYE'", {average});
}
