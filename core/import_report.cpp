#include "core/import_report.h"

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"

void TImportReport::Note(const std::string& text) {
  if (text.empty()) return;
  const auto [at, added] = seen_.try_emplace(text, Notes.size());
  if (added) Notes.emplace_back(text, 1);
  else ++Notes[at->second].second;
}

void TImportReport::FetchFailed(const std::string& failure, bool tryLater) {
  if (FetchFailure.empty()) {
    FetchFailure = failure;
    TryLater = tryLater;
  }
  Note(failure);
}

void TImportReport::Take(const TImportReport& other) {
  if (FetchFailure.empty()) {
    FetchFailure = other.FetchFailure;
    TryLater = other.TryLater;
  }
  if (UnsetHost.empty()) UnsetHost = other.UnsetHost;
  Faults.insert(Faults.end(), other.Faults.begin(), other.Faults.end());
  Dealless.insert(Dealless.end(), other.Dealless.begin(), other.Dealless.end());
  for (const auto& [text, times] : other.Notes) {
    Note(text);
    Notes[seen_[text]].second += times - 1;
  }
}

namespace {

// A few kinds of note are named; the rest only counted.
constexpr size_t kNamedNotes = 3;
// Up to this many faults are shown whole; more go to the error file as well.
constexpr size_t kShownFaults = 5;

std::string FaultEntry(const TReportFault& fault) {
  return "\n" + Msg("spbn_board", "Board ") + fault.Board + "\n" + fault.Text + "\n" + fault.Quoted + "\n" +
         Msg("spbn_looknear", "Look near line ") + IntToStr(fault.Line);
}

std::string NotesText(const TImportReport& report) {
  std::string text;
  for (size_t i = 0; i < report.Notes.size() && i < kNamedNotes; ++i) {
    const auto& [note, times] = report.Notes[i];
    if (i > 0) text += "\n\n";
    text += note;
    if (times > 1) text += " (" + IntToStr(times) + Msg("sb_timesshown", " times") + ")";
  }
  if (report.Notes.size() > kNamedNotes)
    text += "\n\n" + Msg("sb_moremessages", "Other messages passed over: ") +
            IntToStr((long long)(report.Notes.size() - kNamedNotes));
  return text;
}

std::string FaultsText(const TImportReport& report) {
  std::string text;
  const std::vector<TReportFault>& faults = report.Faults;
  if (faults.size() <= kShownFaults) {
    for (const TReportFault& fault : faults) text += FaultEntry(fault) + "\n";
    return text;
  }
  std::string folder = ExtractFileDir(report.Source);
  if (folder.empty()) folder = ".";
  const std::string errorFile = folder + "/Error.txt";
  bool saved = true;
  try {
    TTextFileWriter out(errorFile);
    for (const TReportFault& fault : faults) out.WriteLine(ReplaceAll(FaultEntry(fault), "\n", "\r\n"));
    out.Close();
  } catch (const InOutError&) {
    saved = false;
  }
  text = IntToStr(int(faults.size())) + Msg("spbn_totalerrors", " total errors in") + "\n" + report.Source + "\n";
  if (saved)
    text += Msg("spbn_errorssaved", "All error messages saved in ") + "\n" + errorFile + "\n";
  else
    text += Msg("spbn_errorsnotsaved", "The error messages could not be saved in ") + "\n" + errorFile + "\n";
  for (size_t i = 0; i < kShownFaults; ++i) text += FaultEntry(faults[i]) + "\n";
  return text;
}

std::string DeallessText(const TImportReport& report) {
  if (report.Dealless.empty()) return "";
  if (report.RowsKept == 0) return Msg("sb_nodeals", "No board of this page came with its deal: no collection was made.");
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
