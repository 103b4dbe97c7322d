#include "database/pbn_reader.h"

#include <algorithm>
#include <cmath>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/pbn_text.h"
#include "core/progress.h"
#include "core/result_range.h"
#include "core/text_utils.h"

using namespace std::literals;

namespace {

// A report quotes at most this much of its line, so that a huge line cannot flood a message box.
constexpr size_t MaxQuotedLine = 200;

bool IsEmptyLine(std::string_view line) { return line.empty() || line == " "; }

// Leading bytes 0..32, and 128..191, which can only be stray continuation bytes at a line's start.
void StripLeadingBlanks(std::string_view& line) {
  size_t n = 0;
  while (n < line.size() &&
         ((unsigned char)line[n] <= 32 || ((unsigned char)line[n] >= 128 && (unsigned char)line[n] <= 191)))
    ++n;
  line.remove_prefix(n);
}

bool HoldsNear(std::string_view line, std::string_view part) {
  const size_t at = line.find(part);
  return at != std::string_view::npos && at <= 2;
}

std::string QuotedLine(std::string_view line) {
  if (line.size() <= MaxQuotedLine) return std::string(line);
  size_t cut = MaxQuotedLine;
  while (cut > 0 && ((unsigned char)line[cut] & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
  return std::string(line.substr(0, cut)) + "...";
}

bool HasLowerCaseLetter(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Tag names written all in capitals get the spelling of the tag they stand for.
std::string CapitalizedName(const std::string& name) {
  static const std::map<std::string, std::string> known = {{"OPTIMUMRESULTTABLE", "OptimumResultTable"},
                                                           {"OPTIMUMPLAYTABLE", "OptimumPlayTable"},
                                                           {"OPTIMUMRESULT", "OptimumResult"},
                                                           {"OPTIMUMSCORE", "OptimumScore"},
                                                           {"SCOREIMP", "ScoreIMP"},
                                                           {"SCOREMP", "ScoreMP"}};
  auto found = known.find(name);
  if (found != known.end()) return found->second;
  if (name.size() < 2) return name;
  return name.substr(0, 1) + LowerAscii(name.substr(1));
}


}  // namespace

TPbnReader::TPbnReader(TBDB& db, TFillRecord& rec, std::string sourceName)
    : db_(db), rec_(rec), sourceName_(std::move(sourceName)) {
  report_.Source = sourceName_;
}

TImportReport TPbnReader::Run(TText text) {
  bytes_ = std::move(text.bytes);
  text_ = text.text;
  if (!TrimPbnLines()) return std::move(report_);
  const TReadingInto reading(db_, report_);
  dealCounter_ = 1;
  dealId_ = "1";
  db_.GatherMissingDeclarers();

  // The gauge counts the bytes of the lines read.
  const size_t first = next_;
  ProgressSink& progress = ImportProgress();
  progress.SetRange(0, int(end_ - first));
  progress.SetPosition(0);
  progress.Show();
  for (lineIndex_ = 0; NextLine(); ++lineIndex_) {
    progress.SetPosition(int((closing_ ? end_ : size_t(current_.data() - text_.data())) - first));
    ReadLine();
    db_.TickReading(current_.size() + 1);
  }

  EndOpenSection();
  EndDealTags();
  // Comments after the last deal belong to no deal.
  if (dealOpen_) StoreTagComments();
  WriteDataValues();
  if (!db_.PendingID.empty()) db_.FlushGameRow(db_.PendingID, rec_, true);
  // Without a single tag of a deal (random bytes, a text of another kind) the file holds no deal:
  // nothing of it is kept, and its lines' errors would say no more than that.
  if (!dealTagRead_) {
    db_.Connection.Exec("DELETE FROM Game");
    db_.Connection.Exec("DELETE FROM Data");
    report_.ClearFaults();
    db_.GatherMissingDeclarers();  // which forgets the rows listed so far
  }
  db_.IndexDeals();  // in the rows' transaction, which it commits
  progress.Hide();
  db_.ShowMissingDeclarers();
  NoteTakenDeals();
  return std::move(report_);
}

// Leading lines up to the first deal, and trailing empty lines and the end of an HTML block, are
// left out. False when no line is left.
bool TPbnReader::TrimPbnLines() {
  const std::string_view text = text_;
  size_t start = 0;
  for (;; ++removedLines_) {
    if (start >= text.size()) return false;
    const size_t eol = LineEnd(text, start);
    const std::string_view line = text.substr(start, eol - start);
    if (!TrimControls(line).empty() && !HoldsNear(line, "<pre>") && !line.starts_with('%')) break;
    start = NextLineStart(text, eol);
  }
  // From the last line back: its end, then its start after the line end before it.
  size_t end = text.size();
  if (text.back() == '\n' || text.back() == '\r') end = text.ends_with("\r\n") ? end - 2 : end - 1;
  for (;;) {
    const size_t before = end > start ? text.find_last_of("\r\n", end - 1) : std::string_view::npos;
    const size_t lineStart = before == std::string_view::npos || before < start ? start : before + 1;
    const std::string_view line = text.substr(lineStart, end - lineStart);
    if (!TrimControls(line).empty() && !HoldsNear(line, "</pre>")) break;
    if (lineStart == start) return false;
    end = before > start && text[before] == '\n' && text[before - 1] == '\r' ? before - 1 : before;
  }
  next_ = start;
  end_ = end;
  return true;
}

bool TPbnReader::NextLine() {
  if (next_ == std::string_view::npos) {
    if (closing_) return false;
    closing_ = true;  // reaching it closes the last deal
    current_ = " ";
    return true;
  }
  const size_t eol = LineEnd(text_, next_);
  current_ = text_.substr(next_, eol - next_);
  next_ = eol >= end_ ? std::string_view::npos : NextLineStart(text_, eol);
  return true;
}

bool TPbnReader::NextLineEmpty() const {
  return next_ != std::string_view::npos && next_ < text_.size() && (text_[next_] == '\n' || text_[next_] == '\r');
}

void TPbnReader::ReadLine() {
  if (state_ != stBraceComment && IsEmptyLine(current_)) {
    StartNewDeal();
    return;
  }
  std::string_view& line = line_;  // kept for the reports until the next line that is not empty
  line = current_;
  for (;;) {  // once for the line, again for the rest after a brace comment
    semicolonSearch_ = {};
    if (state_ == stBraceComment) {
      // Inside a brace comment only its closing "}" counts.
      const size_t close = line.find('}');
      if (close == std::string::npos) {
        AddComment(line.empty() ? " "sv : line);
        return;
      }
      AddComment(line.substr(0, close + 1));
      state_ = savedState_;
      line = TrimControls(line.substr(close + 1));
      if (line.empty()) return;
      continue;
    }
    StripLeadingBlanks(line);
    if (state_ >= stOptimumPlayTable && line.starts_with('[')) FinishTable();
    bool again = false;
    for (scan_ = 0; scan_ < line.size() && !again;) {
      if (scan_ > 0) {  // after a tag: blanks before what follows it separate, nothing more
        while (scan_ < line.size() && (line[scan_] == ' ' || line[scan_] == '\t')) ++scan_;
        if (scan_ == line.size()) return;
      }
      if (line[scan_] == '[') {
        if (state_ == stAuction) FinishAuction();
        if (state_ == stPlay) FinishPlay();
      }
      if (scan_ == 0) {
        if (line.size() > 10 && line.starts_with("<pre>% PBN")) {
          line.remove_prefix(5);
        } else if (line == "</pre>"sv) {
          return;
        }
      }
      const char c = line[scan_];
      if (c == '%') {
        AddComment(line);
        return;
      }
      if (c == '{') {
        const size_t close = line.find('}', scan_);
        if (close == std::string::npos) {
          OpenBraceComment(line.substr(scan_));
          return;
        }
        AddComment(line.substr(scan_, close - scan_ + 1));
        line = TrimControls(line.substr(close + 1));
        if (line.empty()) return;
        again = true;
      } else {
        DispatchLine(line);
      }
    }
    if (!again) return;
  }
}

// Calls and cards end at a ";" outside a brace comment; the rest of the line is a comment.
size_t TPbnReader::RestOfLineComment(std::string_view text) {
  if (text.find(';') == std::string_view::npos) return std::string_view::npos;  // as on nearly every line
  bool inBraces = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') inBraces = true;
    if (text[i] == '}') inBraces = false;
    if (text[i] == ';' && !inBraces) return i;
  }
  return std::string_view::npos;
}

void TPbnReader::DispatchLine(std::string_view line) {
  const std::string_view rest = line.substr(scan_);
  switch (state_) {
    case stTags:
      ReadTagLine(line);
      // After a tag, a ";" that comes before any further tag starts a comment to the end of the line.
      if (scan_ < line.size()) {
        const size_t semicolon = SemicolonAfter(line, scan_);
        const size_t bracket = line.find('[', scan_);
        if (semicolon != std::string::npos && (bracket == std::string::npos || semicolon < bracket)) {
          AddComment(line.substr(semicolon + 1));
          scan_ = line.size();
        }
      }
      return;
    case stTagContinued:
      ContinueTagLine(line);
      return;
    case stAuction:
    case stPlay: {
      const size_t semicolon = RestOfLineComment(rest);
      if (state_ == stAuction)
        ReadAuctionLine(rest.substr(0, semicolon));
      else
        ReadPlayLine(rest.substr(0, semicolon));
      if (semicolon != std::string_view::npos) AddComment(rest.substr(semicolon + 1));
      break;
    }
    case stOptimumPlayTable:
      ReadOptimumPlayRow(rest);
      break;
    case stOptimumResultTable:
      ReadOptimumResultRow(rest);
      break;
    default:
      ReadTableRow(rest);
      break;
  }
  scan_ = line.size();  // a section reads the rest of the line
}

// A deal ends at an empty line. A deal that has no tag of its own yet goes on under the same ID,
// so comment lines and empty lines between deals neither join two deals nor make an empty one.
void TPbnReader::StartNewDeal() {
  EndOpenSection();
  EndDealTags();  // before the next deal's first tag writes the row
  state_ = stTags;
  section_.clear();
  playCards_.clear();
  if (!dealOpen_) {
    tagName_ = "HEADER";
    return;
  }
  if (!dealNags_.empty()) {
    std::sort(dealNags_.begin(), dealNags_.end());
    dealNags_.erase(std::unique(dealNags_.begin(), dealNags_.end()), dealNags_.end());
    AddDataValue("NAGs", CommaText(dealNags_));
    dealNags_.clear();
  }
  StoreTagComments();
  WriteDataValues();
  tagName_ = "HEADER";
  playNotes_ = false;
  playNoteCards_.clear();
  notedCards_.clear();
  if (closing_) return;  // the closing line opens nothing
  cardsOfPlay_ = 0;
  ++dealCounter_;
  dealId_ = IntToStr(dealCounter_);
  contractText_.clear();
  dealOpen_ = false;
}

// What a section gathered is stored when its deal ends, as when the next tag ends it.
void TPbnReader::EndOpenSection() {
  switch (state_) {
    case stTagContinued:
      ReportImportError(Msg("spbn_missingbracket", "Missing ] in tag "), pendingTagLine_, pendingTagIndex_);
      state_ = stTags;
      break;
    case stAuction:
      FinishAuction();
      break;
    case stPlay:
      FinishPlay();
      break;
    case stOptimumPlayTable:
    case stOptimumResultTable:
    case stPlayTimeTable:
    case stScoreTable:
    case stTotalScoreTable:
    case stOtherTable:
      FinishTable();
      break;
    default:
      break;
  }
}

// The deal's defaults, the values copied from earlier deals and the comments before its first tag.
void TPbnReader::OpenDeal() {
  dealOpen_ = true;
  static const std::string unknown = "?";
  StoreTag(tpEvent, PBNKeyNames[tpEvent], unknown);
  StoreTag(tpDate, PBNKeyNames[tpDate], unknown);
  StoreTag(tpScoring, PBNKeyNames[tpScoring], unknown);
  StoreTag(tpScore, PBNKeyNames[tpScore], unknown);
  for (int index = 0; index < tpData; ++index) {
    const Remembered& tag = rememberedTags_[index];
    if (tag.copy) StoreTag(index, tag.name, tag.value);
  }
  for (const auto& [key, value] : remembered_)
    if (value.copy) StoreTag(tpData, value.name, value.value);
  if (!pendingComments_.empty()) {
    AddDataValue("_HEADER", CommaTextOfViews(pendingComments_));
    pendingComments_.clear();
  }
}

void TPbnReader::StoreDealTag(std::string_view name, std::string_view value) {
  StoreDealTag(TagIndex(name), name, value);
}

void TPbnReader::StoreDealTag(int index, std::string_view name, std::string_view value) {
  if (!dealOpen_) OpenDeal();
  StoreTag(index, name, value);
}

void TPbnReader::StoreTag(int index, std::string_view name, std::string_view value) {
  if (index == tpScoring) {
    // Every view scores a deal of no scoring as IMPs; the file's silence is kept beside it.
    scoringAssumed_ = value.empty() || value == "?" || value == "-";
    if (scoringAssumed_) value = "IMP";
  }
  if (index != tpData) {
    db_.StoreTag(dealId_, index, name, value, rec_);
    return;
  }
  AddDataValue(name, value.empty() || value == "-" ? "?"sv : value);  // as the tag store's StoreTag
}

void TPbnReader::AddDataValue(std::string_view key, std::string_view value) {
  if (dataRows_ == dataKeys_.size()) {
    dataKeys_.emplace_back();
    dataValues_.emplace_back();
  }
  SetText(dataKeys_[dataRows_], key);
  SetText(dataValues_[dataRows_], value);
  ++dataRows_;
}

void TPbnReader::WriteDataValues() {
  if (dataRows_ == 0) return;
  dataKeyViews_.assign(dataKeys_.begin(), dataKeys_.begin() + ptrdiff_t(dataRows_));
  dataValueViews_.assign(dataValues_.begin(), dataValues_.begin() + ptrdiff_t(dataRows_));
  dataRows_ = 0;
  db_.SetDataValues(dealId_, dataKeyViews_, dataValueViews_);
}

void TPbnReader::ReadTagLine(std::string_view line) {
  StoreTagComments();
  const size_t open = scan_ < line.size() && line[scan_] == '[' ? scan_ : line.find('[', scan_);
  if (open == std::string::npos) {
    const std::string_view rest = TrimControls(line.substr(scan_));
    scan_ = line.size();
    if (rest.starts_with(';'))
      AddComment(rest.substr(1));
    else if (!line.starts_with('*'))
      ReportImportError(Msg("spbn_unknownline", "Unknown line format "));
    return;
  }
  const size_t p = open + 1;
  // The name is short: the blank after it and the first quote are found in one pass, the value's
  // end by a search.
  const size_t n = line.size();
  size_t sp = p;
  while (sp < n && line[sp] != ' ' && line[sp] != '"') ++sp;
  size_t q1 = sp;
  if (sp < n && line[sp] == ' ') {
    q1 = sp + 1 < n && line[sp + 1] == '"' ? sp + 1 : line.find('"', sp + 1);
  } else {  // no blank before the first quote
    q1 = sp < n ? sp : std::string::npos;
    sp = q1 == std::string::npos ? q1 : line.find(' ', q1);
  }
  const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
  if (q2 == std::string::npos) {
    ReportImportError(Msg("spbn_missingquote", "Missing \" in tag "));
    scan_ = line.size();
    return;
  }
  const size_t r = q2 + 1 < line.size() && line[q2 + 1] == ']' ? q2 + 1 : line.find(']', q2);
  if (r == std::string::npos) {
    state_ = stTagContinued;
    pendingTag_ = line.substr(open);
    pendingTagLine_ = line;
    pendingTagIndex_ = lineIndex_;
    scan_ = line.size();
    return;
  }
  scan_ = r + 1;
  ReadTag(line, p, sp, q1, r, true);
}

// The lines after a tag without "]" are joined to it up to the first "]"; a line that starts a tag
// of its own, an empty line or the end of the file shows that the "]" is missing.
void TPbnReader::ContinueTagLine(std::string_view line) {
  if (line.starts_with('[')) {
    EndOpenSection();
    ReadTagLine(line);
    return;
  }
  const size_t r = line.find(']');
  if (r == std::string::npos) {
    pendingTag_ += line;
    scan_ = line.size();
    return;
  }
  state_ = stTags;
  const std::string text = pendingTag_ + std::string(line.substr(0, r + 1));
  scan_ = r + 1;
  ReadTag(text, 1, text.find(' ', 1), text.find('"', 1), text.size() - 1, false);
}

size_t TPbnReader::SemicolonAfter(std::string_view line, size_t from) {
  LineSearch& search = semicolonSearch_;
  if (search.from == std::string::npos || from < search.from || (search.at != std::string::npos && search.at < from)) {
    search.from = from;
    search.at = line.find(';', from);
  }
  return search.at;
}

void TPbnReader::ReadTag(std::string_view text, size_t p, size_t sp, size_t q, size_t r, bool lasting) {
  if (sp == std::string::npos) {
    ReportImportError(Msg("spbn_unknownline", "Unknown line format "));
    return;
  }
  if (q < sp) {
    ReportImportError(Msg("spbn_nospace", "No space after tag "));
    return;
  }
  if (sp == p) {
    ReportImportError(Msg("spbn_illegalkey", "Illegal Key"));
    return;
  }
  std::string& name = tagName_;
  SetText(name, text.substr(p, sp - p));
  // q, the first quote after the name's start, is also the first after the blank that ends the name.
  if (q == std::string::npos || q + 1 > r - 1) {
    ReportImportError(Msg("spbn_unknownline", "Unknown line format "));
    return;
  }
  if (q + 1 == r - 1) {
    // An empty value is left out, unless it replaces a value that earlier games copy.
    const int index = TagIndex(name);
    const Remembered* entry = nullptr;
    if (index != tpData) {
      entry = &rememberedTags_[index];
    } else if (const auto found = remembered_.find(name); found != remembered_.end()) {
      entry = &found->second;
    }
    if (entry && entry->copy) StoreDealTag(index, name, ApplyCopyFeature(index, name, ""sv, true));
    return;
  }
  // A view of the text, until a rule below gives another value.
  std::string_view value = text.substr(q + 1, r - 1 - (q + 1));
  // A string's escapes stand for a quote and a backslash; a table's header keeps its own
  // backslashes, which give the widths of its columns.
  if (value.find('\\') != std::string_view::npos) {
    const int kind = DataKeyKind(name);
    if (kind < stOptimumPlayTable || kind > stOtherTable) {
      unescaped_ = PbnStringValue(value);
      value = unescaped_;
      lasting = false;
    }
  }

  // A play note goes under each card whose reference names it; a note no card names keeps its number.
  std::vector<std::string> noteCards;
  if (name.starts_with("Note")) {
    const size_t colon = value.find(':');
    std::string number = "99";
    if (colon != std::string::npos) {
      number = value.substr(0, colon);
      value.remove_prefix(colon + 1);
    }
    if (playNotes_) noteCards = TakeNotedCards(number);
    name = (playNotes_ ? "PlayNote" : "Note") + number;
  }
  // The key's Game column, or tpData; looked up once for all that follows, case ignored.
  const int index = KeyIndex(name);
  if (index != tpData) dealTagRead_ = true;
  if (index == tpDealer || index == tpVulnerable || index == tpDeal || index == tpDeclarer || index == tpContract ||
      index == tpAuction || index == tpPlay) {
    // A contract or declarer as people type it ("4S*", "pass", "e") is stored as it is read.
    if (index == tpContract) value = ContractAsRead(value);
    if (index == tpDeclarer) value = DeclarerAsRead(value);
    // "-" is no vulnerability, not a value the file left out
    if (index == tpVulnerable && value == "-"sv) value = "None"sv;
    if (index == tpContract && name == "Contract"sv) contractText_ = ReadContractTag(value);
    if (value.starts_with('#')) {
      ReportImportError(Msg("spbn_nocopy", "Can not use # feature"));
      return;
    }
  } else {
    value = ApplyCopyFeature(index, name, value, lasting);
  }
  // The index first: the names are compared, as written, only for the tags that may be these.
  if (index == tpBoard && name == "Board"sv) SetText(boardText_, value);
  // A Table tag is the table's number, which stays as it is.
  if (index == tpRoom && name == "Room"sv)
    value = !value.empty() && (value[0] == 'O' || value[0] == 'o') ? "Open"sv : "Closed"sv;
  if (!HasLowerCaseLetter(name)) name = CapitalizedName(name);
  // Only these Game columns, and keys of Data, open a section.
  state_ = index == tpData || index == tpAuction || index == tpPlay || index == tpOptTable ? DataKeyKind(name) : stTags;
  if (index == tpScore || index == tpScoreIMP || index == tpScoreMP || index == tpScorePct || index == tpOptScore) {
    const std::string_view written = value;
    bool bare = false;
    const TScoreRead read = ApplyScoreRule(name, index == tpScore || index == tpOptScore, value, bare);
    // A score without a side is the declarer's (a par score always has its side): it is turned
    // when the deal ends and its declarer is known.
    if (index != tpOptScore) {
      if (bare && read == srNumber)
        bareScores_ |= 1u << index;
      else
        bareScores_ &= ~(1u << index);
    }
    switch (read) {
      case srNumber: break;
      case srNoNumber:
        ReportImportError(Msg("spbn_nonnumeric", "Non-numeric score "));
        value = "?";
        break;
      case srNoDealScore:
        // the one rule for values no bridge result has, naming the value as the file writes it
        db_.ReportImpossibleValue(dealId_, name, written);
        value = "?";
        break;
    }
  }
  if (state_ == stAuction || state_ >= stPlayTimeTable) {
    // The whole section written in the tag's value.
    SplitCommaText(value, items_);
    if (items_.size() > 2) state_ = stTags;
  }
  if (state_ == stTags) {
    for (const std::string& card : noteCards) StoreDealTag(index, "PlayNote" + card, value);
    if (noteCards.empty()) StoreDealTag(index, name, value);
    return;
  }
  if (!dealOpen_) OpenDeal();  // the section's value is stored when it ends
  if (state_ == stPlay) {
    playNotes_ = true;
    playNoteCards_.clear();
  }
  if (state_ == stOptimumPlayTable) expectedRows_ = cardsOfPlay_;
  if (state_ == stOptimumResultTable) OpenOptimumResultTable();
  section_.assign(1, std::string(value));
  playCards_.clear();
  pendingMark_.clear();
}

// The deals of a file give their tags in one order, so the column whose tag came after the last
// one's in the deal before is looked at first.
int TPbnReader::KeyIndex(const std::string& name) {
  const int expected = nextIndex_[lastIndex_];
  const int index = expected < tpData && name == PBNKeyNames[expected] ? expected : TagIndex(name);
  nextIndex_[lastIndex_] = index;
  lastIndex_ = index;
  return index;
}

std::string_view TPbnReader::ApplyCopyFeature(int index, const std::string& name, std::string_view value,
                                              bool lasting) {
  Remembered& entry = index != tpData ? rememberedTags_[index] : remembered_.try_emplace(name).first->second;
  // "#" is the value the tag had last, and ends the copying of a "##" value.
  if (value == "#"sv) {
    entry.copy = false;
    return entry.value;
  }
  // "##" and its text, which may be empty, go to every later deal; so does a value that replaces
  // it later without "##", until a "#" ends the copying.
  if (value.starts_with("##")) {
    value.remove_prefix(2);
    entry.copy = true;
  }
  // The name is what a copied value is stored under; a tag's name is nearly always spelt as before.
  if (entry.copy && entry.name != name) entry.name = name;
  if (lasting) {
    entry.value = value;
  } else {
    entry.own.assign(value);
    entry.value = entry.own;
  }
  return value;
}

std::string_view TPbnReader::ContractAsRead(std::string_view value) {
  const ContractCode code = ContractOfText(value);
  if (code == StrToBid(std::string(value)) || code == NoBidCode || code == EmptyCallCode) return value;
  tagValue_ = ContractTagText(code);
  return tagValue_;
}

std::string_view TPbnReader::DeclarerAsRead(std::string_view value) {
  const size_t at = value.starts_with('^') ? 1 : 0;
  if (value.size() != at + 1 || "nesw"sv.find(value[at]) == std::string_view::npos) return value;
  tagValue_.assign(value);
  tagValue_[at] = char(tagValue_[at] - 32);
  return tagValue_;
}

void TPbnReader::EndDealTags() {
  if (!dealOpen_) return;
  if (scoringAssumed_) AddDataValue(AssumedValueKey("Scoring"), rec_.Tags[tpScoring]);
  TakeDealOfTableBefore();
  SideBareScores();
}

namespace {

constexpr int PlayedKeys[] = {tpDeclarer, tpContract, tpResult, tpAuction, tpPlay};

// A deal text of four whole hands ("N:AKQ... ..."), not one of missing cards ("W:- - - -").
bool HoldsFiftyTwoCards(std::string_view deal) {
  if (deal.size() < 2 || deal[1] != ':') return false;
  return std::count_if(deal.begin() + 2, deal.end(), [](char c) { return c != ' ' && c != '.'; }) == 52 &&
         deal.find('-') == std::string_view::npos;
}

}  // namespace

// Files of a compact style give a board's deal once: its next table gives no deal (nor, mostly,
// board, dealer and vulnerability, or a "#" for the deal) and plays the deal of the table before
// it, when all it gives of event, board and the like is the same.
void TPbnReader::TakeDealOfTableBefore() {
  std::array<std::string, PBNKeyCount>& tags = rec_.Tags;
  static constexpr std::array<int, 7> Taken = {tpEvent, tpSite, tpDate, tpBoard, tpDealer, tpVulnerable, tpDeal};
  // a table: it gives a contract or the like of its own, and no double-dummy table of another deal
  const bool played = std::any_of(std::begin(PlayedKeys), std::end(PlayedKeys),
                                  [&](int key) { return !IsUnknownValue(tags[size_t(key)]); });
  bool sameBoard = played && IsUnknownValue(tags[tpOptTable]) && IsUnknownValue(tags[tpDeal]) &&
                   HoldsFiftyTwoCards(tableBefore_.back());
  for (size_t k = 0; k + 1 < Taken.size() && sameBoard; ++k) {
    const std::string& own = tags[size_t(Taken[k])];
    sameBoard = IsUnknownValue(own) || own == tableBefore_[k];
  }
  if (sameBoard) {
    for (size_t k = 0; k < Taken.size(); ++k)
      if (IsUnknownValue(tags[size_t(Taken[k])])) tags[size_t(Taken[k])] = tableBefore_[k];
    takenDeals_.push_back(dealId_);
  }
  for (size_t k = 0; k < Taken.size(); ++k) tableBefore_[k] = tags[size_t(Taken[k])];
}

void TPbnReader::NoteTakenDeals() {
  if (takenDeals_.empty()) return;
  std::string ids;
  for (size_t k = 0; k < takenDeals_.size() && k < MaxNamedDeals; ++k) ids += (k > 0 ? ", " : "") + takenDeals_[k];
  if (takenDeals_.size() > MaxNamedDeals) ids += ", ...";
  report_.Note(ReplaceAll(ReplaceAll(Msg("spbn_takendeals", "%n tables of this file give no deal of their own: each "
                                                           "plays the deal of the table before it, the same board of "
                                                           "the same event (deals %ids)."),
                                    "%n", IntToStr(int(takenDeals_.size()))),
                         "%ids", ids));
}

// A score that has no side of its own is the declarer's: for East-West it is turned as "EW" turns it.
void TPbnReader::SideBareScores() {
  if (bareScores_ == 0) return;
  const std::string& declarer = rec_.Tags[tpDeclarer];
  const size_t at = declarer.starts_with('^') ? 1 : 0;
  const bool known = declarer.size() == at + 1 && "NESW"sv.find(declarer[at]) != std::string_view::npos;
  for (int index : {tpScore, tpScoreIMP, tpScoreMP, tpScorePct}) {
    if ((bareScores_ & (1u << index)) == 0) continue;
    std::string& value = rec_.Tags[index];
    const std::optional<double> number = TryStrToFloat(value);
    // nobody's 0, as a passed-out deal scores; but a percentage of 0 is one side's
    if (!number || (*number == 0 && index != tpScorePct)) continue;
    if (!known)
      value = "?";
    else if (!IsNorthSouth(StrToSeat(declarer)))
      value = FloatToStr(EastWestValue(index == tpScorePct, *number));
  }
  bareScores_ = 0;
}

double TPbnReader::EastWestValue(bool percentage, double number) {
  return percentage && number == 0 ? 100 : -number;
}

// Score values keep only their number, for North-South: "EW 420" gives -420, "NS 3,5" gives 3.5;
// bare: the value has no side.
TPbnReader::TScoreRead TPbnReader::ApplyScoreRule(const std::string& name, bool dealScore, std::string_view& value,
                                                  bool& bare) {
  if (value == "?" || value == "-") return srNumber;  // not known, which is no error
  std::string& text = tagValue_;
  text.assign(value);
  std::replace(text.begin(), text.end(), ',', '.');
  std::string_view rest = text;
  const size_t semicolon = rest.find(';');
  if (semicolon != std::string::npos) rest = TrimControls(rest.substr(semicolon + 1));
  if (name == "ScorePercentage") {
    const size_t percent = rest.find('%', 1);
    if (percent != std::string::npos) rest = rest.substr(0, percent);
  }
  // The first two words between blanks: the side and the number, or the number alone.
  std::string_view words[2];
  size_t count = 0;
  for (size_t start = 0; start < rest.size() && count < 2;) {
    const size_t end = std::min(rest.find(' ', start), rest.size());
    if (end > start) words[count++] = rest.substr(start, end - start);
    start = end + 1;
  }
  const std::optional<double> read = count > 0 ? TryStrToFloat(words[count - 1]) : std::nullopt;
  if (!read) return srNoNumber;
  double number = *read;
  if (dealScore && std::abs(number) > double(MaxDealScore)) return srNoDealScore;
  if (!dealScore && number > 9999) return srNoNumber;
  bare = count == 1;
  if (count == 2 && words[0] == "EW") number = EastWestValue(name == "ScorePercentage", number);
  text = FloatToStr(number);
  value = text;
  return srNumber;
}

void TPbnReader::AddComment(std::string_view text) { pendingComments_.emplace_back(text); }

// A "{" without "}" on its line: the comment goes on to the first later line that holds one. When no
// later line does, it ends with its own line, so that it cannot swallow the rest of the file.
void TPbnReader::OpenBraceComment(std::string_view text) {
  AddComment(text);
  // The "}" that closes a brace comment is the first one on a later line; after the last of them
  // nothing can close one. Looked for once, when the first comment opens.
  if (lastClose_ == NotSearched) lastClose_ = text_.substr(0, end_).rfind('}');
  if (lastClose_ == std::string_view::npos || next_ == std::string_view::npos || lastClose_ < next_) {
    ReportImportError(Msg("spbn_unclosedcomment", "Missing } in comment "));
    return;
  }
  savedState_ = state_;
  state_ = stBraceComment;
}

void TPbnReader::StoreTagComments() {
  if (pendingComments_.empty() || !dealOpen_) return;
  AddDataValue("_" + tagName_, CommaTextOfViews(pendingComments_));
  pendingComments_.clear();
}

void TPbnReader::ReportImportError(const std::string& report) { ReportImportError(report, line_, lineIndex_); }

void TPbnReader::ReportImportError(const std::string& report, std::string_view line, int lineIndex) {
  report_.Fault({boardText_, removedLines_ + lineIndex + 1, report, QuotedLine(line)});
}
