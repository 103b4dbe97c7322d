// The PBN writer: the deals of the browsing list, in its order, as a PBN file that the PBN reader
// reads back. Tags that every exported deal shares are written once, with "##", in the first deal.
#include <algorithm>
#include <optional>

#include "core/calls.h"
#include "core/cards.h"
#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/pbn_text.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/result_range.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/bridge_file_queries.h"

namespace {

// The Game columns that can be common to all exported deals; only these names enter the query.
const std::vector<std::string> CommonColumns = {"Event", "Site",  "Date",  "Board",  "West",
                                                "North", "East",  "South", "Scoring"};

// The value a column is written with: one the program assumed is written as not known. The column's
// name comes from the list above, never from a file.
std::string WrittenColumn(const std::string& column) {
  return "(CASE WHEN EXISTS (SELECT 1 FROM Data WHERE Data.ID = Game.ID AND Data.Key = '" + AssumedValueKey(column) +
         "' AND Data.Value = Game." + column + ") THEN '?' ELSE " + column + " END)";
}

const std::vector<std::string> ScoreNames = {"Score", "OptimumScore", "ScoreIMP", "ScoreMP", "ScorePercentage"};

void SortIgnoringCase(std::vector<std::string>& list) { std::stable_sort(list.begin(), list.end(), LessTextAscii()); }

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The stored double-dummy table: 20 trick counts "0".."9", "A".."D".
bool IsTrickTable(const std::string& value) {
  return value.size() == 20 && std::all_of(value.begin(), value.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D');
         });
}

// A note line as the window lists it ("03:text") with its index as its reference in the auction
// gives it ("=3="): "3:text".
std::string NoteTagValue(const std::string& line) {
  const size_t colon = line.find(':');
  size_t zeros = 0;
  while (colon != std::string::npos && zeros + 1 < colon && line[zeros] == '0') ++zeros;
  return line.substr(zeros);
}

// "AP", and "*" or "+" for an auction that stops there, end it as the passes do.
bool AuctionHasEnd(const std::vector<std::string>& items) {
  const std::string& last = items.back();
  return last == "AP" || last == "*" || last == "+" || AuctionIsComplete(items);
}

class TPbnWriter {
 public:
  TPbnWriter(TBridgeINI& file, bool withComments) : file_(file), withComments_(withComments) {}
  void Run(const std::string& fileName, ProgressSink& progress);

 private:
  void CollectCommonTags();
  void WritePBNBoard(const std::string& id);
  bool IsLeftOut(const std::string& name, const std::string& value) const;
  std::string ExportForm(int key, std::string value) const;
  void WritePBNTag(int key, const std::string& name, std::string value);
  void WritePBNAuction(const std::string& auction);
  static std::string FormatCallText(const std::string& item);
  void WritePBNPlay(const std::string& play);
  void WritePBNTable(const std::string& name, const std::string& value);
  void AddDDVerdicts(const std::string& id);
  void WriteStoredComment(const std::string& name);

  void WriteLine(std::string_view text);
  void WriteTagLine(const std::string& name, const std::string& value);
  void FlushLine();

  TBridgeINI& file_;
  const bool withComments_;
  std::optional<TTextFileWriter> out_;
  std::string line_;  // the line being assembled
  int column_ = 0;    // calls or cards on it
  bool firstDeal_ = true;
  std::vector<std::string> commonTags_;  // name=value, sorted
  int dealCounter_ = 0;
  bool hasPlayerTable_ = false;
};

void TPbnWriter::Run(const std::string& fileName, ProgressSink& progress) {
  StopExport = false;
  out_.emplace(fileName);
  WriteLine("% PBN 2.1");
  WriteLine("% EXPORT");
  WriteLine("% Vortanix " + ProgramVersion + " \"" + FixedPlayerName + "\"");
  firstDeal_ = true;
  hasPlayerTable_ = file_.TableExists("Player");

  file_.DealList.First();
  CollectCommonTags();
  THeldSelect deals(file_.Connection, file_.DealList.SQL);
  const int idColumn = deals.ColumnOf("ID");
  std::string id;

  ProgressSink& gauge = ImportProgress();
  gauge.SetCaption(ReplaceAll(Msg("sb_writingsql", "Writing SQL file"), "SQL", "PBN"));
  gauge.Show();
  try {
    for (bool row = deals.First(); row; row = deals.Next()) {
      ++dealCounter_;
      deals.ReadInto(idColumn, id);
      progress.SetPosition(dealCounter_);
      gauge.ProcessEvents();
      if (StopExport) break;  // the file keeps the deals written so far
      WritePBNBoard(id);
      firstDeal_ = false;
    }
  } catch (...) {
    gauge.Hide();
    throw;
  }
  gauge.Hide();
  out_->Close();
}

