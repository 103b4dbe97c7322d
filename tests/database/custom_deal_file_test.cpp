// The custom dealer's database: which file the deals go to, and each deal as it is written there.
#include "database/custom_dealer/custom_deal_file.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/dates.h"
#include "core/file_dialog.h"
#include "core/file_names.h"
#include "core/hand_seats.h"
#include "core/program_values.h"
#include "core/cards.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "pbn_export_check.h"
#include "whole_file_pbn.h"
#include "temp_folder.h"
#include "unwritable.h"

using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

const std::string Deal = "N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43";

// Answers the save dialog in turn: a name chooses it, an empty text cancels.
class ScriptedSaveDialog : public TFileDialog {
 public:
  bool Execute() override {
    proposed.push_back(FileName);
    if (answers.empty() || answers.front().empty()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    FileName = answers.front();
    answers.pop_front();
    return true;
  }
  std::deque<std::string> answers;
  std::vector<std::string> proposed;
};

class CustomDealFile : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDir = folder.Path().string();
    SetClock([] { return EncodeDate(2026, 3, 7); });
  }
  void TearDown() override {
    BridgeFile.reset();
    SetClock(nullptr);
  }
  // The four seats hold the deal, as the dealer's hands do once every card is placed.
  static void PlaceDeal(const std::string& deal = Deal) {
    TFillRecord rec;
    ASSERT_TRUE(rec.SetDeal(deal));
    for (auto& seat : Seats) seat->CalcShape();
  }
  static std::string Field(const std::string& id, const char* column) {
    return BridgeFile->GetGameField(id, column, "(none)");
  }
  static std::string Raw(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder folder;
  MessageRecorder messages;
  ScriptedSaveDialog dialog;
};

TEST_F(CustomDealFile, ANewFileFromTheDialogOrItsDefault) {
  const std::string fallback = folder.File("Custom Deals.sql");
  // cancelled with no default file yet: the default is made
  dialog.answers = {""};
  EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  ASSERT_EQ(dialog.proposed.size(), 1u);
  EXPECT_EQ(dialog.proposed[0], folder.File("DD 3-7.sql"));
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, fallback);
  EXPECT_TRUE(BridgeFile->TableExists("Player"));
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FixedPlayer", ""), "") << "only a saved deal sets it";
  PlaceDeal();
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, TCustomBoard{}, {}, {}));
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, TCustomBoard{}, {}, {}));
  BridgeFile.reset();
  const std::string bytes = Raw(fallback);

  // Cancel with the default file there ends the command; named in the dialog, a file with deals is
  // kept, saying so, and the dialog comes again: no question offers to delete it
  const std::string kept = "The custom deals need a file of their own: this one is kept as it is.\r\n" + fallback +
                           "\r\nDeals saved in it: 2";
  for (const std::deque<std::string>& answers : {std::deque<std::string>{""}, {fallback, ""}, {fallback, fallback, ""}}) {
    messages.shown.clear();
    dialog.answers = answers;
    EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::None);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(messages.shown, std::vector<std::string>(answers.size() - 1, kept));
    EXPECT_EQ(BridgeFile, nullptr);
    EXPECT_TRUE(Raw(fallback) == bytes) << "the file as it was";
  }

  // a deal database without deals, and an empty file, are replaced after Yes; No shows the dialog
  // again, and a folder not made yet is made first
  const std::string mine = folder.File("mine.sql");
  TBDB(mine).Connection.Commit();
  const std::string mineBytes = Raw(mine);
  messages.answers = {false};
  dialog.answers = {mine, folder.File("new/one.sql")};
  InitDir = folder.File("new");
  dialog.proposed.clear();
  EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  EXPECT_THAT(messages.asked, ElementsAre("Delete this file\r\n" + mine));
  EXPECT_EQ(dialog.proposed.back(), folder.File("new/DD 3-7.sql"));
  EXPECT_TRUE(Raw(mine) == mineBytes);
  EXPECT_EQ(BridgeFile->FileName, folder.File("new/one.sql"));
  InitDir = folder.Path().string();
  BridgeFile.reset();
  for (const std::string& replaced : {mine, folder.File("empty.sql")}) {
    std::ofstream(folder.File("empty.sql"), std::ios::app).flush();
    messages.asked.clear();
    messages.answers = {true};
    dialog.answers = {replaced};
    EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
    EXPECT_THAT(messages.asked, ElementsAre("Delete this file\r\n" + replaced));
    EXPECT_EQ(BridgeFile->FileName, replaced);
    EXPECT_EQ(BridgeFile->CountRows("Game"), 0);
    EXPECT_TRUE(BridgeFile->TableExists("Player"));
    BridgeFile.reset();
  }
  messages.asked.clear();

  // a name typed with another extension is the database of that name: the file typed is no
  // database and is neither offered for deletion nor touched
  for (const char* typed : {"club.pbn", "notes.txt", "-two  Ærø \"x\".lin"}) {
    SCOPED_TRACE(typed);
    const std::string other = folder.File(typed);
    std::ofstream(other) << "the user's";
    messages.asked.clear();
    dialog.answers = {other};
    EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(Raw(other), "the user's");
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_EQ(BridgeFile->FileName, DatabaseNameOf(other));
    BridgeFile.reset();
  }
}

