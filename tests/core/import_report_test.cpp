#include "core/import_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Many(size_t kinds, size_t each) {
  std::vector<std::string> texts;
  for (size_t n = 0; n < each; ++n)
    for (size_t k = 0; k < kinds; ++k) texts.push_back("row " + std::to_string(k));
  return texts;
}

TImportReport Faulty(size_t faults, const std::string& source) {
  TImportReport report;
  report.Source = source;
  for (size_t n = 1; n <= faults; ++n)
    report.Fault({std::to_string(n), int(10 * n), "Bad " + std::to_string(n), "[Bad \"" + std::to_string(n) + "\"]"});
  return report;
}

std::string Entry(int n) {
  return "\nBoard " + std::to_string(n) + "\nBad " + std::to_string(n) + "\n[Bad \"" + std::to_string(n) +
         "\"]\nLook near line " + std::to_string(10 * n) + "\n";
}

}  // namespace

// The notes of one reading as one message: each text once with its count, the first three named,
// the rest counted; a reading of nothing to tell gives none.
TEST(ImportReport, NotesMakeOneMessage) {
  const struct {
    const char* name;
    std::vector<std::string> notes;
    std::string text;
  } cases[] = {
      {"none", {}, ""},
      {"one", {"a"}, "a"},
      {"repeats counted in the order first met", {"b", "a", "b", "b"}, "b (3 times)\n\na"},
      {"beyond three only counted", Many(5, 2),
       "row 0 (2 times)\n\nrow 1 (2 times)\n\nrow 2 (2 times)\n\nOther messages passed over: 2"},
      // a page of a fault in each of its many rows, each named apart
      {"many kinds", Many(50000, 1), "row 0\n\nrow 1\n\nrow 2\n\nOther messages passed over: 49997"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TImportReport report;
    for (const std::string& text : c.notes) report.Note(text);
    EXPECT_EQ(ImportReportText(report), c.text);
    EXPECT_EQ(report.Quiet(), c.notes.empty());
  }
}

// A record's report taken into its page's: the notes keep their counts, the first failure stays.
TEST(ImportReport, TakesAnotherReport) {
  TImportReport page, link;
  page.Note("a");
  link.Note("a");
  link.Note("b");
  link.Note("b");
  link.FetchFailed("Cannot open URL: x (HTTP status 503)", true);
  link.Dealless = {"4"};
  page.Take(link);
  EXPECT_EQ(page.Notes, (std::vector<std::pair<std::string, int>>{
                            {"a", 2}, {"b", 2}, {"Cannot open URL: x (HTTP status 503)", 1}}));
  EXPECT_EQ(page.FetchFailure, "Cannot open URL: x (HTTP status 503)");
  EXPECT_TRUE(page.TryLater);
  EXPECT_EQ(page.Dealless, std::vector<std::string>{"4"});
}

// Faults by board and line: up to five in the message; six or more also go whole to Error.txt in
// the file's folder, which the message names, with the first five shown.
TEST(ImportReport, FaultsBeyondFiveGoToTheErrorFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("import_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string pbn = (folder / "club.pbn").string(), errorFile = (folder / "Error.txt").string();

  std::string five;
  for (int n = 1; n <= 5; ++n) five += Entry(n);
  EXPECT_EQ(ImportReportText(Faulty(5, pbn)), five);
  EXPECT_FALSE(std::filesystem::exists(errorFile));

  EXPECT_EQ(ImportReportText(Faulty(6, pbn)),
            "6 total errors in\n" + pbn + "\nAll error messages saved in \n" + errorFile + "\n" + five);
  std::ifstream in(errorFile, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(saved.find("Board 6\r\nBad 6"), saved.rfind("Board 6\r\nBad 6"));
  EXPECT_NE(saved.find("\r\nLook near line 60\r\n"), std::string::npos);

  // However many faults, the report holds the five it shows; the error file has them all, in order,
  // those of a report taken in after its own.
  for (const size_t own : {size_t(3), size_t(20000)}) {
    SCOPED_TRACE(own);
    TImportReport many = Faulty(own, pbn);
    many.Take(Faulty(20000, pbn));
    EXPECT_EQ(many.Faults.size(), 5u);
    EXPECT_EQ(many.FaultCount, own + 20000);
    const std::string text = ImportReportText(many);
    EXPECT_TRUE(text.starts_with(std::to_string(own + 20000) + " total errors in\n")) << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with(Entry(own >= 5 ? 5 : int(5 - own)))) << "the first five shown";
    std::ifstream all(errorFile, std::ios::binary);
    const std::string entries((std::istreambuf_iterator<char>(all)), {});
    size_t count = 0;
    for (size_t at = entries.find("Look near"); at != std::string::npos; at = entries.find("Look near", at + 1)) ++count;
    EXPECT_EQ(count, own + 20000);
    EXPECT_TRUE(entries.ends_with("\r\nLook near line 200000\r\n"));
    // A fault met after the message joins the end, and the next message's file has them all.
    many.Fault({"late", 999999, "Late", "[Late]"});
    ImportReportText(many);
    std::ifstream again(errorFile, std::ios::binary);
    const std::string later((std::istreambuf_iterator<char>(again)), {});
    EXPECT_TRUE(later.starts_with(entries));
    EXPECT_TRUE(later.ends_with("\r\nLook near line 999999\r\n"));
  }
  TImportReport cleared = Faulty(100, pbn);
  cleared.ClearFaults();
  EXPECT_TRUE(cleared.Quiet());
  EXPECT_EQ(cleared.FaultCount, 0u);

  // The rows of a page without their deal follow, counted against all of its rows.
  TImportReport rows;
  rows.Note("note");
  rows.RowsKept = 3;
  rows.Dealless = {"2", "5"};
  EXPECT_EQ(ImportReportText(rows),
            "note\n\n2 of 5 boards came without their deal (the board's page could not be read) and are left out.");
  rows.RowsKept = 0;
  EXPECT_EQ(ImportReportText(rows), "note\n\nNo board of this page came with its deal: no collection was made.");
  std::filesystem::remove_all(folder);
}
