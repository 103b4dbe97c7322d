#pragma once
// Pages of the live results service served from 127.0.0.1 and imported into a database in the
// test's own folder; a hand-viewer link reader that records what it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/program_values.h"
#include "database/bridge_file.h"
#include "database/live_results/live_import.h"
#include "file_contents.h"
#include "local_http_server.h"
#include "message_recorder.h"
#include "report_text.h"
#include "temp_folder.h"
#include "corpus_folder.h"

inline const std::filesystem::path LivePages = std::filesystem::path(VORTANIX_TESTDATA) / "html/acbl-live";
inline const char* const RecapPage = "recap-NABC242-VZLM-session6-W-EW-7_raw.html";
inline const char* const ScorecardPage = "scorecard-event2604321-session2-A-EW-4.html";
inline std::string BoardPage(int board) {
  return "board-detail-event2604321-session2-A-board" + std::to_string(board) + ".html";
}

// The deals of the boards whose pages the corpus holds, as their diagrams show them.
inline const std::map<int, std::string> BoardPageDeals = {
    {1, "N:T9875.92.AKQ.QT4 J4.J75.T8652.J76 KQ632.AQT4..A832 A.K863.J9743.K95"},
    {3, "N:T97642.K5.T42.A8 Q3.T863.85.JT963 5.QJ942.AK7.KQ74 AKJ8.A7.QJ963.52"},
    {6, "N:T95.A4.KT754.K54 A874.KJ973.2.862 Q63.Q86.J63.AQJT KJ2.T52.AQ98.973"}};

inline std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

// A session's hand records as the reader's marks describe them, the boards' hands taken from the
// board pages of the corpus: each board's dealer, vulnerability, number and diagram.
inline std::string HandRecordsPage(const std::string& title = "Apr 25, 2026 - Saturday 2:30 pm") {
  std::string page;
  for (int i = 0; i < 150; ++i) page += "<p>before the title</p>\n";
  page += "<h1>" + title + "</h1>\n<h2>Palo Alto Sectional</h2>\n<h3>Open Pairs</h3>\n";
  for (int board : {1, 3}) {
    const std::vector<std::string> lines = TextLines(FileContents((LivePages / BoardPage(board)).string()));
    const auto after = [&lines](const char* comment) {
      for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find(comment) != std::string::npos) return lines[i + 1];
      return std::string("hand not found");
    };
    page += std::string(board == 1 ? "<span>Dlr: N</span>\n<span>Vul: None</span>\n"
                                   : "<span>Dlr: S</span>\n<span>Vul: E-W</span>\n") +
            "</div>\n<div class='board-num'>\n<span>" + std::to_string(board) + "</span>\n</div>\n" +
            "<div class=\"hand\"><!-- north hand -->\n" + after("<!-- north hand -->") + "\n" +
            "<div class=\"inner-slice left\"><!-- west hand -->\n" + after("<!-- west hand -->") + "\n" +
            "<div class=\"inner-slice right\"><!-- east hand -->\n" + after("<!-- east hand -->") + "\n" +
            "<div class=\"hand\"><!-- south hand -->\n" + after("<!-- south hand -->") + "\n";
  }
  return page + "</body></html>\n";
}

class LiveImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(LivePages)) GTEST_SKIP() << CorpusMissing(LivePages);
    InitDir = folder.File("databases");
    AppDataDir = folder.File("settings");
    std::filesystem::create_directories(InitDir);
    std::filesystem::create_directories(AppDataDir);
  }

  static std::string Page(const std::string& name) { return FileContents((LivePages / name).string()); }
  static LocalHttpServer::Reply Ok(std::string body) { return {200, std::move(body)}; }
  static std::unique_ptr<LocalHttpServer> Serve(std::map<std::string, LocalHttpServer::Reply> routes) {
    return std::make_unique<LocalHttpServer>(std::move(routes));
  }

  // The board pages come from the page's own server, as the program fetches them.
  int Import(int kind, const std::string& address, const LocalHttpServer&) { return Import(kind, address, ReadLink()); }
  // The import, its report kept and told as the window tells it.
  int Import(int kind, const std::string& address, const THandViewerReader& readLink, const std::string& root = "") {
    report = {};
    const int made = ImportWebHands(kind, address, readLink, report, root);
    TellReport(report);
    return made;
  }
  // Records each link with the row's values the reader finds in the record, and stores a deal and
  // a play as the real reader would, so a later row can be seen not to take the play over.
  THandViewerReader ReadLink(int result = 1) {
    return [this, result](const std::string& id, const std::string& link, TImportReport&) {
      TFillRecord& rec = BridgeFile->DealRec;
      links.push_back({id, link, LiveBoardNumber, rec.ScoreValue, rec.DeclarerSeat, rec.ContractCode});
      rec.PlayList = {"W", "HA"};
      BridgeFile->SetTag(id, "Play", "W,HA", rec);
      if (result == 1) BridgeFile->SetTag(id, "Deal", BoardPageDeals.at(1), rec);
      return result;
    };
  }

  std::string Game(int id, const std::string& column) const {
    TRowSet rows = BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {(long long)id});
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  std::string Data(int id, const std::string& key) const {
    return BridgeFile->GetDataValue(std::to_string(id), key, "<none>");
  }
  int Count(const std::string& table) const {
    return std::stoi(BridgeFile->Connection.Select("SELECT Count(*) FROM " + table).Field(0));
  }

  struct TLinkCall {
    std::string id, link;
    int board, scoreNS;
    THand declarer;
    ContractCode code;
  };
  std::vector<TLinkCall> links;
  TempFolder folder;
  MessageRecorder messages;
  TImportReport report;  // of the last import
};
