#pragma once
// The PBN reader: the lines of a PBN file (also PBN inside the pre-formatted blocks of a saved HTML
// page) become deals of a deal database, tag by tag through its tag store. Auction, play and
// table sections (pbn_sections.cpp) are gathered into one value each; notes, comments and annotation
// numbers become Data keys. No input stops the run: each problem is collected with its board and line
// number in the reading's report.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/deal_record.h"
#include "core/file_names.h"
#include "core/import_report.h"
#include "core/text_utils.h"
#include "database/deal_database.h"

class TPbnReader {
 public:
  // The deals go into db, their rows built in rec. sourceName is the PBN file the lines come from,
  // the report's Source.
  TPbnReader(TBDB& db, TFillRecord& rec, std::string sourceName);
  // Reads the text's lines into the database, indexes its deals and commits; what it found.
  TImportReport Run(TText text);

 private:
  // From 3 on, the kinds that DataKeyKind gives the tags that open a section.
  enum State : int {
    stTags = 0,
    stBraceComment = 1,
    stTagContinued = 2,
    stAuction = 3,
    stPlay = 4,
    stOptimumPlayTable = 5,
    stOptimumResultTable = 6,
    stPlayTimeTable = 7,
    stScoreTable = 8,
    stTotalScoreTable = 9,
    stOtherTable = 10  // any other name ending in "Table"
  };

  struct Remembered {
    std::string name;
    std::string_view value;  // a view of the file's text, or of own when that text was joined from lines
    std::string own;
    bool copy = false;  // "##": given to every following deal until a "#" ends it
  };

  // Lines and deals.
  bool TrimPbnLines();
  // The next line into current_, after the last one the closing line; false after that.
  bool NextLine();
  bool NextLineEmpty() const;
  void ReadLine();
  void DispatchLine(std::string_view line);
  static size_t RestOfLineComment(std::string_view text);
  void StartNewDeal();
  void EndOpenSection();
  void OpenDeal();
  void StoreDealTag(std::string_view name, std::string_view value);
  void StoreDealTag(int index, std::string_view name, std::string_view value);
  // A tag through the tag store, but a Data value of the deal is kept for WriteDataValues.
  void StoreTag(int index, std::string_view name, std::string_view value);
  // A Data value as the tag store's SetDataValue takes it.
  void AddDataValue(std::string_view key, std::string_view value);
  // The deal's Data values in one statement, which costs the engine far less than one a value.
  void WriteDataValues();

  // Tags.
  void ReadTagLine(std::string_view line);
  void ContinueTagLine(std::string_view line);
  // The tag in text from its name at p, the first blank after p at sp, the first quote after p at
  // q and its "]" at r. A lasting text is a view of the file's text, which outlives the reading.
  void ReadTag(std::string_view text, size_t p, size_t sp, size_t q, size_t r, bool lasting);
  // TagIndex of a tag's name.
  int KeyIndex(const std::string& name);
  // The value that "#" and "##" give; a view of value or of the value remembered.
  std::string_view ApplyCopyFeature(int index, const std::string& name, std::string_view value, bool lasting);
  // The bytes that the values "##" gives take in a deal that copies them.
  size_t CopiesCost() const;
  // True when copies of so many bytes still have room; once they have not, nothing more is copied
  // and the report says from which deal on.
  bool TakeCopyRoom(size_t bytes);
  // A score tag's number, read as a North-South value; value becomes a view of tagValue_. A deal's
  // own score (dealScore: Score, OptimumScore) beyond any deal's is no number of its kind.
  enum TScoreRead { srNumber, srNoNumber, srNoDealScore };
  TScoreRead ApplyScoreRule(const std::string& name, bool dealScore, std::string_view& value, bool& bare);
  // A number of a score tag given for East-West, as North-South's: a percentage 0 is 100.
  static double EastWestValue(bool percentage, double number);
  // The deal's tags once all are read, before its row is written.
  void EndDealTags();
  void TakeDealOfTableBefore();
  void NoteTakenDeals();
  // The deal's scores read without a side, the declarer's, for North-South; unknown without a declarer.
  void SideBareScores();
  // A Contract or Declarer tag's value as stored: in the form the program reads ("4SX", "Pass",
  // "E"); a view of value or of tagValue_.
  std::string_view ContractAsRead(std::string_view value);
  std::string_view DeclarerAsRead(std::string_view value);
  // The first ";" of the line from from on.
  size_t SemicolonAfter(std::string_view line, size_t from);

  // Comments and errors.
  // text is a view of the file's text, or a lasting literal.
  void AddComment(std::string_view text);
  void OpenBraceComment(std::string_view text);
  void StoreTagComments();
  void ReportImportError(const std::string& report);
  void ReportImportError(const std::string& report, std::string_view line, int lineIndex);

