// The score sheets of a deal, read from its Data values: "TotalScoreTable" (the event's ranking),
// "ScoreTable" (the board's traveller) and "HTMLScores" (a results table of a web page).
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/comma_text.h"
#include "core/deal_record.h"
#include "core/html_results_table.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "core/text_utils.h"

namespace {

// Lists of "name=value" entries, plain or with an object attached.
template <class List>
std::string ValueAt(const List& list, int index) {
  return EntryValue(EntryTextOf(list[index]));
}

// Empty for a name that is not listed.
template <class List>
std::string ValueOfName(const List& list, std::string_view name) {
  const int index = IndexOfName(list, name);
  return index < 0 ? std::string() : ValueAt(list, index);
}

// A sheet of the deal; empty when the deal has none or it is not known.
std::string SheetText(const std::vector<std::string>& dataValues, std::string_view key) {
  std::string text = ValueOfName(dataValues, key);
  return IsUnknownValue(text) ? std::string() : text;
}

std::string Trimmed(std::string_view text) { return std::string(TrimControls(text)); }

// The lines of a sheet; a line ends at a carriage return or a line feed, blank lines are left out.
std::vector<std::string> SheetLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\r' && text[at] != '\n') continue;
    const std::string_view line = text.substr(start, at - start);
    if (!TrimControls(line).empty()) lines.emplace_back(line);
    start = at + 1;
  }
  return lines;
}

// A sheet's header: column names separated by ";"; an empty name keeps its place.
std::vector<std::string> HeaderFields(std::string_view header) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t semicolon = header.find(';', start);
    fields.emplace_back(TrimControls(header.substr(start, semicolon - start)));
    if (semicolon == std::string_view::npos) return fields;
    start = semicolon + 1;
  }
}

// The values of a sheet row, separated by blanks; a value in double quotes keeps its blanks (a
// doubled quote inside it stands for one), so a pair's names stay in their own column.
std::vector<std::string> RowValues(std::string_view line) {
  std::vector<std::string> values;
  size_t at = 0;
  const auto isBlank = [&](size_t i) { return (unsigned char)line[i] <= ' '; };
  while (true) {
    while (at < line.size() && isBlank(at)) ++at;
    if (at == line.size()) return values;
    std::string value;
    if (line[at] == '"') {
      at = ReadQuotedItem(line, at, value);
    } else {
      const size_t start = at;
      while (at < line.size() && !isBlank(at)) ++at;
      value.assign(line.substr(start, at - start));
    }
    values.push_back(std::move(value));
  }
}

// The value in a row's column; empty for a column the row does not reach or that the sheet lacks.
std::string ValueIn(const std::vector<std::string>& values, int column) {
  return column >= 0 && size_t(column) < values.size() ? values[column] : std::string();
}

// Sorted as a name list is: by the whole entry, ignoring case.
template <class List>
void SortEntries(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return LessTextAscii()(EntryTextOf(a), EntryTextOf(b));
  });
}

// A number with "." as decimal separator; 0 for a text that is none.
double NumberOrZero(std::string_view text) { return TryStrToFloat(text).value_or(0); }

// A whole number within lo..hi; 0 for any other text.
long long WholeInRange(std::string_view text, long long lo, long long hi) {
  const auto value = TryStrToInt(text);
  return value && *value >= lo && *value <= hi ? *value : 0;
}

