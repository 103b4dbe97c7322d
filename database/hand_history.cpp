#include "database/hand_history.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/calls.h"
#include "core/dates.h"
#include "core/file_names.h"
#include "core/html_references.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/progress.h"
#include "core/program_values.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/lin_record.h"

namespace fs = std::filesystem;

namespace {

// One line of the page read as a table cell.
struct THistoryCell {
  std::string Class;  // the class attribute's value; empty without one
  std::string Text;   // up to "</td>"; empty without it
};

THistoryCell ReadTableCell(const std::string& line) {
  THistoryCell cell;
  size_t from = 0;
  const size_t opener = line.find("class=\"");
  if (opener != std::string::npos) {
    const size_t start = opener + 7;
    const size_t close = line.find('"', start);
    cell.Class = line.substr(start, close - start);
    from = close == std::string::npos ? line.size() : close;
  }
  const size_t text = line.find('>', from);
  if (text == std::string::npos) return cell;
  const size_t end = line.find("</td>", text + 1);
  if (end != std::string::npos) cell.Text = line.substr(text + 1, end - text - 1);
  return cell;
}

// The text between the first ">" and the next "<".
std::string TextAfterTag(const std::string& text) {
  const size_t start = text.find('>');
  if (start == std::string::npos) return "";
  const size_t end = text.find('<', start + 1);
  return text.substr(start + 1, end - start - 1);
}

// The page names its hands' days "yyyy-mm-dd"; the database keeps "yyyy.mm.dd".
std::string HeadingDate(const std::string& heading) {
  try {
    const std::string date = NormalizeDate(heading);
    return date.empty() ? heading : date;
  } catch (const DateConversionError&) {
    return heading;  // a day that cannot exist stays as the page wrote it
  }
}

// The contract and result with the page's coloured suit symbols as letters: "4SE-1", "3NS=";
// "P" for a hand passed out.
std::string ResultCellText(const std::string& text) {
  if (text.size() <= 2 || text[0] == 'P') return "P";
  if (text[1] == 'N') return text;
  struct TSuitMark {
    const char* colour;
    const char* symbol;
    const char* entity;
    const char* letter;
  };
  static const TSuitMark marks[] = {{"black", "\xE2\x99\xA0", "&spades;", "S"},
                                    {"red", "\xE2\x99\xA5", "&hearts;", "H"},
                                    {"red", "\xE2\x99\xA6", "&diams;", "D"},
                                    {"black", "\xE2\x99\xA3", "&clubs;", "C"}};
  std::string result = ReplaceAll(text, "<span style=\"color:", "");
  for (const TSuitMark& mark : marks) {
    const std::string colour = std::string(mark.colour) + "\">";
    result = ReplaceAll(ReplaceAll(result, colour + mark.symbol, mark.letter), colour + mark.entity, mark.letter);
  }
  return ReplaceAll(result, "</span>", "");
}

// The user's name as the name of a file in a given folder: no folders, no way out of the folder,
// no control characters.
std::string HistoryFileName(const std::string& name) {
  const std::string safe = SafeFileName(name);
  return safe.empty() ? "BBO hands" : safe;
}

// In InitDir under the user's name while no file has it, else where the user chooses; empty when
// the user closes the dialog without a choice.
std::string ChooseTarget(const std::string& userName, TFileDialog& dialog) {
  const std::string name = HistoryFileName(userName) + ".sql";
  const bool inInitDir = DirectoryExists(InitDir);
  if (inInitDir) {
    const std::string path = InitDir + (InitDir.back() == PathDelim ? "" : std::string(1, PathDelim)) + name;
    // the name comes from the page: a file of that name is replaced only after asking
    if (!FileExists(path)) return path;
  }
  dialog.FileName = name;
  dialog.InitialDir = inInitDir ? InitDir : DownloadsFolder();
  dialog.DefaultExt = ".sql";
  dialog.Filter = "Bridge Files (*.sql)|*.sql";
  return ChooseDatabaseToWrite(dialog);
}

// The table of one page read into the open bridge file, cell by cell.
class THandHistory {
 public:
  THandHistory(TBridgeINI& file, const std::string& userName, TImportReport& report)
      : file_(file), report_(report), user_(UpperAscii(userName)) {}
  // From the line after the table's heading to the end of the table or of the page.
  void Read(const std::vector<std::string>& lines, size_t first);

 private:
  void Store(const std::string& key, const std::string& value) { file_.SetTag(id_, key, value, file_.DealRec); }
  void HandCell(const THistoryCell& cell);
  void NewHand();
  void TourneyNameCell(const std::string& text);
  void ResultCell(const std::string& text);
  void WriteHistoryScore(const std::string& text);
  void TravellerCell(const std::string& text);

