#pragma once
// A reading of a PBN file in export format of its own, apart from the program's reader: what the
// file does against the form the standard gives other programs. Each fault names its game.
#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pbn_export_check {

inline const std::array<std::string, 15> Mandatory = {"Event", "Site",       "Date", "Board",   "West",
                                                      "North", "East",       "South", "Dealer", "Vulnerable",
                                                      "Deal",  "Scoring",    "Declarer", "Contract", "Result"};

// The tags and sections the standard defines besides the mandatory ones: another program knows
// these, and of any other tag only what a file of its own gave it.
inline const std::vector<std::string> Supplemental = {
    "Auction", "Play", "Note", "Competition", "DealId", "Description", "FrenchMP", "Generator", "Hidden", "Room",
    "Termination", "Score", "ScoreIMP", "ScoreMP", "ScorePercentage", "ScoreRubber", "ScoreRubberHistory",
    "OptimumScore", "BidSystemEW", "BidSystemNS", "PairEW", "PairNS", "WestNA", "NorthNA", "EastNA", "SouthNA",
    "WestType", "NorthType", "EastType", "SouthType", "EventDate", "EventSponsor", "HomeTeam", "Round", "Section",
    "Stage", "Table", "VisitTeam", "Time", "UTCDate", "UTCTime", "TimeControl", "TimeCall", "TimeCard", "Annotator",
    "AnnotatorNA", "Application", "Mode", "ActionTable", "AuctionTimeTable", "InstantScoreTable",
    "OptimumPlayTable", "OptimumResultTable", "PlayTimeTable", "ScoreTable", "TotalScoreTable"};

inline bool IsStandardTag(const std::string& name) {
  return std::find(Mandatory.begin(), Mandatory.end(), name) != Mandatory.end() ||
         std::find(Supplemental.begin(), Supplemental.end(), name) != Supplemental.end();
}

inline std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower((unsigned char)c));
  return text;
}

inline bool IsTable(const std::string& name) { return name.size() > 5 && name.ends_with("Table"); }

// The tag's value in its section's form; empty when it is.
inline std::string ValueFault(const std::string& name, const std::string& value, const std::string& dealer) {
  static const std::map<std::string, std::regex> forms = {
      {"Dealer", std::regex("[NESW]")},
      {"Vulnerable", std::regex("None|NS|EW|All")},
      {"Date", std::regex(R"((\d{4}|\?{4})\.(\d\d|\?\?)\.(\d\d|\?\?))")},
      {"Board", std::regex("[1-9][0-9]*")},
      {"Scoring", std::regex("[A-Za-z0-9_]+(;[A-Za-z0-9_]+)*")},
      {"Declarer", std::regex(R"(\^?[NESW]|)")},
      // an end position gives its trumps alone
      {"Contract", std::regex("Pass|[1-7](C|D|H|S|NT)(X|XX)?|C|D|H|S|NT")},
      {"Result", std::regex(R"(\^?([0-9]|1[0-3])|)")},
      {"Deal", std::regex(R"([NESW]:((((A?K?Q?J?T?9?8?7?6?5?4?3?2?)\.){3}A?K?Q?J?T?9?8?7?6?5?4?3?2?)|-)( ((((A?K?Q?J?T?9?8?7?6?5?4?3?2?)\.){3}A?K?Q?J?T?9?8?7?6?5?4?3?2?)|-)){3})")},
  };
  // not known, or no value for the deal (a dealing program's scoring)
  if (value == "?" || value.empty()) return "";
  if (value.starts_with('#') && forms.count(name)) return "\"#\" for " + name;
  const auto form = forms.find(name);
  if (form != forms.end() && !std::regex_match(value, form->second)) return name + " \"" + value + "\" is not in its form";
  if (name == "Deal" && !dealer.empty() && dealer != "?" && value.substr(0, 1) != dealer)
    return "Deal \"" + value + "\" does not begin with the dealer " + dealer;
  return "";
}

// The string token at text[at] (its opening quote): its value, and at moved past its closing quote;
// false when it is no string. A table's header may hold lone backslashes, the widths of its columns.
inline bool ReadString(const std::string& text, size_t& at, std::string& value, bool header) {
  if (at >= text.size() || text[at] != '"') return false;
  value.clear();
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c == '\\' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\')) {
      value += text[++at];
      continue;
    }
    if (c == '\\' && !header) return false;
    if ((unsigned char)c < 32) return false;
    value += c;
  }
  return false;
}

// One game's tags, name and value in file order, as the check reads them.
struct Game {
  std::vector<std::pair<std::string, std::string>> Tags;
  std::map<std::string, std::string> Values;  // with the values "##" gave in earlier games
};

struct Reading {
  std::vector<std::string> Faults;
  std::vector<Game> Games;
};