// As the format "%5.<decimals>f" writes it, with "." as decimal separator.
std::string Width5(double value, int decimals) {
  std::string text = FloatToFixed(value, decimals);
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

bool IsBye(std::string_view score) { return SameTextAscii(score, "bye"); }

// The players of a total score table's name: two joined by " - " or, as PBN writes them, by ";".
std::vector<std::string> PlayersOfName(const std::string& name) {
  size_t at = name.find(" - ");
  size_t skip = 3;
  if (at == std::string::npos) {
    at = name.find(';');
    skip = 1;
  }
  if (at == std::string::npos) return {Trimmed(name)};
  return {Trimmed(std::string_view(name).substr(0, at)), Trimmed(std::string_view(name).substr(at + skip))};
}

// A pair's total percentage in the ranking; none when it is not listed or not a number.
std::optional<double> PercentOfPair(const TFillRecord& rec, const std::string& pair) {
  const int listed = IndexOfName(rec.IdPercents, pair);
  return listed < 0 ? std::nullopt : TryStrToFloat(ValueAt(rec.IdPercents, listed));
}

// The result fields before the fixed player's row of a traveller fills them.
void ResetResultFields(TFillRecord& rec) {
  rec.PlayerNames = {};
  for (std::string* field : {&rec.West, &rec.North, &rec.East, &rec.South, &rec.Contract, &rec.Declarer, &rec.Result,
                             &rec.Score, &rec.ScoreIMP, &rec.ScoreMP})
    *field = "?";
  rec.ScorePercentage = "?";
  rec.Play.clear();
  rec.Lead.clear();
  rec.PlayList.clear();
}

// The traveller's header: the code of each column and the headers of the kept ones.
void BuildScoreColumns(TFillRecord& rec, const std::string& header) {
  rec.ScoreColumnRows.clear();
  rec.ScoreFields = HeaderFields(header);
  rec.ColumnCodes.fill(tcEnd);
  rec.ScoreColumns.clear();
  // columns beyond the codes' room are not read
  for (size_t column = 0; column < rec.ScoreFields.size() && column < rec.ColumnCodes.size(); ++column) {
    const tCols code = ColumnCodeOf(rec.ScoreFields[column]);
    rec.ColumnCodes[column] = code;
    if (ColumnKept[code]) rec.ScoreColumns.push_back({ColumnHeaders[code], ObjWrapper{0, code}});
  }
}

// The fixed player's result from the kept values of the row, as the score grid shows them.
void TakeResultFromScoreTable(TFillRecord& rec, const std::vector<std::string>& kept) {
  std::string pairNS = "?", pairEW = "?";
  // matchpoints not given ("-", "?") make no percentage: an unknown one, never 0 or 100
  std::optional<double> mpNS;
  bool tricksKnown = false;
  for (size_t k = 0; k < kept.size(); ++k) {
    const int code = rec.KeptColumnCodes[k];
    std::string value = kept[k];
    if (code >= tcScore_NS && code <= tcMP_EW && value == "-") value.clear();
    if (code == tcContract || code == tcLead) std::erase(value, '!');
    switch (code) {
      case tcContract: rec.Contract = value; break;
      case tcDec: rec.Declarer = Trimmed(value); break;
      case tcResult: {
        const auto tricks = TryStrToInt(value);
        const bool known = tricks && *tricks >= 0 && *tricks <= 13;
        rec.ResultTricks = known ? int32_t(*tricks) : 0;
        if (known) rec.Result = IntToStr(*tricks);
        tricksKnown = known;
        break;
      }
      case tcScore_NS: rec.Score = value; break;
      case tcScore_EW: rec.Score = IsBye(value) ? value : "-" + value; break;
      case tcMP_NS:
      case tcMP_S:
        if (!IsBye(rec.Score)) {
          rec.ScoreMP = value;
          mpNS = TryStrToFloat(value);
        } else if (PercentOfPair(rec, pairNS)) {
          rec.ScorePercentage = ValueOfName(rec.IdPercents, pairNS);
        }
        break;
      case tcMP_EW:
      case tcMP_E:
        if (!IsBye(rec.Score)) {
          const std::optional<double> mpEW = TryStrToFloat(value);
          const double sum = mpNS && mpEW ? *mpNS + *mpEW : 0;
          rec.ScorePercentage = sum > 0 ? Width5(*mpNS * 100 / sum, 2) : "?";
        } else if (const auto percent = PercentOfPair(rec, pairEW)) {
          rec.ScorePercentage = Width5(100 - *percent, 2);
        }
        break;
      case tcIMP_NS:
      case tcIMP_S: rec.ScoreIMP = value; break;
      case tcLead: rec.Lead = value; break;
      case tcNames_NS: rec.SetPairNames(value, 0); break;
      case tcNames_EW: rec.SetPairNames(value, 1); break;
      case tcPlayerID_N:
      case tcPlayerID_E:
      case tcPlayerID_S:
      case tcPlayerID_W: {
        const int listed = IndexOfName(rec.PlayerIdNames, value);
        rec.PlayerNames[code - tcPlayerID_N] = listed < 0 ? value : ValueAt(rec.PlayerIdNames, listed);
        break;
      }
      case tcPairID_NS:
        rec.SetPairNames(value, 0);
        pairNS = value;
        break;
      case tcPairID_EW:
        rec.SetPairNames(value, 1);
        pairEW = value;
        break;
      default: break;
    }
  }
  rec.DeclarerSeat = StrToSeat(rec.Declarer);
  if (rec.Lead.size() == 2) rec.Play = SeatLetter(NextSeat(rec.DeclarerSeat)) + "," + Trimmed(rec.Lead);
  // the score comes from contract and result, not from the sheet; without the tricks a contract
  // has no score to give
  const ContractCode contract = ContractOfText(rec.Contract);
  const bool scored = tricksKnown || ContractLevel(contract) == 0;
  rec.ScoreValue = scored ? ContractScore(contract, rec.DeclarerSeat, rec.ResultTricks,
                                          IsVulnerable(rec.VulCode, rec.DeclarerSeat))
                          : 0;
  if (!IsBye(rec.Score)) rec.Score = scored ? IntToStr(rec.ScoreValue) : "?";
  rec.North = rec.PlayerNames[North];
  rec.East = rec.PlayerNames[East];
  rec.South = rec.PlayerNames[South];
  rec.West = rec.PlayerNames[West];
  rec.FieldsToTags();
}

bool IsNameColumn(int code) { return code == tcNames_NS || code == tcPairs || code == tcPair; }

}  // namespace