// The deal on the list's current row is the sample: a value is common when every deal of the list
// has it. The list's own statement names the deals, so a filter or a single deal is honoured.
void TPbnWriter::CollectCommonTags() {
  commonTags_.clear();
  if (file_.DealList.Eof()) return;
  const std::string sampleId = file_.DealList.Field("ID");
  const std::string listIds = "SELECT ID FROM (" + file_.DealList.SQL + ")";
  TDBSession& db = file_.Connection;

  std::string columns;
  for (const std::string& column : CommonColumns)
    columns += (columns.empty() ? "" : ", ") + WrittenColumn(column) + " AS " + column;
  const TRowSet sample = db.Select("SELECT " + columns + " FROM Game WHERE ID = ?", {DealId(sampleId)});
  if (sample.Eof()) return;
  for (const std::string& column : CommonColumns) {
    const std::string& value = sample.Field(column);
    // The column compares without regard to case.
    const bool differs = db.Select("SELECT 1 FROM Game WHERE ID IN (" + listIds + ") AND " + WrittenColumn(column) +
                                       " IS NOT ? COLLATE NOCASE LIMIT 1",
                                   {value})
                             .Count() > 0;
    if (!differs) commonTags_.push_back(column + "=" + value);
  }

  std::vector<std::string>& values = file_.DealRec.DataValues;
  file_.ReadDataValues(sampleId, values);
  for (const std::string& entry : values) {
    const std::string key = NameOf(entry);
    if (key.starts_with('_')) continue;  // comments belong to their own deal
    // The key compares exactly, the value without regard to case.
    const bool missing = db.Select("SELECT 1 FROM Game WHERE ID IN (" + listIds +
                                       ") AND NOT EXISTS (SELECT 1 FROM Data WHERE Data.ID = Game.ID AND Data.Key = ? "
                                       "AND Data.Value = ?) LIMIT 1",
                                   {key, EntryValue(entry)})
                             .Count() > 0;
    if (!missing) commonTags_.push_back(entry);
  }
  SortIgnoringCase(commonTags_);
}

void TPbnWriter::WritePBNBoard(const std::string& id) {
  TFillRecord& rec = file_.DealRec;
  file_.LoadDeal(id, rec, false);  // also reads the deal's Data values into DataValues
  file_.LoadPlayNotes();
  WriteStoredComment("Header");
  for (int key = tpEvent; key <= tpResult; ++key) {
    std::string value(TrimControls(rec.Tags[key]));
    if (key == tpDeclarer) rec.DeclarerSeat = StrToSeat(value);
    value = ExportForm(key, std::move(value));
    WritePBNTag(key, PBNKeyNames[key], value);
  }

  std::vector<std::string>& entries = rec.DataValues;
  if (file_.ExportDDVerdicts) AddDDVerdicts(id);
  for (int key = tpRoom; key <= tpDDLead; ++key)
    if (rec.Tags[key] != "?") entries.push_back(PBNKeyNames[key] + "=" + rec.Tags[key]);
  SortIgnoringCase(entries);
  // The tags of the deal come before its auction and play, its tables after them.
  std::vector<std::pair<std::string, std::string>> tables;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string name = NameOf(entries[i]);
    std::string value = EntryValue(entries[i]);
    if ((i > 0 && NameOf(entries[i - 1]) == name) || IsLeftOut(name, value)) continue;
    const int kind = DataKeyKind(name);
    if (kind >= 5 && kind <= 10) {
      tables.emplace_back(name, std::move(value));
      continue;
    }
    if (name == "OptimumResult") value = OptimumResultToPbn(value);
    // Every score goes out with its side: without one a reader takes it for the declarer's. A
    // percentage or matchpoint score stored negative is East-West's.
    if (IndexOfText(name, ScoreNames, int(ScoreNames.size()) - 1) >= 0 &&
        (value.size() < 3 || !(value.starts_with("NS") || value.starts_with("EW"))))
      value = (name == "ScorePercentage" || name == "ScoreMP") && value.starts_with('-') ? "EW " + value.substr(1)
                                                                                         : "NS " + value;
    WritePBNTag(tpData, name, value);
  }
  WritePBNAuction(rec.Auction);
  // Play notes of older versions were written in parentheses.
  std::string play = rec.Play;
  if (play.size() >= 11) play = ReplaceAll(ReplaceAll(std::move(play), ")", "="), "(", "=");
  WritePBNPlay(play);
  for (const auto& [name, value] : tables) WritePBNTable(name, value);
  WriteLine("");
}