// Added to the open file after Yes; after No the open file is never the one replaced.
TEST_F(CustomDealFile, TheOpenFileIsAddedToOrLeftAlone) {
  const std::string open = folder.File("club.sql");
  BridgeFile = std::make_unique<TBridgeINI>(open);
  BridgeFile.reset();
  BridgeFile = std::make_unique<TBridgeINI>(open);  // as a user's file stands after an opening
  BridgeFile.reset();
  const std::string bytes = Raw(open);
  BridgeFile = std::make_unique<TBridgeINI>(open);
  BridgeFile->DealRec.ID = "7";
  messages.answers = {true};
  EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Open);
  EXPECT_EQ(messages.asked, std::vector<std::string>{"Add custom deals to\r\n" + open});
  EXPECT_TRUE(dialog.proposed.empty());
  EXPECT_EQ(BridgeFile->FileName, open);
  EXPECT_EQ(BridgeFile->DealRec.ID, "8");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FixedPlayer", ""), "") << "only a saved deal sets it";
  BridgeFile.reset();
  EXPECT_TRUE(Raw(open) == bytes) << "choosing changes nothing of the file";
  BridgeFile = std::make_unique<TBridgeINI>(open);

  messages.asked.clear();
  messages.answers = {false};
  dialog.answers = {open, folder.File("new.sql")};
  EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  EXPECT_EQ(messages.asked.size(), 1u);  // only the question of adding
  EXPECT_THAT(messages.shown,
              ElementsAre("The custom deals need a file of their own: this one is kept as it is.\r\n" + open));
  EXPECT_TRUE(FileExists(open));
  EXPECT_EQ(BridgeFile->FileName, folder.File("new.sql"));

  // the open file is the one a cancelled dialog names: the command ends, the file as it was
  BridgeFile = std::make_unique<TBridgeINI>(folder.File("Custom Deals.sql"));
  BridgeFile->Connection.Commit();
  const std::string customBytes = Raw(folder.File("Custom Deals.sql"));
  messages.asked.clear();
  messages.answers = {false};
  dialog.answers = {""};
  dialog.proposed.clear();
  EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::None);
  EXPECT_EQ(dialog.proposed.size(), 1u);
  EXPECT_EQ(messages.asked.size(), 1u);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, folder.File("Custom Deals.sql"));
  BridgeFile.reset();
  EXPECT_TRUE(Raw(folder.File("Custom Deals.sql")) == customBytes);
}