void TFillRecord::LoadPlayerNameTables() {
  FixedPlayerId.clear();
  const std::string totals = SheetText(DataValues, "TotalScoreTable");
  if (!totals.empty()) LoadTotalScoreTable(totals);
  // Without a ranking the names come from a traveller, and stay for the event's other boards.
  if (NameIds.empty())
    LoadScoreTableNames(SheetText(DataValues, "ScoreTable"));
  else
    FixedPlayerId = FixedIdInNameIds();
}

const std::string& TFillRecord::FixedIdInNameIds() {
  if (!fixedIdLookup_ || fixedIdLookup_->first != FixedPlayerName)
    fixedIdLookup_.emplace(FixedPlayerName, ValueOfName(NameIds, FixedPlayerName));
  return fixedIdLookup_->second;
}

void TFillRecord::ClearNameIds() {
  NameIds.clear();
  fixedIdLookup_.reset();
}

void TFillRecord::LoadTotalScoreTable(const std::string& text) {
  WorkList.clear();
  IdClubs.clear();
  ClearNameIds();
  // the lists describe this ranking alone, not every one read before
  IdNames.clear();
  PlayerIdNames.clear();
  IdPercents.clear();
  const std::vector<std::string> lines = SheetLines(text);
  if (lines.size() < 2) return;
  ScoreFields = HeaderFields(lines[0]);
  const auto columns = TSTColumnsOf(ScoreFields);
  const int idColumn = columns[ttPairID] >= 0 ? columns[ttPairID] : columns[ttPlayerID];
  if (idColumn < 0) {
    ShowMessage(Msg("stst_noidcolumn", "Error: TotalScoreTable does not have a column for \"PairID\" or \"PlayerID\""));
    return;
  }
  for (size_t line = 1; line < lines.size(); ++line) {
    if (lines[line].size() <= 30) continue;
    const std::vector<std::string> values = RowValues(lines[line]);
    const std::string name = ValueIn(values, columns[ttName]);
    const std::string id = ValueIn(values, idColumn);
    const auto boards = int32_t(WholeInRange(ValueIn(values, columns[ttBoards]), INT32_MIN, INT32_MAX));
    for (const std::string& player : PlayersOfName(name)) AddPlayerName(id, player, boards);
    IdPercents.push_back(id + "=" + (columns[ttTotPct] >= 0 ? ValueIn(values, columns[ttTotPct]) : "?"));
    if (columns[ttClub] >= 0) IdClubs.push_back(id + "=" + ValueIn(values, columns[ttClub]));
  }
  SortEntries(NameIds);
  SortEntries(PlayerIdNames);
}

void TFillRecord::AddPlayerName(const std::string& id, const std::string& name, int32_t number) {
  if (name.empty()) return;
  IdNames.push_back(id + "=" + name);
  NameIds.push_back({name + "=" + id, ObjWrapper{number, tcEnd}});
  fixedIdLookup_.reset();
  PlayerIdNames.push_back(id + "=" + name);
}

