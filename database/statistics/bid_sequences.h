#pragma once
// The bidding-sequence filter: patterns over the Player column BidSeq ("1C-P-1H-P-2H"), saved in
// SequenceList as "include,exclude,pattern" and applied by marking the deals that pass in the
// Player column FC. In a pattern "m" is a minor, "M" a major, "_" any one character; other letters
// match without regard to case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBDB;

// One line of the sequence editor.
struct TSequenceRow {
  bool Include = false;
  bool Exclude = false;
  std::string Text;
  friend bool operator==(const TSequenceRow&, const TSequenceRow&) = default;
};

// Every character one of "-_?1234567CDHSNXMP" in either case; an empty pattern is valid.
bool SeqOK(std::string_view pattern);
// The pattern with its minors made clubs, then diamonds, and its majors hearts, then spades: up to
// four texts (all minors of one variant are the same suit, and all its majors).
std::vector<std::string> SequenceVariants(const std::string& pattern);

// FC := value on the rows that meet condition, a WHERE text of the code's own.
void SetFC(TBDB& file, int value, const std::string& condition);
// FC := value on every deal whose BidSeq holds one of the pattern's variants.
void ApplySequence(TBDB& file, int value, const std::string& pattern);
// Applies SequenceList: with include patterns a deal of the fixed player passes when it holds one
// of them and none of the exclude patterns, with only exclude patterns when it holds none of them.
// The file's filter then asks for FC=1, once however often it is applied.
void MarkBidSequences(TBDB& file);

// Applies SequenceList once for each change of it: the marks stay in FC while the sequences are as
// they were marked. The file's filter asks for FC at every call that has sequences.
class TSequenceMarks {
 public:
  // True when it marked the deals anew.
  bool Apply(TBDB& file);
  // The Player table changed under the marks: a new showing, a new table.
  void Forget() { marked_.reset(); }

 private:
  std::optional<std::vector<std::string>> marked_;
};

// SequenceList as editor lines.
std::vector<TSequenceRow> SavedSequences();
// The editor's OK: rows are trimmed and empty ones dropped; when every row is included or excluded
// and its pattern valid, SequenceList takes them and true is returned. Otherwise nothing is saved
// and rows keep all that was typed; a row neither included nor excluded is named to the user.
bool SaveSequences(std::vector<TSequenceRow>& rows);