// The stored value of a tag from Event to Result in the form other programs read: the deal from
// its dealer with the ranks from the ace down, the contract, the vulnerability's and the scoring's own
// words, the declarer's tricks.
std::string TPbnWriter::ExportForm(int key, std::string value) const {
  const TFillRecord& rec = file_.DealRec;
  // the seat of a tag that names one by its letter alone
  const auto seatOf = [&rec](int tag) -> std::optional<THand> {
    const std::string_view letter = TrimControls(rec.Tags[tag]);
    const size_t seat = letter.size() == 1 ? std::string_view("NESW").find(letter[0]) : std::string_view::npos;
    return seat == std::string_view::npos ? std::nullopt : std::optional<THand>(THand(seat));
  };
  // a deal passed out has neither declarer nor result
  if ((key == tpDeclarer || key == tpResult) && ContractOfText(TrimControls(rec.Tags[tpContract])) == PassCode)
    return "";
  // a value the file did not give is not known to other programs
  const int assumed = IndexOfName(rec.DataValues, AssumedValueKey(PBNKeyNames[key]));
  if (assumed >= 0 && SameTextAscii(EntryValue(rec.DataValues[size_t(assumed)]), value)) return "?";
  switch (key) {
    case tpDeal: {
      const std::optional<THand> dealer = seatOf(tpDealer);
      return dealer ? DealFromSeat(value, *dealer) : value;
    }
    case tpVulnerable:
      if (SameTextAscii(value, "Both")) return "All";
      if (SameTextAscii(value, "Love")) return "None";
      return value;
    case tpContract: {
      // "3N" and "4sx" as "3NT" and "4SX"; a denomination alone, an end position's trumps, stays
      const ContractCode code = ContractOfText(value);
      return code == NoBidCode || code == EmptyCallCode ? value : ContractTagText(code);
    }
    case tpScoring:
      return value == "M-P" ? "MP" : value;  // as the custom dealer once wrote it
    case tpResult: {
      const std::optional<THand> declarer = seatOf(tpDeclarer);
      if (!declarer || TrickCountOf(value)) return value;
      const std::optional<int> tricks = DeclarerTricksOf(value, *declarer);
      return tricks ? (value.starts_with('^') ? "^" : "") + IntToStr(*tricks) : value;
    }
    default:
      return value;
  }
}

bool TPbnWriter::IsLeftOut(const std::string& name, const std::string& value) const {
  // Comments ("_" + tag) follow their own tags; a comment of a table is no table itself.
  if (name.starts_with('_')) return true;
  if (name == "NotDDPlay" || name.starts_with("Vortanix_") || name == "FixedPlayer") return true;
  // Other programs get the standard's tags and the file's own, not the values this program keeps for
  // itself: the twin table, the lead's and bidding's verdicts, the par contract in its own words and
  // the auction's annotations gathered.
  static const std::vector<std::string> ownTags = {"Inc",    "Lead",      "OptimumResult", "DDBidding",
                                                   "DDPlay", "NAGs"};
  if (file_.AltPBNExport && IndexOfText(name, ownTags, int(ownTags.size()) - 1) >= 0) return true;
  if (file_.AltPBNExport && (name == "Score" || name == "ScorePercentage")) return true;
  if (value.empty() || value == "?") return true;
  // Notes are written with the auction and the play they belong to.
  return (name.size() > 4 && name.starts_with("Note")) || (name.size() > 8 && name.starts_with("PlayNote"));
}

void TPbnWriter::WritePBNTag(int key, const std::string& name, std::string value) {
  if (name.starts_with('_')) return;
  if (value.empty() && key >= tpEvent && key <= tpScoring) value = "?";
  const int common = IndexOfName(commonTags_, name);
  if (common >= 0 && !EntryValue(commonTags_[common]).empty()) {
    if (!firstDeal_) return;  // the reader gives the first deal's value to every later deal
    value = "##" + value;
  }
  WriteTagLine(name, value);
  WriteStoredComment(name);
}

