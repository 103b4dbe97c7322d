#include "database/lin_record.h"

#include <vector>

#include "core/comma_text.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/range_error.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/lin_reader.h"

namespace {

// The fields between the bars, empty ones included; each a piece of the file's reading.
std::vector<std::string> SplitFields(const std::string& text, TBDB& file) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t bar; (bar = text.find('|', at)) != std::string::npos; at = bar + 1) {
    file.TickReading(bar - at + 1);
    fields.push_back(text.substr(at, bar - at));
  }
  fields.push_back(text.substr(at));
  return fields;
}

// A tag the reading can fall back on after an unknown one.
bool IsResyncTag(const std::string& field) {
  const int tag = LinTagIndex(field);
  return tag >= 0 && tag != ltVugraph;
}

class TLinRecord {
 public:
  TLinRecord(TBridgeINI& file, const std::string& id, TImportReport& report)
      : file_(file), rec_(file.DealRec), id_(id), report_(report) {}
  // The number of bad escapes passed over.
  size_t Read(const std::string& text);

 private:
  void Store(const std::string& key, const std::string& value) { file_.StoreTag(id_, key, value, rec_); }
  // Each returns the index of the next tag.
  size_t HandleTag(size_t at);
  void ExplainCall(const std::string& note);
  size_t UnknownTag(size_t at);
  void ReadVugraph(const std::string& value);
  void ReadRecordDeal(const std::string& value);
  void ReadVulnerability(const std::string& value);
  void ReadBoard(const std::string& value, bool wholeWithoutBlank);

  TBridgeINI& file_;
  TFillRecord& rec_;
  const std::string& id_;
  TImportReport& report_;
  std::vector<std::string> fields_;
  std::vector<std::string> auction_;  // the dealer's letter, then the calls
  int notes_ = 0;                     // "Note" keys of the record so far: alert texts and comments
  int claim_ = -1;
  size_t unknownTags_ = 0;
  std::string firstUnknown_;  // the message of the first unknown tag, shown once for the record
};

size_t TLinRecord::Read(const std::string& text) {
  size_t badEscapes = 0;
  std::string record = UrlDecode(text, badEscapes, file_.ReadingPump);
  const size_t hand = record.find("&myhand=");
  if (hand != std::string::npos) {
    record.erase(0, hand + 8);
    Store("Link", record.substr(0, record.find('"')));
  }
  std::erase(record, '"');
  const size_t start = record.find("pn|");
  if (start != std::string::npos) record.erase(0, start);
  fields_ = SplitFields(record, file_);
  if (fields_.size() < 2) return badEscapes;

  rec_.PlayList.clear();
  // A pair is read while two fields follow its tag: without a closing "|" the last one is left out.
  for (size_t at = 0; at + 2 < fields_.size();) {
    file_.TickReading(fields_[at].size() + fields_[at + 1].size() + 2);
    at = HandleTag(at);
  }
  if (unknownTags_ > 0)
    report_.Note(firstUnknown_ + (unknownTags_ == 1 ? "" : "\n(" + IntToStr((long long)unknownTags_) +
                                                         Msg("slin_probcount", " unknown keys passed over)")));

  // A record of a great many calls or cards makes each of these a long piece of the reading.
  if (auction_.size() < 2) {
    Store("Auction", "?");
  } else {
    Store("Auction", CommaText(auction_));
    THand declarer = rec_.DeclarerSeat;  // the result cell's declarer stands
    AuctionToContract(auction_, rec_.DealerSeat, rec_, declarer);
    file_.TickReading(auction_.size());
  }
  const int counted = PlayToTricks(claim_, rec_);
  file_.TickReading(rec_.PlayList.size());
  const std::optional<int> result = TrickCountOf(rec_.Result);
  const int tricks = result ? *result : claim_ >= 0 ? counted : 0;
  if (rec_.ScoreValue == -1) {
    rec_.ScoreValue =
        ContractScore(rec_.ContractCode, rec_.DeclarerSeat, tricks, IsVulnerable(rec_.VulCode, rec_.DeclarerSeat));
    Store("Score", IntToStr(rec_.ScoreValue));
  }
  Store("Play", rec_.PlayList.size() < 2 ? "?" : CommaText(rec_.PlayList));
  return badEscapes;
}

