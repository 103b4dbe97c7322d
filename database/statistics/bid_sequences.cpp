/*
 * Turns the saved list of bidding patterns into SQL updates of Player.FC and makes the file's
 * filter ask for FC=1. Apply compares the list with the copy it last marked; a difference runs
 * MarkBidSequences, which parses the entries and sends each pattern, expanded to concrete suits,
 * as a LIKE update. The editor works on the same global SequenceList through SavedSequences and
 * SaveSequences, so a saved change shows up as a difference at the next Apply.
 */
#include "database/statistics/bid_sequences.h"

#include <algorithm>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/text_utils.h"
#include "database/deal_database.h"

namespace {

constexpr std::string_view SequenceChars = "-_?1234567CDHSNXMP";
constexpr std::string_view AskFC = " AND (FC=1)";

// Every text that holds the mark becomes two: the mark made a throughout, then made b.
void Expand(std::vector<std::string>& variants, char mark, char a, char b) {
  std::vector<std::string> expanded;
  for (const std::string& text : variants) {
    if (text.find(mark) == std::string::npos) {
      expanded.push_back(text);
      continue;
    }
    // With the mark m, 1m-P-2m gives 1C-P-2C and 1D-P-2D, never a mix of the two.
    for (char suit : {a, b}) {
      std::string variant = text;
      std::replace(variant.begin(), variant.end(), mark, suit);
      expanded.push_back(variant);
    }
  }
  variants = std::move(expanded);
}

bool Flag(std::string_view text) { return text == "1"; }

// The filter asks for the marks once, however often the sequences are applied to it.
void AskForMarks(TBDB& file) {
  if (file.Filter.find(AskFC) == std::string::npos) file.Filter += AskFC;
}

}  // namespace

bool SeqOK(std::string_view pattern) {
  return std::all_of(pattern.begin(), pattern.end(), [](char c) {
    // Lower-case letters are turned into their ASCII capitals before the lookup, so m and M both
    // pass.
    return SequenceChars.find(c >= 'a' && c <= 'z' ? char(c - 32) : c) != std::string_view::npos;
  });
}

std::vector<std::string> SequenceVariants(const std::string& pattern) {
  std::vector<std::string> variants{pattern};
  // 1m-P-1M grows to two texts here and to four at the next step: 1C-P-1H, 1C-P-1S, 1D-P-1H,
  // 1D-P-1S.
  Expand(variants, 'm', 'C', 'D');
  Expand(variants, 'M', 'H', 'S');
  return variants;
}

void SetFC(TBDB& file, int value, const std::string& condition) {
  file.Connection.Exec("UPDATE Player SET FC = " + IntToStr(value) + " WHERE " + condition);
}

void ApplySequence(TBDB& file, int value, const std::string& pattern) {
  // The percent signs let the pattern stand anywhere in BidSeq, and an underscore in it acts as
  // LIKE's one-character wildcard.
  for (const std::string& variant : SequenceVariants(pattern))
    file.Connection.Exec("UPDATE Player SET FC = ? WHERE BidSeq LIKE ?", {(long long)value, "%" + variant + "%"});
}

void MarkBidSequences(TBDB& file) {
  // Without sequences the filter never asks for FC, and showing the filter writes nothing.
  const std::vector<TSequenceRow> sequences = SavedSequences();
  if (sequences.empty()) return;
  SetFC(file, 1, "FP>0");
  if (std::any_of(sequences.begin(), sequences.end(), [](const TSequenceRow& row) { return row.Include; })) {
    // Include patterns can only raise marks, so the rows must start from 0 again.
    SetFC(file, 0, "FP>0");
    for (const TSequenceRow& row : sequences)
      if (row.Include) ApplySequence(file, 1, row.Text);
  }
  // Excludes run last so that they win over an include on the same deal.
  for (const TSequenceRow& row : sequences)
    if (!row.Include) ApplySequence(file, 0, row.Text);
  AskForMarks(file);
}

bool TSequenceMarks::Apply(TBDB& file) {
  // An unset marked_ equals no list, not even an empty one, so the first call and a call after
  // Forget go on to mark.
  if (marked_ == SequenceList) {
    if (!SequenceList.empty()) AskForMarks(file);
    return false;
  }
  marked_.reset();  // a marking that fails marks nothing known
  MarkBidSequences(file);
  marked_ = SequenceList;
  return true;
}

std::vector<TSequenceRow> SavedSequences() {
  std::vector<TSequenceRow> rows;
  for (const std::string& entry : SequenceList) {
    // In "1,0,1C-P-1H" the commas are at 1 and 3, so the pattern starts at 4.
    const size_t first = entry.find(','), second = first == std::string::npos ? first : entry.find(',', first + 1);
    const std::string_view text = entry;
    TSequenceRow row;
    row.Include = Flag(text.substr(0, first));
    if (second != std::string::npos) {
      row.Exclude = Flag(text.substr(first + 1, second - first - 1));
      row.Text = text.substr(second + 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool SaveSequences(std::vector<TSequenceRow>& rows) {
  bool ok = true;
  // The index stands still after an erase, because the next row has moved into its place.
  for (size_t i = 0; i < rows.size();) {
    TSequenceRow& row = rows[i];
    row.Text = std::string(TrimControls(row.Text));
    if (row.Text.empty()) {
      rows.erase(rows.begin() + std::ptrdiff_t(i));
      continue;
    }
    if (!row.Include && !row.Exclude) {
      ShowMessage(row.Text + ": " + Msg("sb_seqincexc", "Each sequence must be included or excluded"));
      ok = false;
    } else if (!SeqOK(row.Text)) {
      ok = false;
    }
    ++i;
  }
  // A bad row does not end the loop, so one pass names every row without a choice before anything
  // is saved.
  if (!ok) return false;
  SequenceList.clear();
  for (const TSequenceRow& row : rows)
    SequenceList.push_back(std::string(row.Include ? "1" : "0") + "," + (row.Exclude ? "1" : "0") + "," + row.Text);
  return true;
}