void TPbnWriter::WritePBNAuction(const std::string& auction) {
  std::vector<std::string> items = SplitCommaText(auction);
  if (items.size() <= 1) return;  // the dealer alone: no auction, and no notes of it
  while (!AuctionHasEnd(items)) items.push_back("Pass");
  line_ = "[Auction \"" + items[0] + "\"]";
  column_ = 4;
  for (size_t i = 1; i < items.size(); ++i) {
    const std::string& item = items[i];
    // A note reference or annotation written apart stays on the line of its call.
    const bool annotation = IsAuctionAnnotation(item);
    if (column_ == 4 && !annotation) FlushLine();
    line_ += FormatCallText(item);
    if (item.empty() || !annotation) ++column_;
  }
  if (!line_.empty()) FlushLine();
  WriteStoredComment("Auction");
  file_.LoadNotes();
  std::vector<std::string>& notes = file_.Lines;
  SortIgnoringCase(notes);
  for (const std::string& note : notes) WriteTagLine("Note", NoteTagValue(note));
}

// "2H=1=$6" gives "2H =1= $6": the call, its note reference, its annotations, padded to a column.
std::string TPbnWriter::FormatCallText(const std::string& item) {
  if (item.empty()) return item;
  size_t length = 2;
  if (item.size() == 1)
    length = 1;
  else if (item.size() >= 3 && item.compare(1, 2, "NT") == 0)
    length = 3;
  else if (item[0] == 'X' && item[1] != 'X')
    length = 1;
  else if (item.starts_with("Pass"))
    length = 4;
  else if (item[0] == '=')
    length = item.size();
  length = std::min(length, item.size());
  std::string text = item.substr(0, length);
  std::string rest = item.substr(length);
  // an insufficient bid is written with its mark before it
  if (rest.starts_with("^I")) {
    text = "^I " + text;
    rest.erase(0, 2);
  }
  const size_t open = rest.find('=');
  if (open != std::string::npos) {
    const size_t close = rest.find('=', open + 1);
    const size_t end = close == std::string::npos ? rest.size() : close + 1;
    text += " " + rest.substr(open, end - open);
    rest.erase(open, end - open);
  }
  // Each annotation from its "$" to the next, read on from there: a call of many must not cost the
  // square of their number.
  for (size_t at = 0; at < rest.size();) {
    const size_t next = std::min(rest.find('$', at + 1), rest.size());
    text.append(" ").append(rest, at, next - at);
    at = next;
  }
  if (text.size() < 7) text.resize(7, ' ');
  return text + " ";
}

void TPbnWriter::WritePBNPlay(const std::string& play) {
  const std::vector<std::string> items = SplitCommaText(play);
  const std::vector<std::string>& notes = file_.PlayNotes;
  if (items.size() >= 2 && !items[1].empty()) {
    line_ = "[Play \"" + items[0] + "\"]";
    FlushLine();
    for (size_t i = 1; i < items.size(); ++i) {
      const std::string& item = items[i];
      if (column_ == 4) FlushLine();
      // the opening leader's card at the line's start, the others after a blank; a revoke's or a lead
      // out of turn's mark before its card
      if (column_ > 0) line_ += ' ';
      const bool marked = item.size() >= 4 && item[2] == '^';
      line_ += marked ? item.substr(2, 2) + " " + item.substr(0, 2) + item.substr(4) : item;
      // The note of the card, whatever annotations follow it.
      const int note = item.size() >= 2 && StrToCard(item.substr(0, 2)) ? IndexOfName(notes, item.substr(0, 2)) : -1;
      if (note >= 0) line_ += " =" + IntToStr(note + 1) + "=";
      ++column_;
    }
    if (!line_.empty()) FlushLine();
    // the play ends after its 52nd card, or with "*"; a card not known ("-") is one of them
    if (items.back() != "*" && items.size() - 1 < 52) WriteLine("*");
  }
  WriteStoredComment("Play");
  for (size_t i = 0; i < notes.size(); ++i)
    WriteTagLine("Note", IntToStr((long long)i + 1) + ":" + StripNoteNumber(EntryValue(notes[i])));
}

