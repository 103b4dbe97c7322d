// Every reader over real pages, links and files, mutated with a fixed seed: cut anywhere, bytes
// flipped, a tag repeated many times, a number made one no bridge result has, a tag given many
// attributes. None may throw past
// its boundary or crash; under the sanitizer build none may report anything either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/file_dialog.h"
#include "core/file_names.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page.h"
#include "database/hand_history.h"
#include "database/lin_reader.h"
#include "database/live_results/live_import.h"
#include "database/live_results/tricks_from_score.h"
#include "database/pbn_reader.h"
#include "database/team_results/team_import.h"
#include "database/team_results/team_results_page.h"
#include "database/web_pages/hand_viewer_link.h"
#include "file_contents.h"
#include "live_results_fixture.h"
#include "local_http_server.h"
#include "message_recorder.h"
#include "team_results_match.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path Corpus = VORTANIX_TESTDATA;
const fs::path Fixtures = VORTANIX_TESTFIXTURES;
constexpr int MutantsPerText = 10;

// The mutants of a text: each takes one of the faults, with positions from a fixed seed, so that a
// failure can be found again.
class TMutator {
 public:
  explicit TMutator(uint32_t seed) : random_(seed) {}

  std::string Mutant(const std::string& text, int n) {
    if (text.empty()) return text;
    std::string m = text;
    switch (n % 5) {
      case 0: m.resize(Below(m.size())); break;  // cut
      case 1:
        for (int k = 0; k < 16; ++k) m[Below(m.size())] ^= char(1 + Below(255));  // flipped bytes
        break;
      case 2: {  // one tag many times over, left open
        const size_t open = m.find('<', Below(m.size()));
        const size_t close = open == std::string::npos ? open : m.find('>', open);
        const std::string tag = close == std::string::npos ? "<span>" : m.substr(open, std::min<size_t>(close - open + 1, 80));
        std::string repeated;
        for (int k = 0; k < 3000; ++k) repeated += tag;
        m.insert(open == std::string::npos ? Below(m.size()) : open, repeated);
        break;
      }
      case 4: {  // a start tag with many distinct attributes before its own, or such a tag of its own
        std::string attributes;
        for (int k = 0; k < 20000; ++k) attributes += " d" + std::to_string(k) + "=\"" + std::to_string(k) + "\"";
        const auto startsTag = [&m](size_t at) {
          return at + 1 < m.size() && std::isalpha(static_cast<unsigned char>(m[at + 1]));
        };
        size_t open = m.find('<', Below(m.size()));
        while (open != std::string::npos && !startsTag(open)) open = m.find('<', open + 1);
        if (open == std::string::npos) {
          m.insert(Below(m.size()), "<a" + attributes + " href=\"x\">");
        } else {
          size_t name = open + 1;
          while (name < m.size() && std::isalnum(static_cast<unsigned char>(m[name]))) ++name;
          m.insert(name, attributes);
        }
        break;
      }
      default: {  // numbers no bridge result has, in place of the next fifty
        const std::string huge = n % 8 == 3 ? "4294967716" : "-2147483648";
        size_t at = m.find_first_of("0123456789", Below(m.size()));
        for (int k = 0; k < 50 && at != std::string::npos; ++k) {
          const size_t end = std::min(m.find_first_not_of("0123456789", at), m.size());
          m.replace(at, end - at, huge);
          at = m.find_first_of("0123456789", at + huge.size());
        }
        break;
      }
    }
    return m;
  }

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : size_t(random_() % n); }
  std::mt19937 random_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

class NoDialog : public TFileDialog {
 public:
  bool Execute() override { return false; }
};

class ReaderMutations : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Corpus)) GTEST_SKIP() << CorpusMissing(Corpus);
    InitDir = AppDataDir = folder.Path().string();
    Options.DownloadFolder = folder.File("downloads");
    fs::create_directories(Options.DownloadFolder);
  }
  void TearDown() override { BridgeFile.reset(); }

  // Runs read over each text as it is, which must read (read gives true), and over every mutant of
  // it; a reader that throws fails the test.
  void OverMutants(const std::vector<fs::path>& files, const std::function<bool(const std::string&)>& read) {
    uint32_t seed = 20261216;  // fixed, one more for each file
    for (const fs::path& file : files) {
      ASSERT_TRUE(fs::exists(file)) << file;
      const std::string text = FileContents(file.string());
      EXPECT_TRUE(read(text)) << file << " as it is; said: " << ::testing::PrintToString(messages.shown);
      messages.shown.clear();
      TMutator mutator(seed++);
      for (int n = 0; n < MutantsPerText; ++n) {
        SCOPED_TRACE(file.filename().string() + " mutant " + std::to_string(n));
        const std::string mutant = mutator.Mutant(text, n);
        EXPECT_NO_THROW(read(mutant));
        messages.shown.clear();
      }
    }
  }
  void NewFile(const std::string& name) { BridgeFile = std::make_unique<TBridgeINI>(folder.File(name)); }

  TempFolder folder;
  MessageRecorder messages;
  int fileNumber = 0;  // each mutant's own file
};