  TBridgeINI& file_;
  TImportReport& report_;
  const std::string user_;  // upper-cased
  int hands_ = 0;
  std::string id_;
  bool userEastWest_ = false;
  std::string date_;
  std::string kind_;         // "m" for the main club's hands, else the tournament's name
  std::string pendingLink_;  // the tournament's page, stored with the next traveller
  size_t badEscapes_ = 0;    // of the hands' records, named in one message for the page
};

void THandHistory::Read(const std::vector<std::string>& lines, size_t first) {
  for (size_t line = first; line < lines.size(); ++line) {
    file_.TickReading(lines[line].size() + 1);
    const THistoryCell cell = ReadTableCell(lines[line]);
    if (cell.Class == "even" || cell.Class == "odd") break;  // the rows of totals after the hands
    if (cell.Class.empty() && lines[line].find("colspan=\"11\"") != std::string::npos) {
      date_ = HeadingDate(TextAfterTag(lines[line]));
    } else if (cell.Class == "mbc") {
      kind_ = "m";
    } else if (cell.Class == "tourneyName") {
      TourneyNameCell(cell.Text);
    } else if (cell.Class == "handnum") {
      NewHand();
    } else if (hands_ == 0) {
      // cells before the first hand number belong to no hand
    } else if (cell.Class == "score" || cell.Class == "negscore") {
      // The page's own points are not stored: the score is the contract's once the record's
      // vulnerability is read. The IMP or percentage cell follows at once.
      file_.DealRec.ScoreValue = -2;
      if (line + 1 < lines.size()) WriteHistoryScore(ReadTableCell(lines[++line]).Text);
    } else {
      HandCell(cell);
    }
  }
  file_.FlushGameRow(id_, file_.DealRec, false);
  report_.Note(UrlDecodeErrorsText(badEscapes_));
}

void THandHistory::HandCell(const THistoryCell& cell) {
  if (cell.Class.empty()) {
    if (cell.Text.find(':') != std::string::npos) Store("Time", cell.Text);
  } else if (cell.Class == "north") {
    Store("North", cell.Text);
  } else if (cell.Class == "south") {
    Store("South", cell.Text);
  } else if (cell.Class == "east" || cell.Class == "west") {
    Store(cell.Class == "east" ? "East" : "West", cell.Text);
    if (!user_.empty() && UpperAscii(cell.Text) == user_) userEastWest_ = true;
  } else if (cell.Class == "result") {
    ResultCell(cell.Text);
  } else if (cell.Class == "movie") {
    badEscapes_ += ParseLinRecord(id_, cell.Text, report_);
  } else if (cell.Class == "traveller") {
    TravellerCell(cell.Text);
  }
}

void THandHistory::NewHand() {
  id_ = IntToStr(++hands_);
  file_.DealRec.PlayList.clear();
  userEastWest_ = false;
  Store("Event", kind_ == "t" ? "BBO Tourney" : kind_.size() >= 2 ? kind_ : "BBO Hands");
  Store("Site", "On line");
  Store("Date", date_);
  Store("Room", "Open");
}

void THandHistory::TourneyNameCell(const std::string& text) {
  size_t link = text.find("http:");
  if (link == std::string::npos) link = text.find("https:");
  if (link == std::string::npos) link = 0;
  const size_t quote = text.find('"', link);
  pendingLink_ = "|" + text.substr(link, quote - link);
  const size_t site = pendingLink_.find(".com");
  if (site != std::string::npos) pendingLink_.erase(0, site + 4);
  // Two tournaments of one name in a row stay two events.
  std::string name = TextAfterTag(text);
  if (name == kind_) name += " *";
  kind_ = name;
}

void THandHistory::ResultCell(const std::string& text) {
  TFillRecord& rec = file_.DealRec;
  const std::string result = UpperAscii(ResultCellText(text));
  std::string contract = "Pass";
  if (result.size() < 4) {
    Store("Declarer", "?");
    rec.Result = "0";
  } else {
    const size_t length = result.find("XX") != std::string::npos  ? 4
                          : result.find('X') != std::string::npos ? 3
                                                                  : 2;
    contract = result.substr(0, length);
    rec.DeclarerSeat = StrToSeat(result.substr(length, 1));
    Store("Declarer", SeatLetter(rec.DeclarerSeat));
    rec.PlayList.clear();
    const size_t plus = result.find('+', 1), minus = result.find('-', 1);
    const size_t by = plus != std::string::npos ? plus : minus;
    // "4SN-12": a count no hand can take is a result not known.
    const std::optional<int> tricks = TricksMade(ContractLevel(StrToBid(contract)) + 6,
                                                 by == std::string::npos ? 0 : StrToIntDef(result.substr(by + 1), 0),
                                                 by == plus);
    rec.Result = tricks ? IntToStr(*tricks) : "?";
    if (!tricks) file_.ReportImpossibleValue(id_, "Result", result);
  }
  Store("Result", rec.Result);
  rec.ContractCode = StrToBid(contract);
  Store("Contract", contract);
}

// The IMPs or the matchpoint percentage of the user's side, stored for North-South.
void THandHistory::WriteHistoryScore(const std::string& text) {
  const size_t percent = text.find('%');
  const double value = TryStrToFloat(TrimControls(std::string_view(text).substr(0, percent))).value_or(0);
  if (percent == std::string::npos) {
    Store("Scoring", "IMP");
    Store("ScoreIMP", FormatScore(value, userEastWest_));
  } else {
    Store("Scoring", "MP");
    Store("ScorePercentage", FloatToDecimals(userEastWest_ ? 100 - value : value, 2));
  }
}

void THandHistory::TravellerCell(const std::string& text) {
  const size_t at = text.find("traveller=");
  if (at == std::string::npos) return;
  const size_t start = at + 10, quote = text.find('"', start);
  Store("Link", DecodeHtmlEntities(text.substr(start, quote - start), true));
  if (pendingLink_.empty()) return;
  Store("TeamLink", pendingLink_);
  pendingLink_.clear();
}

bool ReadHandHistory(std::vector<std::string> lines, const std::string& targetFile, TFileDialog& saveDialog,
                     TImportReport& report) {
  for (std::string& line : lines) std::erase(line, '\t');
  const auto heading =
      std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("Hands played by") != std::string::npos; });
  if (heading == lines.end()) return false;
  const size_t user = heading->find("username");
  if (user == std::string::npos) return false;
  // The name follows "username" and the two characters that close its attribute.
  const size_t start = std::min(user + 10, heading->size());
  const std::string userName = heading->substr(start, heading->find('<', start) - start);

  const std::string target = targetFile.empty() ? ChooseTarget(userName, saveDialog) : DatabaseNameOf(targetFile);
  if (target.empty()) return false;
  // Built beside the target, whose name it takes once whole: a file it replaces stays as it was
  // until then, and a failed import leaves no database that could pass for a finished one.
  TScratchFile building(target);
  BridgeFile = std::make_unique<TBridgeINI>(building);
  if (!BridgeFile->IsOpen()) {
    report.Take(BridgeFile->Report);
    BridgeFile.reset();
    return false;
  }
  try {
    const TReadingInto reading(*BridgeFile, report);
    THandHistory(*BridgeFile, userName, report).Read(lines, size_t(heading - lines.begin()) + 1);
    BridgeFile->Connection.Commit();
  } catch (...) {
    BridgeFile.reset();  // closed before its scratch file goes
    throw;
  }
  return OpenBuiltDatabase(building, report);
}

