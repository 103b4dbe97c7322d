/*
 * Turns a deal's Data values into the lines of the notes and stores edited lines back as Data
 * rows. NoteLines builds the text and keeps no state. SaveMemo runs the way back: it points lines_
 * at the caller's lines, has CheckTags fill badTagLine_ with one mark per line, and then lets the
 * Save methods look up their sections and replace the rows, all in one transaction. The helpers
 * read both members, so they work only inside SaveMemo. The header is shown but not stored:
 * SaveMemo has no step for its section.
 */
#include "database/deal_notes.h"

#include <algorithm>

#include "core/cards.h"
#include "core/comma_text.h"
#include "core/deal_record.h"
#include "core/messages.h"
#include "core/text_utils.h"
#include "database/deal_database.h"

// Each name serves as the tag line, as the Data key after "_" and as a name IsTagLine accepts, so
// an entry added here is shown, recognised and stored. The order is that of the sections in
// NoteLines.
const std::vector<std::string> CommentTags = {"Event",      "Site",     "Date",     "Board",   "West",
                                              "North",      "East",     "South",    "Dealer",  "Vulnerable",
                                              "Deal",       "Scoring",  "Declarer", "Contract", "Result",
                                              "Auction",    "Play",     "Room",     "Score"};

namespace {

constexpr std::string_view AlertsTag = "Alerts", PlayNotesTag = "PlayNotes";

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

// Empty text is no number, so a play note such as "! text" goes on to the card test.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trimmed(std::string_view text) { return std::string(TrimControls(text)); }

// A stored comment: comma text as the readers store it, or lines joined by CR LF as older files
// hold them.
std::vector<std::string> CommentLines(const std::string& value) {
  // One CR LF anywhere marks the older form; its commas are then plain text and must not split it.
  if (value.find("\r\n") == std::string::npos) return SplitCommaText(value);
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t at = value.find("\r\n", start);
    lines.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return lines;
}

// "(n) text" as the window shows an alert of key "Note" + n.
std::string AlertLine(std::string number, std::string text) {
  // the leading zeros gone at once, however many ("Note000…01")
  if (number.size() > 1) number.erase(0, std::min(number.find_first_not_of('0'), number.size() - 1));
  if (number.size() < 2) number = " " + number;  // so that the sorted list counts 1, 2, .. 10
  const size_t colon = text.find(':');
  // Drops a short prefix from the stored text, as in "12:forcing", where the colon is at 2. A
  // colon further on belongs to the alert itself.
  if (colon != std::string::npos && colon < 3) text.erase(0, colon + 1);
  text = BackslashToSuitMarks(text);
  if (text.starts_with('(')) {
    const size_t close = text.find(')');
    // A number in the text gives way to the one from the key: "(3) weak" has its bracket at 2 and
    // leaves "weak", while "()" stays.
    if (close != std::string::npos && close >= 2) text.erase(0, close + 1);
  }
  return "(" + number + ") " + Trimmed(text);
}

}  // namespace

std::string BackslashToSuitMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has no character to act on and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 'C' || next == 'D' || next == 'H' || next == 'S' || next == 'N') out += '!';
    out += next;
  }
  return out;
}

std::vector<std::string> TDealNotes::NoteLines(const std::vector<std::string>& dataValues, bool withHeader,
                                               bool ownCommentary) {
  std::vector<std::string> lines;
  auto valueOf = [&dataValues](std::string_view key) {
    const int at = IndexOfName(dataValues, key);
    // A missing key reads as an empty value, so callers test for emptiness only.
    return at < 0 ? std::string() : EntryValue(dataValues[size_t(at)]);
  };
  if (withHeader) {
    const std::string header = valueOf("_Header");
    if (!header.empty()) {
      lines.push_back("[Header]");
      bool taken = false;
      for (const std::string& line : CommentLines(header)) {
        // Only the "%" lines at the top are dropped; once another line has been taken, later ones
        // stay.
        if (!taken && line.starts_with('%')) continue;
        taken = true;
        lines.push_back(line);
      }
      lines.push_back(" ");
    }
  }

  std::vector<std::string> alerts, playNotes;
  for (const std::string& entry : dataValues) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view key = std::string_view(entry).substr(0, equals);
    // The key must begin with "Note", so "PlayNote" keys fail this test and reach the next one.
    if (StartsWithText(key, "Note"))
      alerts.push_back(AlertLine(std::string(key.substr(4)), entry.substr(equals + 1)));
    else if (StartsWithText(key, "PlayNote"))
      playNotes.push_back(entry);
  }
  std::sort(alerts.begin(), alerts.end());
  lines.push_back("[" + std::string(AlertsTag) + "]");
  // The blank that padded a one-digit number for sorting goes again: "( 2) weak" becomes "(2)
  // weak".
  for (std::string& alert : alerts) lines.push_back(alert.starts_with("( ") ? alert.erase(1, 1) : alert);

  lines.push_back(" ");
  lines.push_back("[" + std::string(PlayNotesTag) + "]");
  std::sort(playNotes.begin(), playNotes.end(), LessTextAscii());  // by key
  for (const std::string& entry : playNotes) {
    const size_t equals = entry.find('=');
    // "PlayNote" has 8 characters: in "PlayNoteS3=good lead" the "=" is at 10, so the two
    // characters from 8 on give "!S3 good lead".
    lines.push_back("!" + BackslashToSuitMarks(entry.substr(8, equals - 8)) + " " + Trimmed(entry.substr(equals + 1)));
  }

  lines.push_back(" ");
  if (ownCommentary) return lines;
  for (const std::string& tag : CommentTags) {
    const std::string value = valueOf("_" + tag);
    if (value.empty()) continue;
    lines.push_back("[" + tag + "]");
    for (const std::string& line : CommentLines(value)) lines.push_back(BackslashToSuitMarks(line));
  }
  return lines;
}

