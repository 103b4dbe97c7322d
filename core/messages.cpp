/*
 * Looks up message texts by identifier and passes finished messages to the current sink.
 * LoadTranslationFile parses a .po file into a fresh map and hands it to SetTranslations, after
 * which Msg finds the new texts. The translations and the sink are shared by the whole program,
 * and ResetMessages puts both back to their defaults.
 */
#include "core/messages.h"

#include <fstream>
#include <iostream>

#include "core/program_state.h"

namespace {

// The transparent comparator lets Msg search with a string_view without building a string.
std::map<std::string, std::string, std::less<>> translations;

class StderrSink : public MessageSink {
 public:
  void Show(const std::string& text) override { std::cerr << text << '\n'; }
  bool AskYesNo(const std::string& text) override {
    std::cerr << text << " [no]\n";
    return false;
  }
};

StderrSink stderrSink;
MessageSink* currentSink = &stderrSink;

// The text of a quoted .po string, with its escapes resolved.
std::string PoString(const std::string& line, size_t from) {
  // Reads from the first quote to the next unescaped one. After a backslash, n and t become
  // newline and tab, and another character stands for itself, so \" gives a plain quote.
  std::string out;
  size_t q = line.find('"', from);
  if (q == std::string::npos) return out;
  for (size_t i = q + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      char c = line[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += line[i];
    }
  }
  return out;
}

}  // namespace

std::string Msg(std::string_view id, std::string_view english) {
  auto it = translations.find(id);
  // An entry with an empty text counts as untranslated and falls back to English.
  if (it == translations.end() || it->second.empty()) return std::string(english);
  return it->second;
}

void SetTranslations(std::map<std::string, std::string> byId) {
  translations.clear();
  translations.insert(byId.begin(), byId.end());
}

bool LoadTranslationFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::map<std::string, std::string> byId;
  std::string line, ctxt, str, *target = nullptr;
  // Stores the entry gathered so far. It runs at each msgctxt and once more after the loop,
  // without which the last entry would be lost.
  auto flush = [&] {
    if (!ctxt.empty() && !str.empty()) byId[ctxt] = str;
    ctxt.clear();
    str.clear();
    target = nullptr;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("msgctxt", 0) == 0) {
      flush();
      ctxt = PoString(line, 7);
      target = &ctxt;
    } else if (line.rfind("msgid", 0) == 0) {
      // Without a target, the continuation lines of the source text are skipped instead of being
      // added to the identifier.
      target = nullptr;
    } else if (line.rfind("msgstr", 0) == 0) {
      str = PoString(line, 6);
      target = &str;
    } else if (!line.empty() && line[0] == '"' && target) {
      *target += PoString(line, 0);
    }
  }
  flush();
  SetTranslations(std::move(byId));
  return true;
}

// The sink is not owned: it must outlive its installation.
void SetMessageSink(MessageSink* sink) { currentSink = sink ? sink : &stderrSink; }

void ResetMessages() {
  translations.clear();
  currentSink = &stderrSink;
}
[[maybe_unused]] const bool messagesJoined = JoinProgramReset(ResetMessages);

void ShowMessage(const std::string& text) { currentSink->Show(text); }
bool AskYesNo(const std::string& text) { return currentSink->AskYesNo(text); }