  // Sections (pbn_sections.cpp).
  void SplitUpperItems(std::string_view line);  // into items_
  void ReadAuctionLine(std::string_view text);
  void FinishAuction();
  // A call or contract in capitals in its usual spelling.
  std::string NormalizeCallText(std::string upper);
  std::string SplitCallMarks(std::string call);
  std::string ReadContractTag(std::string_view value);
  void ReadPlayLine(std::string_view text);
  // The item of a play line just added to the section, upper-cased: a note reference goes, an
  // annotation joins its card.
  void SettlePlayItem();
  // A note reference ("=n=" ...) after the play item cardItem names the note n for its card.
  void NoteCardReference(std::string_view reference, const std::string& cardItem);
  // The cards whose references name the play note of this number and have no note yet.
  std::vector<std::string> TakeNotedCards(const std::string& number);
  bool PlayHasEnd() const;
  bool PlayComplete() const;
  void FinishPlay();
  void OpenOptimumResultTable();
  void ReadOptimumResultRow(std::string_view text);
  void ReadOptimumPlayRow(std::string_view text);
  void ReadTableRow(std::string_view text);
  void FinishTable();

  TBDB& db_;
  TFillRecord& rec_;
  std::string sourceName_;

  std::shared_ptr<const char[]> bytes_;  // what text_ views
  // The lines read are those of text_ from the first deal on to the end of the last line end_, then
  // a closing line " " that ends the last deal.
  std::string_view text_;
  size_t end_ = 0;
  size_t next_ = 0;  // where the next line starts; npos once the last line has been read
  bool closing_ = false;  // the closing line is being read
  std::string_view current_;  // the line being read, as it stands
  int lineIndex_ = 0;  // of the line being read, from the first deal on
  size_t scan_ = 0;   // where reading of the current line goes on (0-based)
  std::string_view line_;  // the line being read (a view of text_), after stripping; the reports quote it
  int state_ = stTags;
  int savedState_ = stTags;  // the state to return to when the brace comment closes
  static constexpr size_t NotSearched = std::string_view::npos - 1;
  size_t lastClose_ = NotSearched;  // the last "}" of the lines: a "{" opened on its line or later is never closed
  int dealCounter_ = 0;
  std::string dealId_;
  bool dealOpen_ = false;  // the current deal has a tag of its own, so it becomes a row
  bool scoringAssumed_ = false;  // the deal's file gave no scoring: it is scored as IMPs
  bool dealTagRead_ = false;  // a tag of a Game column was read: the file holds deals
  int removedLines_ = 0;
  std::string tagName_ = "HEADER";
  std::string tagValue_;  // the value of the tag being read when a rule rewrote it; its room is kept
  std::string unescaped_;  // the value of a string that holds escapes
  std::string boardText_;
  std::string contractText_;
  // Event, Site, Date, Board, Dealer, Vulnerable and Deal of the deal before; the deals that took them.
  std::array<std::string, 7> tableBefore_;
  std::vector<std::string> takenDeals_;
  static constexpr size_t MaxNamedDeals = 20;  // a message names so many
  uint32_t bareScores_ = 0;  // one bit a score tag (by key index) of the deal read without a side
  bool playNotes_ = false;
  // The play's note references so far, by the note's number: the cards they follow, in order. A
  // note takes its cards once, however many notes and references the play has.
  std::unordered_map<std::string, std::vector<std::string>> playNoteCards_;
  std::vector<std::string> notedCards_;  // cards that have their play note already
  int cardsOfPlay_ = 0;  // the deal's play, "*" not counted: a following OptimumPlayTable has a row a card
  int expectedRows_ = 0;
  std::vector<std::string> section_;
  std::string playCards_;  // the play's last cards, read from lines of cards only: ",SA,S2" (pbn_sections.cpp)
  std::vector<std::string> items_;  // the calls or cards of the line being read; its room is kept
  std::string auctionLine_;  // an auction line without its comments
  std::vector<std::string_view> pendingComments_;  // views of the file's text
  // An irregularity ("^I" before a bid, "^R" or "^L" before a card) that goes with the next call or card.
  std::string pendingMark_;
  // The deal's Data values not written yet: the first dataRows_ of the lists, whose room is kept.
  std::vector<std::string> dataKeys_, dataValues_;
  size_t dataRows_ = 0;
  std::vector<std::string_view> dataKeyViews_, dataValueViews_;
  TImportReport report_;
  std::vector<std::string> callNags_;
  std::vector<std::string> dealNags_;
  // The values remembered for "#": tags of a Game column by their key index, other keys by the name
  // whatever its case.
  std::array<Remembered, tpData> rememberedTags_;
  std::map<std::string, Remembered, LessTextAscii> remembered_;
  // The keys of remembered_ that "##" copies: a deal looks at these alone, not at every key the file
  // has named.
  std::map<std::string_view, Remembered*, LessTextAscii> copiedKeys_;
  // What copies of earlier values may still add to the collection, in bytes: a file that gives many
  // tags or long values to every later deal must not cost the square of its size.
  size_t copyRoom_ = 0;
  bool copiesCut_ = false;

  // For each KeyIndex, the one that came after it last, or tpData; and the last one.
  std::array<int, tpData + 1> nextIndex_ = [] {
    std::array<int, tpData + 1> none{};
    none.fill(tpData);
    return none;
  }();
  int lastIndex_ = tpData;

  // A tag whose "]" is on a later line: the text gathered so far, and where it began.
  std::string pendingTag_;
  std::string pendingTagLine_;
  int pendingTagIndex_ = 0;

  // The search for ";" in the current line, which many tags on one line repeat.
  struct LineSearch {
    size_t from = std::string::npos, at = std::string::npos;
  };
  LineSearch semicolonSearch_;
};
