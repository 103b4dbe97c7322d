#pragma once
// Readers of the solver test data in the shared test data folder: the solver's own regression lists
// (dds/dds-hands) and another solver's trick tables (dds/macroxue). Used by tests and benchmarks.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/dd_position.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/seats.h"

namespace ddsdata {

inline std::filesystem::path Folder() { return std::filesystem::path(VORTANIX_TESTDATA) / "dds"; }

// One deal of a regression list: its PBN line and the answers recorded for it.
struct Hand {
  int dealer = 0, vul = 0, trump = 0, leader = 0;  // the library's codes (trump 0 spades .. 4 no trump)
  std::string deal;
  std::vector<int> futSuit, futRank, futEquals, futScore;  // SolveBoard for the leader, all cards
  int table[5][4] = {};  // TABLE: strain spades .. clubs, no trump by hand North .. West
  bool hasTable = false;
  int par2Score = 0;  // DealerPar score for North-South, and its contracts
  std::vector<std::string> par2Contracts;
  std::vector<CardCode> play;  // cards in playing order
  std::vector<int> trace;      // declarer's double-dummy tricks before the play and after each card

  tTrump Strain() const { return trump == 4 ? NT : 3 - trump; }
  THand Declarer() const { return PrevSeat(leader); }
};

inline std::vector<std::string> QuotedItems(std::istream& in) {
  std::vector<std::string> items;
  std::string rest;
  std::getline(in, rest);
  for (size_t at = rest.find('"'); at != std::string::npos; at = rest.find('"', at)) {
    const size_t end = rest.find('"', at + 1);
    items.push_back(rest.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return items;
}

inline std::vector<int> Numbers(std::istream& in, int count) {
  std::vector<int> v(count);
  for (int& n : v) in >> n;
  return v;
}

inline std::vector<Hand> ReadHands(const std::string& name) {
  std::ifstream file(Folder() / "dds-hands" / name);
  std::vector<Hand> hands;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "PBN") {
      hands.emplace_back();
      Hand& h = hands.back();
      in >> h.dealer >> h.vul >> h.trump >> h.leader;
      h.deal = QuotedItems(in).at(0);
    } else if (hands.empty()) {
      continue;
    } else if (kind == "FUT") {
      Hand& h = hands.back();
      int n;
      in >> n;
      h.futSuit = Numbers(in, n);
      h.futRank = Numbers(in, n);
      h.futEquals = Numbers(in, n);
      h.futScore = Numbers(in, n);
    } else if (kind == "TABLE") {
      Hand& h = hands.back();
      for (auto& strain : h.table)
        for (int& tricks : strain) in >> tricks;
      h.hasTable = true;
    } else if (kind == "PAR2") {
      std::vector<std::string> items = QuotedItems(in);
      hands.back().par2Score = std::stoi(items.at(0));
      hands.back().par2Contracts.assign(items.begin() + 1, items.end());
    } else if (kind == "PLAY") {
      int n;
      in >> n;
      const std::string cards = QuotedItems(in).at(0);
      for (int i = 0; i < n; ++i) hands.back().play.push_back(StrToCard(cards.substr(2 * i, 2)));
    } else if (kind == "TRACE") {
      int n;
      in >> n;
      hands.back().trace = Numbers(in, n);
    }
  }
  return hands;
}

// A deal of the other solver: North's line, West's and East's on one line, South's; suits spades
// first, "-" for a void. Read into a PBN deal string from North.
inline std::string MacroxueDeal(std::istream& in) {
  std::vector<std::string> cards;
  std::string suit;
  for (int i = 0; i < 16 && in >> suit; ++i) cards.push_back(suit == "-" ? "" : suit);
  if (cards.size() != 16) return "";
  auto hand = [&](int first) { return cards[first] + "." + cards[first + 1] + "." + cards[first + 2] + "." + cards[first + 3]; };
  // read in the order North, West, East, South
  return "N:" + hand(0) + " " + hand(8) + " " + hand(12) + " " + hand(4);
}

// The other solver's RESULTS: per deal file name, per strain no trump, spades, hearts, diamonds,
// clubs, the tricks of declarer South, North, West, East (leads by West, East, North, South).
struct MacroxueTable {
  int tricks[5][4] = {};
};

inline std::map<std::string, MacroxueTable> ReadMacroxueResults(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::map<std::string, MacroxueTable> results;
  std::string word;
  std::string name;
  int row = 0;
  while (in >> word) {
    if (word.rfind("deal.", 0) == 0) {
      name = word;
      row = 0;
    } else if (row < 5) {
      for (int& t : results[name].tricks[row]) in >> t;
      ++row;
    }
  }
  return results;
}

// The opening lead of a hand as the library's position: the cards dealt to the live hands, the
// leader to play.
inline deal OpeningLeadPosition(const Hand& h) {
  THand first;
  DealHoldings holdings;
  PbnToDeal(h.deal, first, holdings);
  DealToLiveHands(holdings);
  SeatToPlay = TrickLeader = THand(h.leader);
  return PositionToSolve(h.Strain());
}

}  // namespace ddsdata
