#pragma once
// The in-memory record of one deal: its tags, the same values as named fields, what is parsed from
// them, the cards as dealt, the recorded play trick by trick, the double-dummy table and par.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calls.h"
#include "core/cards.h"
#include "core/pbn_keys.h"
#include "core/seats.h"

// One card played, in playing order.
struct TPlayedCard {
  CardCode Card = 0;
  THand Seat = THand::North;
};

class TFillRecord {
 public:
  TFillRecord();
  // Back to the state after construction.
  void Reset();

  // Auction: AuctionList holds the dealer's letter, then the calls in the order made.
  // The contract the calls reach; sets DeclarerSeat, Declarer and Doubled. The seats follow
  // each other from DealerSeat whatever item 0 says.
  ::ContractCode ContractFromAuction(const std::vector<std::string>& list);

  bool Valid = false;  // the loaded row holds a complete, consistent deal
  bool ScoreTableLoaded = false;
  bool HasPlayerTable = false;  // rows are read joined with their Player row
  std::array<std::string, 4> FixedSideNames;  // fixed player, partner, left-hand and right-hand opponent

  // The named tag fields; between CopyTagsToFields and FieldsToTags they are the working copy.
  std::string ID, Event, Site, Date, Board, West, North, East, South, Dealer, Vulnerable, Deal, Scoring, Declarer,
      Contract, Result;
  std::string ContractText;  // contract, declarer and result as shown
  std::string Auction, Play, Room, Score, ScoreIMP, ScoreMP, ScorePercentage, OptimumResult, OptimumScore;
  std::string Lead;                // the opening lead card ("SK")
  std::string OptimumResultTable;  // the 20-character double-dummy table
  std::string TeamNSName, TeamEWName;
  std::array<std::string, 2> NoteTexts;
  std::string SameDealKey = "xxx";  // the Deal text SameDealIDs was filled for
  std::string TeamCardText;
  std::string FixedPlayerId;
  std::string ParText;  // par contract and result with suit marks

  int32_t ParScore = 0;    // for North-South
  int32_t ScoreValue = 0;  // the Score tag for North-South, computed when missing
  int32_t IDNumber = 0;
  int32_t DDBiddingCode = 0;  // -1 for none
  int32_t ParTricks = 0;
  int32_t Doubled = 0;  // of ContractCode: 0, 1 doubled, 2 redoubled
  int32_t TableIndex = 0;
  int32_t ResultTricks = 0;  // the Result tag as a number, 0 when it is none
  int32_t OtherTricks = 0;
  uint8_t DDTricksNow = 0;
  double IMPValue = 0;   // ScoreIMP for North-South
  double PercentNS = 0;  // matchpoint percentage of North-South

  std::vector<std::string> NameIds, IdNames, IdClubs, AuctionList, PlayList, ScoreWords, ScoreFields, WorkList,
      PlayerIdNames, IdPercents, ScoreColumns, ScoreColumnRows, SameDealIDs;
  std::vector<std::string> DataValues;  // the deal's Data rows as "Key=Value"

  THand DealerSeat = THand::North;
  THand DeclarerSeat = THand::North;  // changed by the change-contract dialog and the custom dealer
  THand ParDeclarer = THand::North;
  THand FixedSeat = THand::North;
  THand OtherDeclarer = THand::North;
  THand RecordedDeclarer = THand::North;  // DeclarerSeat as loaded
  ::ContractCode ContractCode = 0;  // the current contract, changeable
  ::ContractCode RecordedContract = 0;  // as loaded
  ::ContractCode ParContract = 0;
  ::ContractCode OtherContract = 0;
  BidCode LastBidCode = 0;
  // The recorded play: the card text (suit, rank: "SA") each seat played to each trick, "-" for none.
  std::array<std::array<std::string, 4>, 13> PlayGrid;
  tTrump RecordedStrain = club;
  std::string FilterCodes;
  uint8_t Level = 0;  // of ContractCode, 0 passed out
  tTrump Trump = club;  // of ContractCode
  std::array<std::string, PBNKeyCount> Tags;  // raw tag values by tPBNKey
  std::array<int32_t, 4> SeatPoints{};
  // The cards played so far; the seat of entry 52 is the winner of the last trick.
  std::array<TPlayedCard, 53> PlayedCards{};
  int32_t RoomCode = 0;  // 0 open room, 1 closed
  std::array<std::array<int32_t, 4>, 4> CardCounts{};  // [seat][suit] as dealt
  DealHoldings CardMasks{};  // [seat][suit] as dealt
  TVul VulCode = TVul::None;
  int32_t IsMP = 0;
  std::array<std::string, 2> TeamNames;  // by RoomCode
  std::array<std::array<int, 5>, 4> DDTable{};  // tricks by declarer and strain (club .. no trump)
  tPlayerNames PlayerNames;  // North, East, South, West
  std::array<std::string, 4> HandTexts;  // each seat's part of the deal text
  bool Modified = false;  // the last load computed a value the caller should store
  std::array<int32_t, 4> ZarPoints{};
  std::array<int32_t, 31> ColumnCodes{}, KeptColumnCodes{};
  std::array<THand, 13> TrickLeaders{}, TrickWinners{};
};