TEST_F(CustomDealFile, DealsWrittenInARow) {
  dialog.answers = {folder.File("deals.sql")};
  ASSERT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  PlaceDeal();
  TCustomBoard board{.BoardNo = 5, .Dealer = North, .Vul = TVul::N_S, .Scoring = "IMP",
                     .SeatNames = {"North", "East", "South", "West"}};
  const std::vector<TAlertRow> alerts = {{"(1)", "weak"}, {"(2)", "taken back"}};
  BridgeFile->DealRec.Play = "E,CJ";
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, board, {"1S", "Pass", "2S(1)", "Pass", "Pass", "Pass"}, alerts));
  EXPECT_EQ(Field("1", "Auction"), "N,1S,Pass,2S=1=,Pass,Pass,Pass");
  EXPECT_EQ(Field("1", "Contract"), "2S");
  EXPECT_EQ(Field("1", "Declarer"), "N");
  EXPECT_EQ(Field("1", "Play"), "E,CJ");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FixedPlayer", ""), "South");
  EXPECT_EQ(Field("1", "Board"), "5");
  EXPECT_EQ(Field("1", "Vulnerable"), "NS");
  EXPECT_EQ(Field("1", "Event"), "Custom Deal");
  EXPECT_EQ(Field("1", "Date"), "2026.03.07");
  EXPECT_EQ(Field("1", "North"), "North");
  EXPECT_EQ(Field("1", "Deal"), Deal);
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Note1", "(none)"), "weak");
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Note2", "(none)"), "(none)");
  EXPECT_EQ(BridgeFile->DealRec.ID, "2");
  EXPECT_FALSE(BridgeFile->TableExists("Player"));  // the statistics are built anew

  board = {.BoardNo = StepBoardNo(5, true), .Dealer = East, .Vul = TVul::E_W, .Scoring = "MP", .SeatNames = {}};
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, board, {}, {}));  // no calls
  EXPECT_EQ(Field("2", "Board"), "6");
  EXPECT_EQ(Field("2", "Declarer"), "(none)");  // "?" reads as not known
  EXPECT_EQ(Field("2", "Contract"), "(none)");
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT Auction, Scoring FROM Game WHERE ID = 2").Field(1), "MP");

  board.BoardNo = 7;
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, board, {"Pass", "1NT", "X"}, {}));  // padded with passes
  EXPECT_EQ(Field("3", "Auction"), "E,Pass,1NT,X,Pass,Pass,Pass");
  EXPECT_EQ(Field("3", "Contract"), "1NTX");
  EXPECT_EQ(Field("3", "Declarer"), "S");

  // a lead the leader does not hold, or by another seat than declarer's left-hand opponent, stays out
  for (const char* lead : {"E,CT", "S,CK", "X,CJ"}) {
    board.BoardNo = 1;
    BridgeFile->DealRec.Play = lead;
    ASSERT_TRUE(SaveCustomDeal(*BridgeFile, board, {"1S", "Pass", "Pass", "Pass"}, {}));
    EXPECT_EQ(Field(BridgeFile->LastID(), "Play"), "(none)") << lead;
  }
  // passed out: no declarer, and no lead, not even one the record brought
  BridgeFile->DealRec.Play = "E,SK";
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, board, {"Pass", "Pass", "Pass", "Pass"}, {}));
  const TRowSet passed = BridgeFile->Connection.Select("SELECT Contract, Declarer, Play FROM Game WHERE ID = 7");
  EXPECT_EQ(passed.Field(0) + "|" + passed.Field(1) + "|" + passed.Field(2), "Pass||");
  EXPECT_EQ(BridgeFile->CountRows("Game"), 7);
  EXPECT_TRUE(messages.shown.empty());
}

// A set of 20 boards exported as PBN: every tag in the standard's form and order, each deal from
// its dealer's hand, "MP" as the standard spells it; the reader gives the same deals back.
TEST_F(CustomDealFile, ASetOfBoardsExportsInTheStandardForm) {
  dialog.answers = {folder.File("set.sql")};
  ASSERT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  PlaceDeal();
  for (int n = 1; n <= 20; ++n) {
    TCustomBoard board{.BoardNo = n, .Scoring = n % 2 ? "IMP" : "MP", .SeatNames = {"Ann", "Bo", "Cy", "Di"}};
    BoardDealerVul(n, board.Vul, board.Dealer);
    const std::vector<std::string> bids =
        n % 5 == 0 ? std::vector<std::string>{} : n % 3 ? std::vector<std::string>{"1NT", "Pass", "3NT"}
                                                        : std::vector<std::string>{"Pass", "Pass", "Pass", "Pass"};
    // a lead goes with the deal where its leader, declarer's left-hand opponent, holds it
    BridgeFile->DealRec.Play = SeatLetter(NextSeat(board.Dealer)) + ",SA";
    ASSERT_TRUE(SaveCustomDeal(*BridgeFile, board, bids, {}));
  }
  const std::string written = folder.File("set.pbn");
  const std::string text = WholeFilePbn(*BridgeFile, written, false);
  const pbn_export_check::Reading reading = pbn_export_check::Read(text);
  EXPECT_THAT(reading.Faults, ::testing::IsEmpty()) << text;
  ASSERT_EQ(reading.Games.size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    const auto& values = reading.Games[size_t(n - 1)].Values;
    TVul vul;
    THand dealer;
    BoardDealerVul(n, vul, dealer);
    EXPECT_EQ(values.at("Deal").substr(0, 1), SeatLetter(dealer)) << n;
    EXPECT_EQ(values.at("Scoring"), n % 2 ? "IMP" : "MP") << n;
  }
  TBridgeINI again(written);
  ASSERT_TRUE(again.IsOpen());
  THand first;
  DealHoldings placed, read;
  ASSERT_TRUE(PbnToDeal(Deal, first, placed));
  for (int n = 1; n <= 20; ++n) {
    const std::string id = IntToStr(n);
    ASSERT_TRUE(PbnToDeal(again.GetGameField(id, "Deal", ""), first, read)) << n;
    EXPECT_EQ(read, placed) << n;
    for (const char* column : {"Board", "Dealer", "Vulnerable", "Scoring", "Contract", "Declarer", "Auction", "North"})
      EXPECT_EQ(again.GetGameField(id, column, ""), BridgeFile->GetGameField(id, column, "")) << column << " of board " << n;
  }
}

