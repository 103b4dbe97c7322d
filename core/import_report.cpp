/*
 * Gathers what one reading turned up and words it as a single message. Repeated notes are counted
 * through an index by text, while faults go to a short list in memory and, once there are more
 * than five, also to a temporary spool that begins with the first one. ImportReportText joins the
 * wording of notes, faults and missing deals; with more than five faults it also tries to write
 * Error.txt, so asking for the text touches the disk.
 */
#include "core/import_report.h"

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"

// seen_ maps each text to its index in Notes. try_emplace offers the next free index but leaves an
// existing one alone, so a repeat only raises the count. Whoever reorders or erases Notes must
// rebuild seen_.
void TImportReport::Note(const std::string& text) {
  if (text.empty()) return;
  const auto [at, added] = seen_.try_emplace(text, Notes.size());
  if (added) Notes.emplace_back(text, 1);
  else ++Notes[at->second].second;
}

namespace {

// Up to this many faults are shown whole; more go to the error file as well.
constexpr size_t kShownFaults = 5;

std::string FaultEntry(const TReportFault& fault) {
  return "\n" + Msg("spbn_board", "Board ") + fault.Board + "\n" + fault.Text + "\n" + fault.Quoted + "\n" +
         Msg("spbn_looknear", "Look near line ") + IntToStr(fault.Line);
}

// Hands the whole text of a temporary file to each, a block at a time; false on a reading error.
template <class Each>
bool ReadWhole(std::FILE* file, Each each) {
  // The stream is both written and read, and C requires a seek between the two; this one also
  // returns to the first entry.
  std::fseek(file, 0, SEEK_SET);
  char block[1 << 16];
  for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) each(std::string_view(block, n));
  return !std::ferror(file);
}

// A fault's entry as the error file holds it, its lines ended by CR LF.
std::string SavedEntry(const TReportFault& fault) { return ReplaceAll(FaultEntry(fault), "\n", "\r\n") + "\r\n"; }

}  // namespace

void TImportReport::StartSpool() {
  if (spoolFailed_) return;
  spool_.reset(std::tmpfile(), [](std::FILE* file) { std::fclose(file); });
  if (!spool_) {
    spoolFailed_ = true;
    return;
  }
  // The faults held in memory go in first, so that the spool is complete from the first fault on.
  for (const TReportFault& kept : Faults) Spool(SavedEntry(kept));
}

void TImportReport::Spool(std::string_view entries) {
  if (!spool_) return;
  // ReadWhole moves the position, perhaps through another copy of the report, so each write seeks
  // the end again.
  std::fseek(spool_.get(), 0, SEEK_END);
  // After a short write the whole spool is given up rather than kept with a gap, and
  // WriteSavedFaults then returns false.
  if (std::fwrite(entries.data(), 1, entries.size(), spool_.get()) != entries.size()) {
    spool_.reset();
    spoolFailed_ = true;
  }
}

// The fifth fault is only kept in memory; the sixth starts the spool, which takes the five kept
// ones and then the sixth itself.
void TImportReport::Fault(TReportFault fault) {
  if (++FaultCount > kShownFaults) {
    if (!spool_) StartSpool();
    Spool(SavedEntry(fault));
  }
  if (Faults.size() < kShownFaults) Faults.push_back(std::move(fault));
}

bool TImportReport::WriteSavedFaults(TTextFileWriter& out) const {
  return spool_ && ReadWhole(spool_.get(), [&](std::string_view block) { out.Write(block); });
}

void TImportReport::ClearFaults() {
  Faults.clear();
  FaultCount = 0;
  spool_.reset();
  spoolFailed_ = false;
}

// TryLater is set together with the first failure, so that both speak of the same fetch; later
// failures become notes only.
void TImportReport::FetchFailed(const std::string& failure, bool tryLater) {
  if (FetchFailure.empty()) {
    FetchFailure = failure;
    TryLater = tryLater;
  }
  Note(failure);
}

void TImportReport::NameInNotes(std::string_view file, std::string_view known) {
  // The changed texts make the old keys stale, so the index is rebuilt; places and counts in Notes
  // stay as they are.
  seen_.clear();
  for (size_t at = 0; at < Notes.size(); ++at) {
    Notes[at].first = ReplaceAll(Notes[at].first, file, known);
    seen_.try_emplace(Notes[at].first, at);
  }
}

