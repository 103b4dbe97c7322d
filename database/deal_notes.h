#pragma once
// The notes of one deal as the notes window edits them: lines in sections under tag lines
// ("[Header]", "[Alerts]", "[PlayNotes]", "[Event]" .. "[Score]"), built from the deal's Data values
// and stored back into them. The alerts are the "Note" + n keys, the play notes "PlayNote" + card
// (or + number for a note no card names), the tag comments "_" + tag as comma text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TBDB;

// The tags whose comments the notes hold, Event .. Score.
extern const std::vector<std::string> CommentTags;

// "\S" -> "!S" for the suit letters C, D, H, S and N; a backslash before any other character goes.
std::string BackslashToSuitMarks(std::string_view text);

class TDealNotes {
 public:
  // The lines of a deal from its Data values ("Key=Value"): the header under "[Header]" when
  // withHeader, the alerts, the play notes and, unless ownCommentary, each tag's comment lines.
  static std::vector<std::string> NoteLines(const std::vector<std::string>& dataValues, bool withHeader,
                                            bool ownCommentary);
  // A line that is one of the tags, in any case.
  static bool IsTagLine(std::string_view line);

  // Stores lines as the notes of deal id and commits. Every format error is shown in a message of
  // its own; the section that holds it keeps its stored rows, the others are stored. False after
  // any error. A failed write of the file (a full disk, a file it may not write) throws
  // SQLite::Exception after the notes' changes were rolled back, so the file stays as it was.
  bool SaveMemo(TBDB& db, const std::string& id, const std::vector<std::string>& lines, bool ownCommentary);

 private:
  struct Section {
    size_t first = 0, end = 0;  // the lines after the tag line, up to the next tag line
    bool found = false;
    bool faulty = false;  // it holds a line that starts with "[" and is no tag
  };
  void CheckTags();
  Section FindSection(std::string_view name) const;
  using TKeyedValue = std::pair<std::string, std::string>;
  // Each line of the section read into a Data key (starting with keyPrefix) and value; read shows
  // the error of a line it refuses. The section's stored values are replaced only when no line is refused.
  void SaveKeyedLines(TBDB& db, const std::string& id, std::string_view tag, const std::string& keyPrefix,
                      const std::function<std::optional<TKeyedValue>(const std::string&)>& read);
  void SaveAlerts(TBDB& db, const std::string& id);
  void SavePlayNotes(TBDB& db, const std::string& id);
  void SaveTagComment(TBDB& db, const std::string& id, const std::string& tag);
  static void WriteValue(TBDB& db, const std::string& id, const std::string& key, const std::string& value);
  void ShowError(const std::string& text);

  const std::vector<std::string>* lines_ = nullptr;
  std::vector<bool> badTagLine_;
  bool notesOK_ = true;
};
