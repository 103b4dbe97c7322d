#pragma once
// What one reading of a file, a page or a link found. Readers fill it and show nothing; the window
// shows it (display/import_messages.h) as ImportReportText words it, and tests read its values.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TTextFileWriter;

// A fault of the text read: where it is and what is wrong there.
struct TReportFault {
  std::string Board;   // the board being read when it was met, as the file numbers it
  int Line = 0;        // the line of the file, from 1
  std::string Text;    // what is wrong, in the player's language
  std::string Quoted;  // the line as it stands, shortened
};

struct TImportReport {
  std::string Source;        // the file or address read, as it is named to the player
  std::string FetchFailure;  // why the page did not come, in the player's words; empty when it came
  // A fetch that failed for a while (a stall, a busy or unreachable server): a later try may succeed.
  bool TryLater = false;
  // The [Options] key of a service's host that is not set, so that nothing could be fetched.
  std::string UnsetHost;
  // The first faults met, in their order, as many as the message shows; FaultCount counts them all.
  std::vector<TReportFault> Faults;
  size_t FaultCount = 0;
  std::vector<std::string> Dealless;  // the boards (or rows) of the page that came without their deal
  int RowsKept = 0;                   // rows of the page written with their deal
  int RowsDropped = 0;                // rows left out
  // Everything else to tell, in the order it came; each text once, with how often it came.
  std::vector<std::pair<std::string, int>> Notes;

  void Note(const std::string& text);
  // One more fault. Past those the message shows, every entry is kept in a temporary file of the
  // report's (which its copies share) for "Error.txt", not in memory: a file of millions of faulty
  // lines holds as little as one of six.
  void Fault(TReportFault fault);
  void ClearFaults();
  // Every fault's entry, as "Error.txt" holds them, written to out; false when they were not all kept.
  bool WriteSavedFaults(TTextFileWriter& out) const;
  // The fetch failed: its reason, also told in its place among the notes.
  void FetchFailed(const std::string& failure, bool tryLater);
  // The notes of another report (a link's, a record's) as this one's.
  void Take(const TImportReport& other);
  // The notes name a working file of the program's as the player knows it (the address he pasted).
  void NameInNotes(std::string_view file, std::string_view known);
  // Nothing to tell.
  bool Quiet() const {
    return FetchFailure.empty() && UnsetHost.empty() && Faults.empty() && Notes.empty() && Dealless.empty();
  }

 private:
  // Each note's place in Notes: a page of many different texts is not searched through for each.
  std::unordered_map<std::string, size_t> seen_;
  // Every fault's entry for "Error.txt", once there are more than the message shows; none when the
  // temporary file could not be made (spoolFailed_).
  std::shared_ptr<std::FILE> spool_;
  bool spoolFailed_ = false;
  void StartSpool();
  void Spool(std::string_view entries);
};

// The message of the report, empty when it has nothing to tell: the notes (the fetch's failure
// among them; each with how often it came, the first three named and the others counted), then the
// faults by board and line (up to five in the message; from six on all of them also go to
// "Error.txt" in the folder of Source, which the message names, and the first five are shown),
// then the rows that came without their deal. The host not set is the window's to word.
std::string ImportReportText(const TImportReport& report);