bool IsDownloadedHistory(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.size() >= 7 && name.starts_with("BBO") && name.ends_with(".ddb");
}

// The browser names each download anew, so the older ones would pile up. Only regular files of the
// folder itself go: its subfolders are the user's, and links are neither followed nor removed.
void DeleteOtherDownloads(const std::string& folder, const std::string& sourceFile) {
  if (!DirectoryExists(folder)) return;
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code unreadable;
    if (IsDownloadedHistory(entry->path()) && entry->symlink_status(unreadable).type() == fs::file_type::regular)
      found.push_back(entry->path());
  }
  for (const fs::path& file : found) {
    std::error_code ignored;
    if (SameFile(file.string(), sourceFile)) continue;
    fs::remove(file, ignored);  // a file that cannot go stays; the others still do
  }
}

}  // namespace

bool ImportHandHistory(const std::string& sourceFile, const std::string& targetFile, TFileDialog& saveDialog,
                       TImportReport& report) {
  BridgeFile.reset();
  report.Source = sourceFile;
  bool made = false;
  try {
    made = ReadHandHistory(LoadTextAsUtf8(sourceFile), targetFile, saveDialog, report);
  } catch (const ReadStopped& e) {
    report.Note(e.what());  // the player's Esc: nothing went wrong
  } catch (const std::exception& e) {
    report.Note(Msg("sb_downloaderror", "An error occurred during download.") + "\n\n" + ErrorWords(e));
  }
  // Only once imported: after a failure the older downloads may be all the user has.
  if (made) DeleteOtherDownloads(Options.DownloadFolder, sourceFile);
  return made;
}