void TFillRecord::LoadScoreTableNames(const std::string& text) {
  const std::vector<std::string> lines = SheetLines(text);
  if (lines.empty()) return;
  ScoreFields = HeaderFields(lines[0]);
  const auto columns = TSTColumnsOf(ScoreFields);
  if (columns[ttPairIDNS] < 0 || columns[ttPairIDEW] < 0) return;
  const auto addPairName = [&](const std::vector<std::string>& values, int idColumn, int nameColumn) {
    const std::string id = ValueIn(values, idColumn);
    const std::string name = nameColumn >= 0 ? ValueIn(values, nameColumn) : "#" + id;
    if (name.empty()) return;  // a row too short to name the pair
    if (nameColumn < 0) {
      NameIds.push_back({name + "=" + id, std::nullopt});
    } else {
      // the pair's players apart, as the deal of a row they played names them
      for (const std::string& player : PairPlayers(name))
        if (!player.empty()) NameIds.push_back({player + "=" + id, std::nullopt});
    }
    fixedIdLookup_.reset();
    PlayerIdNames.push_back(id + "=" + name);
  };
  for (size_t line = 1; line < lines.size(); ++line) {
    if (lines[line].size() <= 10) continue;
    const std::vector<std::string> values = RowValues(lines[line]);
    addPairName(values, columns[ttPairIDNS], columns[ttName1] >= 0 ? columns[ttName1] : columns[ttNameNS]);
    addPairName(values, columns[ttPairIDEW], columns[ttName2] >= 0 ? columns[ttName2] : columns[ttNameEW]);
  }
}

std::array<std::string, 2> TFillRecord::PairPlayers(std::string text) const {
  // a leading pair number: "7-Ann Smith & Bob Jones"
  const size_t dash = text.find('-');
  if (dash == 1 || dash == 2) text.erase(0, dash + 1);
  text = Trimmed(text);
  std::string first, second;
  size_t at = text.find(';');
  if (at == std::string::npos) at = text.find('&');
  if (at != std::string::npos) {
    first = text.substr(0, at);
    second = text.substr(at + 1);
  } else if (const int listed = IndexOfName(IdNames, text); listed >= 0) {
    // a pair number whose two players the ranking lists one after the other
    first = ValueAt(IdNames, listed);
    if (size_t(listed) + 1 < IdNames.size()) second = ValueAt(IdNames, listed + 1);
  } else {
    at = text.find('-');
    if (at == std::string::npos) {
      second = text;
    } else {
      first = text.substr(0, at);
      second = text.substr(at + 1);
    }
  }
  return {Trimmed(first), Trimmed(second)};
}

void TFillRecord::SetPairNames(const std::string& text, int side) {
  CheckRange(side, 0, 1, "side");
  if (text.empty()) return;
  const std::array<std::string, 2> players = PairPlayers(text);
  PlayerNames[side == 0 ? THand::North : THand::East] = players[0];
  PlayerNames[side == 0 ? THand::South : THand::West] = players[1];
}

bool TFillRecord::LoadScoreTable() {
  const std::string text = SheetText(DataValues, "ScoreTable");
  if (text.empty()) return false;
  ScoreTableLoaded = true;
  const std::vector<std::string> lines = SheetLines(text);
  BuildScoreColumns(*this, lines.empty() ? std::string() : lines[0]);

  FixedPlayerScoreRow = -1;
  FixedPlayerId = FixedIdInNameIds();
  // A pair number is one of its direction, and the other direction's pair of that number is
  // another pair: where the traveller names its pairs, his row is the one that names him.
  const bool namedPairs = std::any_of(ColumnCodes.begin(), ColumnCodes.end(),
                                      [](int32_t code) { return code == tcNames_NS || code == tcNames_EW; });
  const auto namesFixedPlayer = [this](const std::string& pair) {
    const std::array<std::string, 2> players = PairPlayers(pair);
    return std::any_of(players.begin(), players.end(), [](const std::string& player) {
      return !player.empty() && SameTextAscii(player, FixedPlayerName);
    });
  };
  std::vector<std::string> fixedRow;
  for (size_t line = 1; line < lines.size(); ++line) {
    const std::vector<std::string> values = RowValues(lines[line]);
    std::vector<std::string> kept;
    bool matched = false;
    for (size_t column = 0; column < values.size() && column < ColumnCodes.size(); ++column) {
      const int code = ColumnCodes[column];
      if (code == tcEnd) continue;
      std::string value = values[column];
      // suit marks for the grid: 4!S, !SK; a contract without a level ("Pass") stays as it is
      if (code == tcContract && value.size() > 1 && value[0] >= '1' && value[0] <= '7') value.insert(1, "!");
      if (code == tcDec) value = Trimmed(value);
      if (code == tcLead) {
        value = Trimmed(value);
        if (value.size() > 1) value.insert(0, "!");
      }
      bool match = false;
      if (code == tcNames_NS || code == tcNames_EW)
        match = namesFixedPlayer(value);
      else if (code >= tcPlayerID_N && code <= tcPairID_EW && !(namedPairs && code >= tcPairID_NS))
        match = !FixedPlayerId.empty() && value == FixedPlayerId;
      if (ColumnKept[code]) {
        KeptColumnCodes[kept.size()] = code;
        kept.push_back(value);
      }
      if (match) {
        matched = true;
        FixedPlayerScoreRow = int32_t(line);
        FixedPlayerScoreCol = int32_t(kept.size()) - 1;
      }
    }
    std::string rowText;
    for (size_t k = 0; k < kept.size(); ++k) rowText += (k ? "," : "") + kept[k];
    ScoreColumnRows.push_back(rowText);
    if (matched) fixedRow = std::move(kept);
  }
  // A traveller without the fixed player leaves the deal's own result as it is.
  if (FixedPlayerScoreRow >= 0) {
    ResetResultFields(*this);
    TakeResultFromScoreTable(*this, fixedRow);
  }
  return true;
}

