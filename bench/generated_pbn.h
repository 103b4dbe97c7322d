#pragma once
// PBN files dealt at random for the benchmarks, with what real files carry: tags with comments, an
// auction with an explained call, the whole play, a brace commentary over several lines.
#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/calls.h"
#include "core/cards.h"
#include "core/numbers.h"

// One deal dealt at random as PBN text.
inline std::string GeneratedPbnDeal(int board, std::mt19937& random) {
  std::vector<int> cards(52);
  for (int i = 0; i < 52; ++i) cards[i] = i;
  std::shuffle(cards.begin(), cards.end(), random);
  DealHoldings deal{};
  for (int i = 0; i < 52; ++i) deal[i / 13][cards[i] / 13] |= RankMask(1) << (cards[i] % 13 + 2);
  const std::string seats = "NESW";
  const THand dealer = THand((board - 1) % 4);
  const std::string n = IntToStr(board);
  std::string text = "[Event \"Spring Pairs\"] ; club evening, second session\n[Site \"Bridge Club\"]\n[Date \"2024.04.0" +
                     IntToStr(board % 9 + 1) + "\"]\n[Board \"" + n + "\"]\n[West \"West " + n + "\"]\n[North \"North " +
                     n + "\"]\n[East \"East " + n + "\"]\n[South \"South " + n + "\"]\n[Dealer \"" + seats[dealer] +
                     "\"]\n[Vulnerable \"None\"]\n[Deal \"" + DealToPbn(North, deal) + "\"]\n{Dealt by the computer.}\n" +
                     "[Scoring \"MP\"]\n";
  // Bids rising from one club, each seat in turn, then three passes; the first bid is explained.
  const int bids = int(random() % 8) + 1;
  int code = 3;
  std::string auction;
  THand declarer = dealer;
  for (int b = 0; b < bids; ++b) {
    code += int(random() % 4) + 1;
    if (code > 37) code = 37;
    auction += (b % 4 == 0 && b > 0 ? "\n" : b > 0 ? " " : "") + BidToStr(code, true) + (b == 0 ? " =1=" : "");
    declarer = THand((dealer + b) % 4);
    if (code == 37) break;
  }
  auction += " Pass Pass Pass\n[Note \"1:natural, 11-15 points\"]\n";
  text += "[Declarer \"" + std::string(1, seats[declarer]) + "\"]\n[Contract \"" + BidToStr(code, true) +
          "\"]\n[Result \"" + IntToStr(random() % 14) + "\"]\n[Auction \"" + seats[dealer] + "\"]\n" + auction;
  // The play: each trick one card of each hand, from the leader on.
  const THand leader = NextSeat(declarer);
  text += "[Play \"" + std::string(1, seats[leader]) + "\"]\n";
  std::array<std::vector<int>, 4> hands;
  for (int i = 0; i < 52; ++i) hands[i / 13].push_back(cards[i]);
  for (int trick = 0; trick < 13; ++trick) {
    for (int k = 0; k < 4; ++k) {
      const int c = hands[(leader + k) % 4][trick];
      text += CardToSuitFirstStr(MakeCard(TSuit(c / 13), c % 13 + 2)) + (k < 3 ? " " : "\n");
    }
  }
  text += "[Score \"NS " + IntToStr(int(random() % 20) * 10) + "\"]\n" +
          "{The opening lead gave nothing away; declarer drew trumps\n"
          "and later threw a loser on the long suit of dummy.}\n\n";
  return text;
}

// Writes count generated deals into fileName; the same seed gives the same file.
inline void WriteGeneratedPbn(const std::string& fileName, int count, unsigned seed = 20240401) {
  std::mt19937 random(seed);
  std::ofstream out(fileName, std::ios::binary);
  out << "% PBN 2.1\n% EXPORT\n";
  for (int d = 1; d <= count; ++d) out << GeneratedPbnDeal(d, random);
}
