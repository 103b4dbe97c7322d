#pragma once
// The baseline of the web imports: the page fetched by libcurl with nothing set but the address,
// and the rows the import wrote put into a new collection by bare prepared inserts, synced as the
// import's new file is.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <filesystem>
#include <string>

#include "bare_insert.h"
#include "ratio_reporter.h"
#include "database/deal_database.h"

inline size_t AppendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// The body of the page at url; empty when the fetch fails. caFile, when given, is the only
// certificate trusted (the test server's).
inline std::string BareFetch(const std::string& url, const std::string& caFile = "") {
  CURL* curl = curl_easy_init();
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(curl) != CURLE_OK) body.clear();
  curl_easy_cleanup(curl);
  return body;
}

// The benchmark loop of the baseline, into file.
inline void BareFetchAndInsert(benchmark::State& state, const std::string& url, const std::string& file,
                               const BareRows& rows) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    state.ResumeTiming();
    // The import makes its collection anew each time, so the baseline makes its own the same way.
    { TBDB created(file); }
    if (BareFetch(url).empty()) state.SkipWithError("fetch failed");
    sqlite3* db = OpenBareImport(file);
    InsertRowsBare(db, rows);
    sqlite3_close(db);
    SyncBareFile(file);
  }
  CountWork(state, StoredRows(file));
}
