#pragma once
// The in-memory record of one deal: its tags, the same values as named fields, what is parsed from
// them, the cards as dealt, the recorded play trick by trick, the double-dummy table and par.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calls.h"
#include "core/cards.h"
#include "core/filter_codes.h"
#include "core/import_report.h"
#include "core/pbn_keys.h"
#include "core/row_set.h"
#include "core/score_columns.h"
#include "core/seats.h"

// A deal ID as the number it stands for; RangeError for a text that is no whole number.
long long DealId(const std::string& id);
// "?" and the empty text both mean a value that is not known.
bool IsUnknownValue(const std::string& value);

// One card played, in playing order.
struct TPlayedCard {
  CardCode Card = 0;
  THand Seat = THand::North;
};

// The fixed player's seat in a deal of these players: for FixedPlayerName DeclarerFixedName the
// deal's declarer (South for a deal passed out or without a contract); for "**" and a seat
// ("**East**"), that seat; else the first seat North to West whose player has the name, ignoring
// case. False, with South, when there is none (an empty name included).
bool FindFixedSeat(const tPlayerNames& names, THand& seat, THand declarer = THand::South);
// The seat a fixed-player name stands for when it is a whole seat form ("**South**", the seat's
// English or shown name, case ignored); -1 for a player's name, "**Sam" included.
int SeatOfSeatForm(const std::string& name);

// The side whose result a table is for the fixed player: his own where he sits (fixedSeat, -1 where
// he does not; a fixed seat and the declarer sit at every table); where he played the board at
// another table of an IMP deal instead (seatElsewhere, -1 none), his teammates' here, the other
// side of his seat there; North-South where it is nobody's.
struct TResultSide {
  bool EastWest = false;
  bool Teammates = false;
};
class TFillRecord;
TResultSide FixedResultSide(const TFillRecord& rec, int fixedSeat, int seatElsewhere);

class TFillRecord {
 public:
  TFillRecord();
  // Back to the state after construction.
  void Reset();

  // Loading. The query is the database's record query: a row set that runs a reading statement
  // with Open(sql, {deal number}). The result is Modified.
  template <class Query>
  bool LoadFromDB(const std::string& id, Query& query);
  // The whole record from the row the query stands on.
  void FillFromQuery(const TRowSet& query);
  // The whole record from the tags its reader has read (ReadTagsFromQuery or TagsRead), or an invalid
  // one when rowFound is false; auction is the Auction column byte for byte. Without playGrid the
  // grid is left as it was and only the play list is read: for a pass over every deal, which reads no
  // trick of the grid.
  void FillFromTags(bool rowFound, const std::string& auction, bool playGrid = true);
  // Tags from the row's columns, then the named fields. A stored score or trick count that no bridge
  // result has (written by an older version or by hand) is read as unknown and sets ReadImpossible.
  void ReadTagsFromQuery(const TRowSet& query);
  // The same for Tags[tpID..tpDDLead] set by a reader of its own from the columns PBNKeyNames names.
  void TagsRead();
  void CopyTagsToFields();
  // Tags from the named fields, before a row is written.
  void FieldsToTags();
  // Deal holds 52 different cards, thirteen to each hand; gives the seats their holdings.
  bool DealIsValid();
  bool IsMatchPoints() const;

  // Score texts: "NS 420" 420, "EW 420" -420, "420" 420; 0, as for "?", for a number beyond any
  // deal's score (MaxDealScore either way).
  double SideScoreValue(const std::string& text) const;
  int32_t SideScoreInt(const std::string& text) const;
  double SideScoreReal(const std::string& text) const;
  double PercentForNS(const std::string& text) const;
  // Whether Result gives the declarer's tricks.
  bool HasTricks() const;
  // Whether ScoreValue is the table's score: the file's, one computed from contract and result, or
  // a deal passed out.
  bool HasScore() const;
  // A deal with a score but no Result: the tricks the score gives, when only one count gives it.
  void ImplyTricksFromScore();
  // "4!S N +1", "3!N W -2", "Pass out"; "-" without a score or a contract; "4!H W" without tricks.
  std::string ContractResultText(::ContractCode code) const;

  void ClearDDTable();
  // The side's best count in the strain; bestSeat the partner only when it takes more.
  int SideDDTricks(int seat, tTrump strain, THand& bestSeat) const;
  bool DefendersOnPlay() const;
  static THand SeatFromWord(const std::string& text);
  // The fixed player's seat by FindFixedSeat; a name that sits nowhere may name a seat ("East").
  THand FixedPlayerSeat() const;
  // The declarer of the loaded contract; South for a deal passed out or without a contract.
  THand DeclarerOrSouth() const;

  // Auction: AuctionList holds the dealer's letter, then the calls in the order made.
  // Pass as "Pass", doubles beginning with "X", a closing "*" as three passes.
  void NormalizeAuction();
  // The contract the calls reach; sets DeclarerSeat, Declarer and Doubled. The seats follow
  // each other from DealerSeat whatever item 0 says.
  ::ContractCode ContractFromAuction(const std::vector<std::string>& list);

  // Cards: Deal, HandTexts, CardMasks, CardCounts and the seats' holdings from a deal text; false
  // when the text is not of the deal's form or holds a character that is no card.
  bool SetDeal(std::string text);
  bool CardNotHeld(int seat, const std::string& card) const;
  int NthHighestRank(int seat, TSuit suit, int n) const;