void TImportReport::Take(const TImportReport& other) {
  if (FetchFailure.empty()) {
    FetchFailure = other.FetchFailure;
    TryLater = other.TryLater;
  }
  if (UnsetHost.empty()) UnsetHost = other.UnsetHost;
  // Up to five faults are all in the other's memory; beyond that only its spool has them all.
  if (other.FaultCount <= kShownFaults) {
    for (const TReportFault& fault : other.Faults) Fault(fault);
  } else {
    // This must run before Faults grows below, or the added faults would be spooled twice. With 3
    // faults here and 7 there, the spool gets 3 and then 7 entries, FaultCount becomes 10 and
    // Faults takes 2 more.
    if (!spool_) StartSpool();
    if (!other.spool_ || !ReadWhole(other.spool_.get(), [&](std::string_view block) { Spool(block); })) {
      spool_.reset();
      spoolFailed_ = true;
    }
    FaultCount += other.FaultCount;
    for (size_t i = 0; i < other.Faults.size() && Faults.size() < kShownFaults; ++i) Faults.push_back(other.Faults[i]);
  }
  Dealless.insert(Dealless.end(), other.Dealless.begin(), other.Dealless.end());
  for (const auto& [text, times] : other.Notes) {
    Note(text);
    // Note has already counted one, so a note that came 4 times there adds 1 + 3.
    Notes[seen_[text]].second += times - 1;
  }
}

namespace {

// A few kinds of note are named; the rest only counted.
constexpr size_t kNamedNotes = 3;

std::string NotesText(const TImportReport& report) {
  std::string text;
  for (size_t i = 0; i < report.Notes.size() && i < kNamedNotes; ++i) {
    const auto& [note, times] = report.Notes[i];
    if (i > 0) text += "\n\n";
    text += note;
    if (times > 1) text += " (" + IntToStr(times) + Msg("sb_timesshown", " times") + ")";
  }
  // Counts the different texts left over, not how often they came: 5 notes give three named and a
  // 2 here.
  if (report.Notes.size() > kNamedNotes)
    text += "\n\n" + Msg("sb_moremessages", "Other messages passed over: ") +
            IntToStr((long long)(report.Notes.size() - kNamedNotes));
  return text;
}

std::string FaultsText(const TImportReport& report) {
  std::string text;
  const std::vector<TReportFault>& faults = report.Faults;
  if (report.FaultCount <= kShownFaults) {
    for (const TReportFault& fault : faults) text += FaultEntry(fault) + "\n";
    return text;
  }
  std::string folder = ExtractFileDir(report.Source);
  if (folder.empty()) folder = ".";
  const std::string errorFile = folder + "/Error.txt";
  bool saved = false;
  try {
    TTextFileWriter out(errorFile);
    saved = report.WriteSavedFaults(out);
    // Closing inside the try lets an InOutError raised at this point count as not saved too.
    if (saved) out.Close();
  } catch (const InOutError&) {
    saved = false;
  }
  text = IntToStr((long long)report.FaultCount) + Msg("spbn_totalerrors", " total errors in") + "\n" + report.Source + "\n";
  if (saved)
    text += Msg("spbn_errorssaved", "All error messages saved in ") + "\n" + errorFile + "\n";
  else
    text += Msg("spbn_errorsnotsaved", "The error messages could not be saved in ") + "\n" + errorFile + "\n";
  // Fault and Take leave five entries in Faults whenever FaultCount exceeds five, so the index
  // stays in range.
  for (size_t i = 0; i < kShownFaults; ++i) text += FaultEntry(faults[i]) + "\n";
  return text;
}

std::string DeallessText(const TImportReport& report) {
  if (report.Dealless.empty()) return "";
  if (report.RowsKept == 0) return Msg("sb_nodeals", "No board of this page came with its deal: no collection was made.");
  // The total is kept plus missing: 9 rows kept and 3 without a deal read as "3 of 12".
  return IntToStr(static_cast<long long>(report.Dealless.size())) + Msg("sb_dealless", " of ") +
         IntToStr(report.RowsKept + int(report.Dealless.size())) +
         Msg("sb_dealless2", " boards came without their deal (the board's page could not be read) and are left out.");
}

}  // namespace

std::string ImportReportText(const TImportReport& report) {
  std::string text;
  for (const std::string& part : {NotesText(report), FaultsText(report), DeallessText(report)}) {
    if (part.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += part;
  }
  return text;
}