TEST_F(CustomDealFile, AnIncompleteDealWritesNothing) {
  dialog.answers = {folder.File("deals.sql")};
  ASSERT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  PlaceDeal();
  Seats[North]->Suits[spade].Holding &= ~(RankMask(1) << 13);  // the king of spades becomes an "x"
  Seats[North]->Suits[spade].SmallCount = 1;
  Seats[North]->CalcShape();
  EXPECT_FALSE(SaveCustomDeal(*BridgeFile, TCustomBoard{}, {}, {}));
  EXPECT_THAT(messages.shown, ElementsAre("Invalid deal - file not saved."));
  EXPECT_EQ(BridgeFile->CountRows("Game"), 0);
}

// A long set goes on past 96, each board with the dealer and vulnerability of its number.
TEST(CustomDealBoard, TheBoardNumberGoesOnPastNinetySix) {
  EXPECT_EQ(StepBoardNo(96, true), 97);
  EXPECT_EQ(StepBoardNo(120, true), 121);
  EXPECT_EQ(StepBoardNo(HighestBoardNo, true), HighestBoardNo);
  EXPECT_EQ(StepBoardNo(1, false), 1);
  EXPECT_EQ(StepBoardNo(2, false), 1);
}

// A file the user cannot read, or one that is no deal database, is never offered for deletion: the
// message says why it cannot be used, the dialog comes again, and the file keeps its bytes.
TEST_F(CustomDealFile, AFileThatCannotBeReadIsKeptAndAnotherNameAsked) {
  const std::string twoDeals = folder.File("two.sql");
  dialog.answers = {twoDeals};
  ASSERT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
  PlaceDeal();
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, TCustomBoard{}, {}, {}));
  ASSERT_TRUE(SaveCustomDeal(*BridgeFile, TCustomBoard{}, {}, {}));
  BridgeFile.reset();
  // a database's first bytes, then none of its pages
  const std::string damagedBytes = Raw(twoDeals).substr(0, 16) + std::string(4000, 'x');
  const std::string cut = folder.File("cut.sql"), text = folder.File("text.sql"), locked = folder.File("locked.sql");
  std::ofstream(cut, std::ios::binary) << damagedBytes;
  std::ofstream(text) << "the user's";
  fs::copy_file(twoDeals, locked);
  fs::permissions(locked, fs::perms::none);
  const std::string usable = folder.File("usable.sql");
  struct Case {
    std::string name, reason;
  } cases[] = {{locked, "You may not read this file. (Permission denied)"},
               {text, "This file is damaged, or is no deal database."},
               {cut, "This file is damaged, or is no deal database. ("}};
  std::map<std::string, std::string> bytes;
  for (const Case& c : cases) bytes[c.name] = Raw(c.name);
  {
    const TUnwritable asAnotherUser(folder.Path(), {});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      messages.shown.clear();
      messages.asked.clear();
      messages.answers = {true, true};
      dialog.answers = {c.name, usable};
      EXPECT_EQ(ChooseCustomFile(dialog), TCustomFile::Made);
      EXPECT_TRUE(messages.asked.empty()) << "never offered for deletion";
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_THAT(messages.shown[0], ::testing::StartsWith("The custom deals cannot go into this file:\r\n" + c.name +
                                                            "\r\n\r\n" + c.reason));
      EXPECT_THAT(messages.shown[0], ::testing::EndsWith("\r\n\r\nPlease choose another name."));
      ASSERT_NE(BridgeFile, nullptr);
      EXPECT_EQ(BridgeFile->FileName, usable);
      BridgeFile.reset();
      fs::remove(usable);
    }
  }
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
  for (const Case& c : cases) EXPECT_TRUE(Raw(c.name) == bytes[c.name]) << c.name << " keeps its bytes";
}

// A disk too full for the new database leaves no file of the name typed, nor any beside it.
TEST_F(CustomDealFile, AFullDiskLeavesNoFile) {
  const std::string name = folder.File("full.sql");
  {
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = saved;
    full.rlim_cur = 0;  // not a byte more: as a disk that is full
    setrlimit(RLIMIT_FSIZE, &full);
    dialog.answers = {name};
    const TCustomFile chosen = ChooseCustomFile(dialog);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(chosen, TCustomFile::None);
  }
  EXPECT_EQ(BridgeFile, nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0], ::testing::HasSubstr("disk"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Path())) left.push_back(entry.path().filename().string());
  EXPECT_THAT(left, ElementsAre());
}

}  // namespace