size_t TLinRecord::HandleTag(size_t at) {
  const std::string& value = fields_[at + 1];
  switch (LinTagIndex(fields_[at])) {
    case ltVugraph: ReadVugraph(value); break;
    case ltNames: {
      const std::vector<std::string> names = SplitNameList(value);
      if (names.size() == 4) {
        Store("South", names[0]);
        Store("West", names[1]);
        Store("North", names[2]);
        Store("East", names[3]);
      }
      break;
    }
    case ltNote: Store("Note" + IntToStr(++notes_), value); break;
    case ltDeal: ReadRecordDeal(value); break;
    case ltVulnerable: ReadVulnerability(value); break;
    case ltCall:
      for (std::string& call : LinCalls(value)) auction_.push_back(std::move(call));
      break;
    case ltAlert: ExplainCall(value); break;
    case ltCard: rec_.PlayList.push_back(value); break;
    case ltClaim:
      claim_ = LinClaim(value);
      if (claim_ < 0) file_.ReportImpossibleValue(id_, "Result", value);
      break;
    case ltHeading: ReadBoard(value, false); break;
    case ltBoardNumbers: ReadBoard(value, true); break;
    case -1: return UnknownTag(at);
    default: break;  // of no use here
  }
  return at + 2;
}

// An "an" explains the call read last: its note, and the note's mark in place of the alert's.
void TLinRecord::ExplainCall(const std::string& note) {
  if (auction_.size() < 2) return;  // no call yet, after the dealer's letter
  Store("Note" + IntToStr(++notes_), note);
  std::string& call = auction_.back();
  if (call.ends_with(" $15")) call.resize(call.size() - 4);
  call += "=" + IntToStr(notes_) + "=";
}

size_t TLinRecord::UnknownTag(size_t at) {
  if (unknownTags_++ == 0) {
    std::string all;
    for (const std::string& field : fields_) all += "\n" + field;
    firstUnknown_ = Msg("sb_dataprob", "Possible data problem") + Msg("slin_probkey", ": Key =") +
                    ShortenedText(fields_[at], 60) + Msg("slin_probvalue", "; Value=") +
                    ShortenedText(fields_[at + 1], 60) + Msg("slin_probid", "; ID=") + id_ + ShortenedText(all, 2000);
  }
  // Back in step with the tag names before or after it.
  if (at > 0 && IsResyncTag(fields_[at - 1])) return at - 1;
  if (IsResyncTag(fields_[at + 1])) return at + 1;
  return at + 2;
}

void TLinRecord::ReadVugraph(const std::string& value) {
  const std::vector<std::string> items = SplitCommaList(value);
  if (items.empty()) return;
  Store("Event", items[0]);
  Store("Site", "BBO");
  if (items.size() > 1) Store("Round", items[1]);
  if (items.size() > 2) {
    const char letter = items[2].empty() ? ' ' : UpperAscii(items[2].substr(0, 1))[0];
    Store("Scoring", letter == 'M' || letter == 'P' ? "MP" : letter == 'B' ? "BAM" : "IMP");
  }
  if (items.size() > 5) Store("TeamNS", items[5]);
  if (items.size() > 7) Store("TeamEW", items[7]);
}

void TLinRecord::ReadRecordDeal(const std::string& value) {
  if (value.size() < 50) return;
  rec_.DealerSeat = LinDealerSeat(value[0]);
  auction_ = {SeatLetter(rec_.DealerSeat)};
  Store("Dealer", SeatLetter(rec_.DealerSeat));
  Store("Deal", DealToPbn(rec_.DealerSeat, ReadLinHands(std::string_view(value).substr(1))));
}

void TLinRecord::ReadVulnerability(const std::string& value) {
  const std::string vul = LinVulText(value);
  Store("Vulnerable", vul);
  rec_.VulCode = StrToVul(vul);
  const std::optional<int> tricks = TrickCountOf(rec_.Result);
  if (rec_.ScoreValue != -2 || !tricks) return;  // no score without the tricks
  rec_.ScoreValue = ContractScore(rec_.ContractCode, rec_.DeclarerSeat, *tricks,
                                  IsVulnerable(rec_.VulCode, rec_.DeclarerSeat));
  Store("Score", IntToStr(rec_.ScoreValue));
}

void TLinRecord::ReadBoard(const std::string& value, bool wholeWithoutBlank) {
  const size_t blank = value.find(' ');
  if (blank != std::string::npos)
    Store("Board", value.substr(blank + 1));
  else if (wholeWithoutBlank)
    Store("Board", value);
}

}  // namespace

size_t ParseLinRecord(const std::string& id, const std::string& text, TImportReport& report) {
  if (!BridgeFile) throw RangeError("no open bridge file for a LIN record");
  const TReadingInto reading(*BridgeFile, report);
  return TLinRecord(*BridgeFile, id, report).Read(text);
}