void TPbnWriter::WritePBNTable(const std::string& name, const std::string& value) {
  if (name == "OptimumResultTable" && IsTrickTable(value)) {
    WriteLine("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]");
    size_t at = 0;
    for (int seat = North; seat <= West; ++seat) {
      for (tTrump strain = club; strain <= NT; ++strain) {
        const char c = value[at++];
        const int tricks = c <= '9' ? c - '0' : c - 'A' + 10;
        const std::string strainText = strain == NT && file_.AltPBNExport ? "N" : StrainShortNames[strain];
        WriteLine(SeatLetter(seat) + " " + PadLeft(strainText, 2) + PadLeft(IntToStr(tricks), 3));
      }
    }
  } else {
    // Any other table, and a double-dummy table stored as lines: the header, then its lines.
    std::vector<std::string> rows;
    const size_t firstBreak = value.find('\r');
    if (firstBreak != std::string::npos && firstBreak > 0) {
      for (size_t start = 0; start <= value.size();) {
        const size_t cr = std::min(value.find('\r', start), value.size());
        std::string row = value.substr(start, cr - start);
        if (row.starts_with('\n')) row.erase(0, 1);
        rows.push_back(std::move(row));
        start = cr + 1;
      }
    } else {
      rows = SplitCommaText(value);
    }
    // the header's backslashes give the widths of its columns: no escapes
    WriteLine("[" + name + " \"" + (rows.empty() ? std::string() : rows[0]) + "\"]");
    for (size_t i = 1; i < rows.size(); ++i)
      if (!rows[i].empty()) WriteLine(rows[i]);
  }
  WriteStoredComment(name);
}

void TPbnWriter::AddDDVerdicts(const std::string& id) {
  std::vector<std::string>& entries = file_.DealRec.DataValues;
  std::erase_if(entries, [](const std::string& entry) {
    const std::string name = NameOf(entry);
    return SameTextAscii(name, "DDBidding") || SameTextAscii(name, "DDPlay");
  });
  if (!hasPlayerTable_) return;
  const TRowSet row = file_.Connection.Select("SELECT DDBidding, DDPlay FROM Player WHERE IDNo = ?", {DealId(id)});
  if (row.Eof()) return;
  entries.push_back("DDBidding=" + row.Field("DDBidding"));
  entries.push_back("DDPlay=" + row.Field("DDPlay"));
}

void TPbnWriter::WriteStoredComment(const std::string& name) {
  if (!withComments_) return;
  // The deal's Data values are in the record since it was loaded.
  const std::vector<std::string>& values = file_.DealRec.DataValues;
  const int stored = IndexOfName(values, "_" + name);
  const std::string text = stored < 0 ? std::string() : EntryValue(values[stored]);
  std::vector<std::string> lines;
  size_t afterLastBreak = 0;
  if (text.find("\r\n") == std::string::npos) {
    lines = SplitCommaText(text);
  } else {
    for (size_t at; (at = text.find("\r\n", afterLastBreak)) != std::string::npos; afterLastBreak = at + 2)
      lines.push_back(text.substr(afterLastBreak, at - afterLastBreak));
  }
  if (lines.empty()) return;
  // A "%" or ";" comment stored unquoted, as older versions did, reads as two items: it is
  // written as the one line it was.
  if (afterLastBreak == 0 && lines.size() == 2 && (lines[0] == "%" || lines[0] == ";") && CommaText(lines) != text) {
    WriteLine(text);
    return;
  }
  // A comment that begins with "/" is written with its last line first.
  if (lines[0].starts_with('/') && lines.size() > 1) {
    WriteLine(lines.back() + " " + lines[0]);
    lines.pop_back();
    lines.erase(lines.begin());
  }
  // The header of a file this program exported once is not repeated under the new one.
  if (file_.DealRec.ID == "1" && name == "Header" && lines.size() > 3) {
    for (const char* header : {"% PBN", "% EXPORT", "% Vortanix"})
      if (lines[0].find(header) != std::string::npos) lines.erase(lines.begin());
  }
  // Lines other than "%" lines go inside braces. The comment is open, as the reader sees it,
  // from a "{" up to the next "}".
  bool open = false;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!open && line[0] != '%') {
      if (line[0] != '{') WriteLine("{");
      open = true;
    }
    WriteLine(line);
    if (line.find('}') != std::string::npos) open = false;
  }
  // An unclosed comment would swallow the deals after it.
  if (open) WriteLine("}");
}

void TPbnWriter::WriteLine(std::string_view text) {
  out_->WriteLine(text);
}

void TPbnWriter::WriteTagLine(const std::string& name, const std::string& value) {
  WriteLine("[" + name + " \"" + PbnStringText(value) + "\"]");
}

void TPbnWriter::FlushLine() {
  WriteLine(line_);
  line_.clear();
  column_ = 0;
}

}  // namespace

void TBridgeINI::WritePBNFile(const std::string& fileName, ProgressSink& progress, bool withComments) {
  TPbnWriter(*this, withComments).Run(fileName, progress);
}