inline Reading Read(const std::string& text) {
  Reading reading;
  std::vector<std::string>& faults = reading.Faults;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end == start || text[end - 1] != '\r') faults.push_back("a line that does not end with CR LF");
    lines.push_back(text.substr(start, end == start ? 0 : end - start - 1));
  }
  if (start != text.size()) faults.push_back("a last line without its end");
  std::map<std::string, std::string> copied;  // "##" values
  size_t i = 0;
  while (i < lines.size() && lines[i].starts_with('%')) ++i;
  while (i < lines.size()) {
    Game game;
    const std::string where = "game " + std::to_string(reading.Games.size() + 1) + ": ";
    // 0 mandatory tags, 1 other tags, 2 auction, 3 play, 4 tables
    int phase = 0;
    size_t mandatory = 0;
    std::string last, lastTable, section;
    bool inBraces = false;
    int playCards = -1;  // the cards of the play section, a card not known ("-", "+") among them
    bool playEnded = false;
    for (; i < lines.size() && (inBraces || !lines[i].empty()); ++i) {
      const std::string& line = lines[i];
      if (inBraces || line.starts_with('{')) {
        inBraces = line.find('}') == std::string::npos;
        continue;
      }
      if (line.starts_with('%')) continue;
      if (!line.starts_with('[')) {
        if (section.empty()) faults.push_back(where + "a line outside a section: " + line);
        if (line.starts_with(' ')) faults.push_back(where + "a " + section + " line that begins with a blank");
        static const std::regex card("[SHDC][AKQJT2-9]|-|\\+");
        std::istringstream tokens(line);
        for (std::string token; section == "Play" && tokens >> token;) {
          if (token == "*") playEnded = true;
          if (std::regex_match(token, card)) ++playCards;
        }
        continue;
      }
      const size_t blank = line.find(' ');
      const std::string name = blank == std::string::npos ? "" : line.substr(1, blank - 1);
      size_t at = blank + 1;
      std::string value;
      if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; }) ||
          !ReadString(line, at, value, IsTable(name)) || line.substr(at) != "]") {
        faults.push_back(where + "no tag pair in the export form: " + line);
        continue;
      }
      section = name == "Auction" || name == "Play" || IsTable(name) ? name : name == "Note" ? section : "";
      // a note's index is an integer as its reference "=1=" gives it, never padded
      static const std::regex noteIndex("[1-9][0-9]*:[\\s\\S]*");
      if (name == "Note" && !std::regex_match(value, noteIndex))
        faults.push_back(where + "Note \"" + value + "\" has no index of its form");
      if (name == "Play") playCards = 0;
      game.Tags.emplace_back(name, value);
      if (value.starts_with("##")) {
        value = value.substr(2);
        copied[name] = value;
      }
      const auto named = std::find(Mandatory.begin(), Mandatory.end(), name);
      if (named != Mandatory.end()) {
        const size_t index = size_t(named - Mandatory.begin());
        if (phase > 0 || index < mandatory) faults.push_back(where + name + " out of the mandatory tags' order");
        for (; mandatory < index; ++mandatory)
          if (!copied.count(Mandatory[mandatory])) faults.push_back(where + "no " + Mandatory[mandatory]);
        mandatory = index + 1;
      } else {
        if (phase == 0)
          for (phase = 1; mandatory < Mandatory.size(); ++mandatory)
            if (!copied.count(Mandatory[mandatory])) faults.push_back(where + "no " + Mandatory[mandatory]);
        const int kind = name == "Auction" ? 2 : name == "Play" ? 3 : IsTable(name) ? 4 : name == "Note" ? phase : 1;
        if (name == "Note" && phase != 2 && phase != 3) faults.push_back(where + "a note outside the auction and play");
        if (kind < phase) faults.push_back(where + name + " after the " + (phase == 4 ? "tables" : phase == 3 ? "play" : "auction"));
        if (kind == 1 && phase == 1 && !last.empty() && Lower(name) <= Lower(last))
          faults.push_back(where + name + " after " + last + ": the tags are not sorted");
        if (kind == 4 && !lastTable.empty() && Lower(name) <= Lower(lastTable))
          faults.push_back(where + name + " after " + lastTable + ": the tables are not sorted");
        if (kind == 1) last = name;
        if (kind == 4) lastTable = name;
        phase = std::max(phase, kind);
      }
      if (name != "Note" && game.Values.count(name)) faults.push_back(where + name + " twice");
      game.Values[name] = value;
    }
    if (game.Tags.empty()) {
      ++i;
      continue;
    }
    // the play section ends after 13 tricks, or with "*"
    if (playCards >= 0 && playCards < 52 && !playEnded)
      faults.push_back(where + "a play of " + std::to_string(playCards) + " cards without its \"*\"");
    for (const auto& [name, value] : copied) game.Values.try_emplace(name, value);
    for (; phase == 0 && mandatory < Mandatory.size(); ++mandatory)
      if (!copied.count(Mandatory[mandatory])) faults.push_back(where + "no " + Mandatory[mandatory]);
    const std::string dealer = game.Values.count("Dealer") ? game.Values.at("Dealer") : "";
    for (const auto& [name, value] : game.Values)
      if (const std::string fault = ValueFault(name, value, dealer); !fault.empty())
        faults.push_back(where + fault);
    reading.Games.push_back(std::move(game));
  }
  return reading;
}

}  // namespace pbn_export_check