int TFillRecord::CollectTablePlayers(const std::string& html, std::vector<std::string>& target) {
  for (auto& row : ScoreCells) row.fill(std::string());
  const int rows = HtmlTableToGrid(html, ResultsTableReport);
  const int stored = std::min(rows, 50);
  // The names of each table pass through PlayerNames; the deal's own stay as they are.
  const tPlayerNames own = PlayerNames;
  for (int column = 0; column < 16; ++column) {
    ColumnCodes[column] = ColumnCodeOf(ScoreHeaders[column]);
    if (!IsNameColumn(ColumnCodes[column])) continue;
    for (int row = 0; row < stored; ++row) {
      PlayerNames = {};
      SetPairNames(ScoreCells[row][column], 0);
      SetPairNames(column + 1 < 16 ? ScoreCells[row][column + 1] : std::string(), 1);
      target.insert(target.end(), PlayerNames.begin(), PlayerNames.end());
    }
  }
  PlayerNames = own;
  std::fill(ColumnCodes.begin() + 16, ColumnCodes.end(), tcEnd);
  return rows;
}

void TFillRecord::LoadHTMLScores() {
  ResultsTableReport = {};
  const std::string html = SheetText(DataValues, "HTMLScores");
  if (html.empty()) return;
  ScoreTableLoaded = true;
  WorkList.clear();
  const int rows = CollectTablePlayers(html, WorkList);
  if (FixedPlayerName.empty()) return;
  const auto found = std::find_if(WorkList.begin(), WorkList.end(),
                                  [](const std::string& name) { return SameTextAscii(name, FixedPlayerName); });
  if (found == WorkList.end()) return;
  const int row = int(found - WorkList.begin()) / 4;
  if (row >= std::min(rows, 50)) return;  // found only among the names read from a column's neighbour

  for (int seat = THand::North; seat <= THand::West; ++seat) PlayerNames[seat] = WorkList[4 * row + seat];
  North = PlayerNames[THand::North];
  East = PlayerNames[THand::East];
  South = PlayerNames[THand::South];
  West = PlayerNames[THand::West];
  PlayList.clear();
  Contract.clear();
  Declarer.clear();
  ScoreMP.clear();
  ResultTricks = 0;
  for (int column = 0; column < 16; ++column) {
    const std::string& cell = ScoreCells[row][column];
    switch (ColumnCodes[column]) {
      case tcContract:
        Contract = cell;
        RecordedContract = ContractOfText(cell);
        break;
      case tcDec: Declarer = cell; break;
      case tcResult:
      case tcMade: {
        // up to 0 or signed a result against the contract ("-1", "0", "+1"), else the tricks above six
        const auto t = int32_t(WholeInRange(cell, -13, 13));
        const bool againstContract = t < 1 || TrimControls(cell).starts_with('+');
        ResultTricks = againstContract ? t + ContractLevel(ContractOfText(Contract)) + 6 : t + 6;
        Result = IntToStr(ResultTricks);
        break;
      }
      case tcMP_NS: ScoreMP = cell; break;
      case tcScores:
      case tcScore:
        Score = cell;
        // North-South and East-West scores under one header: the pair of columns is one score
        if (column + 1 < 16 && ScoreHeaders[column + 1] == ScoreHeaders[column]) {
          if (Score.empty()) Score = IntToStr(-WholeInRange(ScoreCells[row][column + 1], -INT32_MAX, INT32_MAX));
          ++column;
        }
        break;
      default: break;
    }
  }
  if (IsImpossibleResultValue(tpScore, Score)) Score = "?";  // no score at all, rather than a wrong one
  // A results table of one row has no other table to compare with: an average.
  ScorePercentage = Width5(rows > 1 ? NumberOrZero(ScoreMP) * 100 / (rows - 1) : 50, 4);
  ScoreValue = SideScoreInt(Score);
  FieldsToTags();
}