bool TDealNotes::IsTagLine(std::string_view line) {
  line = TrimControls(line);
  // The length test comes first, as front and back need a line that is not empty; it also refuses
  // "[]".
  if (line.size() <= 2 || line.front() != '[' || line.back() != ']') return false;
  const std::string_view name = line.substr(1, line.size() - 2);
  if (SameTextAscii(name, "Header") || SameTextAscii(name, AlertsTag) || SameTextAscii(name, PlayNotesTag)) return true;
  return std::any_of(CommentTags.begin(), CommentTags.end(),
                     [name](const std::string& tag) { return SameTextAscii(name, tag); });
}

bool TDealNotes::SaveMemo(TBDB& db, const std::string& id, const std::vector<std::string>& lines, bool ownCommentary) {
  notesOK_ = true;
  lines_ = &lines;
  CheckTags();
  // Lines above the first tag belong to no section: they cannot be stored.
  for (const std::string& line : lines) {
    if (IsTagLine(line)) break;
    // A line starting with "[" was already reported by CheckTags, so it gets no second message
    // here.
    if (!TrimControls(line).empty() && !line.starts_with('[')) {
      ShowError(Msg("s_toperror", "Error: the top comments need a valid [Tag]."));
      break;
    }
  }
  // Changes made before belong to others: they are committed first, so a failed write of the notes
  // undoes the notes alone.
  db.Connection.Commit();
  try {
    SaveAlerts(db, id);
    SavePlayNotes(db, id);
    // With ownCommentary NoteLines leaves these sections out. Saving them regardless would find no
    // section and delete every stored tag comment.
    if (!ownCommentary)
      for (const std::string& tag : CommentTags) SaveTagComment(db, id, tag);
    db.Connection.Commit();
  } catch (...) {
    lines_ = nullptr;
    try {
      // A rollback that throws is swallowed here, so the caller gets the exception of the failed
      // write and not that of the rollback.
      db.Connection.Rollback();
    } catch (const std::exception&) {
      // the engine has rolled back by itself
    }
    throw;
  }
  lines_ = nullptr;
  return notesOK_;
}

void TDealNotes::CheckTags() {
  const std::vector<std::string>& lines = *lines_;
  // Sized to the lines, since the section code indexes it by line number; this also clears the
  // marks of an earlier save.
  badTagLine_.assign(lines.size(), false);
  bool failed = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with('[') || IsTagLine(lines[i])) continue;
    ShowError(Msg("s_illegalcomment", "Only comment tags can start with \"[\"") + "\r\n" + lines[i]);
    badTagLine_[i] = true;
    failed = true;
  }
  if (failed) ShowError(Msg("s_novalidtags", "No valid tags - see Users Guide"));
}

// The first line with the tag opens the section; a second one with the same tag ends it like any
// other tag line. For "[Alerts]", "(1) weak", "[PlayNotes]" the section of the alerts has first 1
// and end 2. A tag not found leaves both at 0, which callers see as an empty section.
TDealNotes::Section TDealNotes::FindSection(std::string_view name) const {
  const std::vector<std::string>& lines = *lines_;
  Section section;
  const std::string tagLine = "[" + std::string(name) + "]";
  for (size_t i = 0; i < lines.size() && !section.found; ++i)
    if (SameTextAscii(TrimControls(lines[i]), tagLine)) {
      section.found = true;
      section.first = section.end = i + 1;
    }
  if (!section.found) return section;
  while (section.end < lines.size() && !IsTagLine(lines[section.end])) {
    // A bad tag line does not end the section: it stays inside and marks the whole of it as
    // faulty.
    if (badTagLine_[section.end]) section.faulty = true;
    ++section.end;
  }
  return section;
}

