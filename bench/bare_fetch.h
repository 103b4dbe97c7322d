#pragma once
// The baseline of the web import benchmarks: one page fetched with libcurl's defaults, nothing else.
#include <curl/curl.h>

#include <string>

inline size_t AppendBareBody(char* data, size_t size, size_t count, void* body) {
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
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBareBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(curl) != CURLE_OK) body.clear();
  curl_easy_cleanup(curl);
  return body;
}