// The live results pages, and the hand-viewer links of their rows, through the import as the
// download dialog runs it.
TEST_F(ReaderMutations, LivePagesAndTheirLinks) {
  const THandViewerReader readLink = [](const std::string& id, const std::string& link, TImportReport& report) {
    return ReadHandViewerLink(id, link, report, [](THand declarer, int32_t scoreNS, ContractCode code) {
      return TricksFromScore(declarer, scoreNS, code, LiveBoardNumber);
    });
  };
  const fs::path live = Corpus / "html/acbl-live";
  const std::string handRecords = folder.File("hand_records.html");
  std::ofstream(handRecords) << HandRecordsPage();
  OverMutants({live / "recap-NABC242-VZLM-session6-W-EW-7_raw.html", live / "scorecard-event2604321-session2-A-EW-4.html",
               handRecords},
              [&](const std::string& page) {
                LocalHttpServer server({{"/page", {200, page}}});
                bool read = false, dealless = false;
                for (int kind : {lpRecapScores, lpHandRecords}) {
                  TImportReport report;
                  read = ImportWebHands(kind, server.Url("/page"), readLink, report) == 1 || read;
                  // The server has no board pages: a page read whole ends in the note that its
                  // boards came without their deals.
                  dealless = dealless || (!report.Dealless.empty() && report.RowsKept == 0);
                }
                return read || dealless;
              });
  std::vector<fs::path> links;
  const fs::path linkFile = Corpus / "lin/handviewer/acbl_live_handviewer_links.txt";
  for (const std::string& line : Lines(FileContents(linkFile.string())))
    if (line.starts_with("http")) {
      links.push_back(folder.File("link" + std::to_string(links.size()) + ".txt"));
      std::ofstream(links.back()) << line;
      if (links.size() == 4) break;
    }
  links.push_back(Corpus / "lin/handviewer/pbntools_deal1_link.txt");
  OverMutants(links, [&](const std::string& link) {
    TImportReport report;
    const bool pasted = ImportWebHands(lpHandViewerLink, link, readLink, report) == 1;
    // Also as a recap row's Play cell, its anchor read by the HTML parser.
    const bool cell =
        ImportWebHands(lpHandViewerLink, "<a href=\"" + link + "\">Play</a>" + link, readLink, report) == 1;
    return pasted && cell;
  });
}

TEST_F(ReaderMutations, TeamPage) {
  FixedPlayerName = "mlang";
  OpenTeamMatch(folder.File("match.sql"));
  MatchEvent = TeamMatchEvent;
  MatchDate = TeamMatchDate;
  OverMutants({Fixtures / "team_results/team_match.html"}, [&](const std::string& page) {
    TeamPage = page;
    BridgeFile->DealRec.ID = "1";
    TImportReport report;
    return ReadTeamResultsPage(*BridgeFile, report) == 0;
  });
}

TEST_F(ReaderMutations, ClubPages) {
  OverMutants({Fixtures / "club_results/composer.html", Fixtures / "club_results/composer_hand.html",
               Fixtures / "club_results/acblmerge.html", Fixtures / "club_results/diagram.html"},
              [&](const std::string& page) {
                NewFile("club" + std::to_string(++fileNumber) + ".sql");
                const std::vector<std::string> lines = Lines(page);
                TImportReport report;
                return ReadClubPage(lines, FindClubPageMark(lines), *BridgeFile, "Fixed Player", "2024.11.13", report);
              });
}

TEST_F(ReaderMutations, HandHistories) {
  NoDialog dialog;
  OverMutants({Corpus / "html/bbo/myhands_hands_history.html"}, [&](const std::string& page) {
    const std::string source = Options.DownloadFolder + "/BBO hands.ddb";
    std::ofstream(source, std::ios::binary) << page;
    TImportReport report;
    return ImportHandHistory(source, folder.File("history" + std::to_string(++fileNumber) + ".sql"), dialog, report);
  });
}

TEST_F(ReaderMutations, LinAndPbnFiles) {
  OverMutants({Corpus / "lin/vugraph/42302.lin", Corpus / "lin/bbo-tourney/myhands_3399598383.lin",
               Corpus / "lin/endplay/example1.lin"},
              [&](const std::string& text) {
                NewFile("lin" + std::to_string(++fileNumber) + ".sql");
                TImportReport report;
                ImportLin(text, *BridgeFile, "2024.01.01", BridgeFile->DealRec, report);
                return BridgeFile->CountRows("Game") > 0;
              });
  OverMutants({Corpus / "pbn/collection/Cap98bu1.pbn", Corpus / "pbn/collection/CommonGame_2020-02-21.pbn"},
              [&](const std::string& text) {
    const std::string pbn = folder.File("mutant" + std::to_string(++fileNumber) + ".pbn");
    std::ofstream(pbn, std::ios::binary) << text;
    TBDB db(folder.File("pbn" + std::to_string(fileNumber) + ".sql"));
    TFillRecord rec;
    TPbnReader(db, rec, pbn).Run(LoadText(pbn));
    return db.CountRows("Game") > 0;
  });
}

}  // namespace
