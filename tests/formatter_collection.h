#pragma once
// A collection for the deal formatter's tests: boards 1 to count at one table each, the same cards
// and players (Sam South). Board 12 (ID 12) is Sam's 4 hearts with all 13 tricks recorded, not
// vulnerable, with a double-dummy table in which North takes 9 and South 8 in no trump. Boards
// listed as long have an auction of every bid doubled and redoubled, with notes.
#include <set>
#include <string>

inline std::string FormatterPbn(int count, const std::set<int>& longAuctions = {}) {
  // West, North, East, South: each seat's thirteen cards in the order played.
  const char* const plays[4] = {"ST S4 S2 H8 H5 H3 DQ D9 D3 CK CQ C4 C3", "SK S7 S5 S3 HQ HJ HT H7 H2 DT D8 CT C9",
                                "SQ SJ H9 H6 H4 DK D7 D6 D5 D4 D2 CJ C6", "SA S9 S8 S6 HA HK DA DJ CA C8 C7 C5 C2"};
  std::string pbn;
  for (int board = 1; board <= count; ++board) {
    const std::string b = std::to_string(board);
    pbn += "[Event \"Formatter Club\"]\n[Site \"Home\"]\n[Date \"2024.05.01\"]\n[Board \"" + b +
           "\"]\n[West \"Wendy\"]\n[North \"Nick\"]\n[East \"Eve\"]\n[South \"Sam\"]\n"
           "[Dealer \"S\"]\n[Vulnerable \"None\"]\n"
           "[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43\"]\n"
           "[Scoring \"IMP\"]\n[Declarer \"S\"]\n";
    if (board == 12) {
      pbn += "[Contract \"4H\"]\n[Result \"10\"]\n[Score \"NS 420\"]\n[Auction \"S\"]\n1H Pass 4H Pass\nPass Pass\n"
             "[Play \"W\"]\n";
      for (int trick = 0; trick < 13; ++trick) {
        for (int seat = 0; seat < 4; ++seat) pbn += std::string(plays[seat] + 3 * trick, 2) + (seat < 3 ? " " : "\n");
      }
      pbn += "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n";
      const char* const strains[5] = {"NT", "S", "H", "D", "C"};
      for (const char* seat : {"N", "S", "E", "W"})
        for (const char* strain : strains) {
          const std::string s = strain;
          const std::string tricks = s == "NT" ? (std::string(seat) == "N" ? "9" : std::string(seat) == "S" ? "8" : "4")
                                               : (std::string(seat) == "N" || std::string(seat) == "S" ? "10" : "3");
          pbn += std::string(seat) + " " + s + " " + tricks + "\n";
        }
    } else if (longAuctions.count(board)) {
      pbn += "[Contract \"7NTXX\"]\n[Result \"7\"]\n[Auction \"S\"]\n";
      int calls = 0;
      for (int level = 1; level <= 7; ++level)
        for (const char* strain : {"C", "D", "H", "S", "NT"}) {
          pbn += std::to_string(level) + strain + (calls == 0 ? " =1=" : "") + " X XX ";
          if (++calls % 4 == 0) pbn += "\n";
        }
      pbn += "Pass Pass Pass\n[Note \"1:Strong, artificial and forcing\"]\n";
    } else {
      pbn += "[Contract \"3NT\"]\n[Result \"9\"]\n[Auction \"S\"]\n1NT Pass 3NT Pass\nPass Pass\n";
    }
    pbn += "\n";
  }
  return pbn;
}