  // Play: PlayList and PlayGrid from Play.
  void FillPlayGrid();
  // Every recorded card was held by its seat, with the cards as dealt or else with the seats' live
  // holdings, and no card is played twice; records the tricks' leaders and winners. badCard is the
  // card that failed.
  bool CheckPlay(std::string& badCard, bool dealtCards);
  bool PlayFollowsRecord() const;
  // Play and PlayList from the cards played so far.
  void StorePlayedCards();

  // Double-dummy table and par.
  void LoadDDAndPar();
  void DDTableFromText();
  int DDTricksFromText(int hand, tTrump strain) const;
  // The solver's deal right after the opening lead (PlayList item 1) by SeatToPlay; false when the
  // play holds no lead of a suit.
  bool BuildLeadDeal(tTrump strain);

  // Score sheets of the deal: its Data values "TotalScoreTable" (the event's ranking),
  // "ScoreTable" (the board's traveller) and "HTMLScores" (a results table of a web page).
  // The name lists of the sheets, and FixedPlayerId from them; run before the record loads.
  void LoadPlayerNameTables();
  void LoadTotalScoreTable(const std::string& text);
  // The pairs of a traveller with pair-number columns.
  void LoadScoreTableNames(const std::string& text);
  void AddPlayerName(const std::string& id, const std::string& name, int32_t number);
  // NameIds emptied. NameIds changes only here, in AddPlayerName and in the loads of the sheets,
  // which also forget the fixed player's id looked up in it.
  void ClearNameIds();
  // The two players of a pair's text: two names, possibly after a pair number ("7-Ann Smith &
  // Bob Jones", "Hemsley-Dudman"), or a pair number listed in IdNames; an empty first for one name.
  std::array<std::string, 2> PairPlayers(std::string text) const;
  // The two PlayerNames of a side (0 North and South, 1 East and West) from a pair's text.
  void SetPairNames(const std::string& text, int side);
  // The traveller's kept columns for display and, when the fixed player is in it, the fixed
  // player's result into the record; false when the deal has no traveller.
  bool LoadScoreTable();
  // Reads an HTML results table into ScoreCells and adds the four names of every table to target;
  // the number of table rows. What the reading met joins ResultsTableReport.
  int CollectTablePlayers(const std::string& html, std::vector<std::string>& target);
  // The fixed player's result from the deal's HTML results table.
  void LoadHTMLScores();
  // What the reading of the deal's HTML results table found (by LoadHTMLScores, anew for each
  // deal loaded) or of the file's tables (by CollectTablePlayers), for the window to tell.
  TImportReport ResultsTableReport;

  // Filter codes: FilterCodes holds one letter per code once the statistics pass has set it up.
  void SetFilterCode(tFilterCode code, int value);

  bool Valid = false;  // the loaded row holds a complete, consistent deal
  bool ReadImpossible = false;  // a row read since the last reset held a value no bridge result has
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
  int32_t ResultTricks = 0;  // the Result tag as a number, 0 when it is none (HasTricks tells)
  int32_t OtherTricks = 0;
  uint8_t DDTricksNow = 0;
  // ScoreIMP and the matchpoint percentage for North-South; none where the deal gives none
  std::optional<double> IMPValue, PercentNS;

  std::vector<std::string> IdNames, IdClubs, AuctionList, PlayList, ScoreWords, ScoreFields, WorkList, PlayerIdNames,
      IdPercents, ScoreColumnRows, SameDealIDs;
  // Score sheets: NameIds holds name=id, with the number of boards for a total score table's
  // players; ScoreColumns the headers of the traveller's kept columns, each with its code.
  std::vector<TListEntry> NameIds, ScoreColumns;
  // FixedPlayerName's id in NameIds; empty when it is not listed. Looked up once for each list and
  // name: a pass asks at every deal, and the list may hold every name of the collection.
  const std::string& FixedIdInNameIds();
  std::vector<std::string> DataValues;  // the deal's Data rows as "Key=Value"
  // The value of a Data key of the deal; empty when it has none.
  std::string DataValue(std::string_view key) const;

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

 private:
  int32_t CalcScoreIfMissing();
  THand DeclarerFromDDTable() const;
  void LoadDDTable();
  void ParseOptimumResult();
  void ClearDealtCards();
  void ClearPlayGrid();
  void ReadPlayList();

  // The name FixedIdInNameIds looked up last and its id; none once NameIds changed.
  std::optional<std::pair<std::string, std::string>> fixedIdLookup_;

  // The auction column read as a blob, so the whole text comes back unchanged; written by
  // LoadFromDB for the FillFromQuery that follows.
  inline static std::string AuctionBlob;
};

template <class Query>
bool TFillRecord::LoadFromDB(const std::string& id, Query& query) {
  Modified = false;
  const long long deal = DealId(id);
  query.Open(HasPlayerTable
                 ? "SELECT *, Cast(Auction as Blob) AS Bids From Game INNER JOIN Player ON ID = IDNo WHERE ID = ?"
                 : "SELECT *, Cast(Auction as Blob) AS Bids From Game WHERE ID = ?",
             {deal});
  AuctionBlob = query.Eof() ? std::string() : query.Field("Bids");
  FillFromQuery(query);
  return Modified;
}