void TDealNotes::SaveKeyedLines(TBDB& db, const std::string& id, std::string_view tag, const std::string& keyPrefix,
                                const std::function<std::optional<TKeyedValue>(const std::string&)>& read) {
  const std::vector<std::string>& lines = *lines_;
  const Section section = FindSection(tag);
  std::vector<TKeyedValue> values;
  bool faulty = section.faulty;
  // Reads all lines before touching the database and goes on after a refused one, so each error is
  // shown in the same save.
  for (size_t i = section.first; i < section.end; ++i) {
    const std::string line = Trimmed(lines[i]);
    if (line.empty() || badTagLine_[i]) continue;
    if (std::optional<TKeyedValue> value = read(line))
      values.push_back(std::move(*value));
    else
      faulty = true;
  }
  if (faulty) return;  // the stored values stay as they were
  // The pattern is matched from the start of the key, so "Note%" leaves the "PlayNote" rows alone.
  // Deleting first removes notes whose lines are gone; a missing or empty section therefore clears
  // all its rows.
  db.Connection.Exec("DELETE FROM Data WHERE ID = ? AND Key LIKE ?", {DealId(id), keyPrefix + "%"});
  for (const auto& [key, value] : values) WriteValue(db, id, key, value);
}

// As TBDB::SetDataValue writes it, but a failure throws: the notes are stored whole or not at all.
void TDealNotes::WriteValue(TBDB& db, const std::string& id, const std::string& key, const std::string& value) {
  // An alert with no text after its number is thus stored as "?" and shown that way the next time.
  db.Connection.Exec("INSERT OR REPLACE INTO Data VALUES (?,?,?)", {DealId(id), key, value.empty() ? "?" : value});
}

void TDealNotes::SaveAlerts(TBDB& db, const std::string& id) {
  SaveKeyedLines(db, id, AlertsTag, "Note", [this](const std::string& line) -> std::optional<TKeyedValue> {
    const size_t close = line.find(')');
    if (close == std::string::npos) {
      ShowError(Msg("s_alertformat", "Alerts must start with number within parentheses; e.g. (2) My alert"));
      return std::nullopt;
    }
    // "(2) My alert" has its bracket at 2, which gives the key "Note2" and the value "My alert".
    return TKeyedValue{"Note" + line.substr(1, close - 1), Trimmed(std::string_view(line).substr(close + 1))};
  });
}

void TDealNotes::SavePlayNotes(TBDB& db, const std::string& id) {
  SaveKeyedLines(db, id, PlayNotesTag, "PlayNote", [this](const std::string& line) -> std::optional<TKeyedValue> {
    if (line.size() < 4 || line[0] != '!') {
      ShowError(Msg("s_playnoteformat", "PlayNotes must start with a card, formatted like: !S3 followed by your comment.") +
                "\r\n" + line);
      return std::nullopt;
    }
    // "!" + number: a note that no card names keeps its number.
    const std::string_view word = std::string_view(line).substr(1, line.find(' ') - 1);
    if (IsDigits(word))
      return TKeyedValue{"PlayNote" + std::string(word), Trimmed(std::string_view(line).substr(1 + word.size()))};
    // Exactly two characters after the "!" are the card, so "!s3 good lead" is stored under
    // "PlayNoteS3" with the value "good lead".
    const std::string card = UpperAscii(line.substr(1, 2));
    if (StrToCard(card) == 0) {
      ShowError(Msg("s_invalidcard", "Invalid card format.") + "\r\n" + line);
      return std::nullopt;
    }
    return TKeyedValue{"PlayNote" + card, Trimmed(std::string_view(line).substr(3))};
  });
}

void TDealNotes::SaveTagComment(TBDB& db, const std::string& id, const std::string& tag) {
  const std::vector<std::string>& lines = *lines_;
  const Section section = FindSection(tag);
  if (section.faulty) return;
  size_t end = section.end;
  while (end > section.first && lines[end - 1].empty()) --end;  // rows added at its end
  // Compared in lower case, so a row whose key is spelt in another case is replaced too and does
  // not stay beside the new one.
  db.Connection.Exec("DELETE FROM Data WHERE ID = ? AND lower(Key) = ?", {DealId(id), LowerAscii("_" + tag)});
  // A section that is missing or holds only empty lines ends here, with its stored comment
  // deleted.
  if (end == section.first) return;
  WriteValue(db, id, "_" + tag,
             CommaText(std::vector<std::string>(lines.begin() + std::ptrdiff_t(section.first),
                                                lines.begin() + std::ptrdiff_t(end))));
}

// Clears notesOK_, which SaveMemo returns at the end, but stops nothing: the other sections are
// still saved.
void TDealNotes::ShowError(const std::string& text) {
  ShowMessage(text);
  notesOK_ = false;
}
