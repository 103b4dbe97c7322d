#include "database/web_pages/hand_viewer_link.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/cards.h"
#include "core/comma_text.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/lin_reader.h"
#include "database/web_pages/html_text.h"

namespace {

// A card of the play as the link writes it, two characters.
using TCardText = std::array<char, 2>;

void AppendNumber(std::string& text, size_t number) {
  char digits[24];
  text.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

// "=n=" after a call or card: the note it carries.
void AppendNoteMark(std::string& item, size_t number) {
  item += '=';
  AppendNumber(item, number);
  item += '=';
}

// A text shown in a message, cut short when a page makes it long.
std::string Shortened(std::string_view text) { return ShortenedText(text, 200); }

// The first "href" of the element tree, entities decoded as a browser decodes them.
std::optional<std::string> FindHref(const GumboNode* node) {
  if (node->type != GUMBO_NODE_ELEMENT) return std::nullopt;
  if (const GumboAttribute* href = gumbo_get_attribute(&node->v.element.attributes, "href")) return href->value;
  const GumboVector& children = node->v.element.children;
  for (unsigned i = 0; i < children.length; ++i)
    if (auto found = FindHref(static_cast<const GumboNode*>(children.data[i]))) return found;
  return std::nullopt;
}

// The href of the first start tag that has one, entities decoded by the HTML parser. The parser
// is given that attribute alone: the rest of the tag, however many attributes it has, and the
// elements around it, open or not, cost it nothing.
std::optional<std::string> AnchorAddress(std::string_view html) {
  std::optional<std::string> href;
  TokenizeHtml(
      html,
      [&](std::string_view upperTag, std::string_view tag) {
        if (href || upperTag.size() < 2 || upperTag[1] < 'A' || upperTag[1] > 'Z') return;
        const std::optional<std::string_view> value = AttributeValueText(tag, "href");
        if (!value) return;
        const std::string anchor = "<a href=" + std::string(*value) + ">";
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        GumboOutput* output = gumbo_parse_with_options(&options, anchor.data(), anchor.size());
        href = FindHref(output->root);
        gumbo_destroy_output(&options, output);
      },
      [](std::string_view) {});
  return href;
}

// The position of the first c from `from` on that stands outside a "{...}" value; npos when none.
// A comment value of the play may hold any character.
size_t FindOutsideBraces(std::string_view text, char c, size_t from) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{')
      ++depth;
    else if (text[i] == '}' && depth > 0)
      --depth;
    else if (depth == 0 && text[i] == c && i >= from)
      return i;
  }
  return std::string_view::npos;
}

// The items between the separators that stand outside "{...}" values, in one pass.
std::vector<std::string_view> SplitOutsideBraces(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  int depth = 0;
  size_t at = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && depth > 0) {
      --depth;
    } else if (depth == 0 && text[i] == separator) {
      items.push_back(text.substr(at, i - at));
      at = i + 1;
    }
  }
  items.push_back(text.substr(at));
  return items;
}

// The address a link names: an element's href, or the text before a ">" that closes the anchor
// it was cut from.
std::string LinkAddress(const std::string& link) {
  const std::string_view trimmed = TrimControls(link);
  if (trimmed.starts_with('<')) {
    if (std::optional<std::string> href = AnchorAddress(trimmed)) return *href;
  }
  const size_t close = FindOutsideBraces(link, '>', 1);
  return close == std::string::npos ? link : link.substr(0, close);
}

class TLinkReader {
 public:
  TLinkReader(TBridgeINI& file, const std::string& id, TImportReport& report)
      : file_(file), rec_(file.DealRec), id_(id), report_(report) {}
  void Read(const std::string& query, const TRowTricks& rowTricks);
  // The link's faults of each kind into the report once, naming how many were passed over.
  void ReportFaults(size_t badEscapes) const;

 private:
  void Store(std::string_view key, std::string_view value) { file_.SetTag(id_, key, value, rec_); }
  void ReadItem(std::string_view item);
  // A note in braces or parentheses at the start of text, taken off it into note; false when text
  // begins with no note. A note left open is the rest of the text when openToEnd; else it is
  // counted and only its opening character taken off. text is the end of one of the link's values,
  // whose closing characters FindClosings has found.
  bool TakeComment(std::string_view& text, std::string_view& note, bool openToEnd);
  // Where the value's last "}" and ")" are: a note that opens after them is left open, and no
  // search for its end runs through the rest of the value again.
  void FindClosings(std::string_view value);
  void ReadAuction(const std::string& text);
  void ReadPlay(std::string_view text);
  void ReadResultsSummary(const std::string& summary);
  void PlayToSeatOrder();
  THand SeatHoldingCard(const std::string& card) const;
  // The notes, each under prefix and its number; in the play the first note of a card under the
  // card (cards: the card each note follows, none for a note before the first).
  void StoreNotes(std::string_view prefix, const std::vector<std::optional<TCardText>>& cards = {});

  TBridgeINI& file_;
  TFillRecord& rec_;
  const std::string& id_;
  TImportReport& report_;
  std::array<std::string, 4> hands_;  // North to West in PBN form
  std::string auction_;
  std::string play_;
  int claim_ = -1;
  std::vector<std::string_view> notes_;  // in the auction or play value being read
  std::optional<std::string> summaryContract_;  // the contract of a results summary in the play
  const char* lastBrace_ = nullptr;  // the last "}" and ")" of the value being read, or null
  const char* lastParen_ = nullptr;
  size_t unclosedNotes_ = 0;
  std::string firstUnclosed_;  // the text from the first unclosed note on, shortened
  size_t badEscapes_ = 0;
};

void TLinkReader::Read(const std::string& query, const TRowTricks& rowTricks) {
  const bool rowScoreKnown = !IsUnknownValue(rec_.Score);  // before a results summary replaces it
  std::vector<std::string_view> items = SplitOutsideBraces(query, '&');
  if (items.size() < 5) items = SplitOutsideBraces(query, '|');
  rec_.PlayList.clear();
  for (std::string_view item : items) {
    file_.TickReading();
    ReadItem(item);
  }

  if (!auction_.empty()) ReadAuction(auction_);
  rec_.Deal = "N:" + hands_[North] + " " + hands_[East] + " " + hands_[South] + " " + hands_[West];
  Store("Deal", rec_.Deal);
  if (!play_.empty()) ReadPlay(play_);

  Store("Site", "Online");
  Store("Scoring", "MP");
  // The auction's contract is the one played; a summary's stands in only when there is no auction.
  if (auction_.empty() && summaryContract_) rec_.Contract = *summaryContract_;
  Store("Contract", rec_.Contract);
  rec_.ContractCode = rec_.RecordedContract = ContractOfText(rec_.Contract);

  std::optional<int> tricks;
  if (claim_ >= 0) {
    tricks = claim_;
    rec_.ScoreValue = ContractScore(rec_.ContractCode, rec_.DeclarerSeat, claim_,
                                    IsVulnerable(rec_.VulCode, rec_.DeclarerSeat));
  } else if (rowTricks && rowScoreKnown) {
    // A row's score that does not fit its contract gives a count no hand takes, which the tag
    // store reads as unknown.
    tricks = rowTricks(rec_.DeclarerSeat, rec_.ScoreValue, rec_.ContractCode);
  }
  rec_.ResultTricks = DeclarerTricks = tricks && IsTrickCount(*tricks) ? *tricks : 0;
  Store("Play", rec_.PlayList.size() < 2 ? "?" : CommaText(rec_.PlayList));
  Store("Room", "Open");
  if (tricks) {
    Store("Result", IntToStr(*tricks));
    Store("Score", "NS " + IntToStr(rec_.ScoreValue));
  } else if (rowTricks) {
    Store("Result", "?");  // the row's score is not known, nor are its tricks
  }
}

void TLinkReader::ReportFaults(size_t badEscapes) const {
  report_.Note(UrlDecodeErrorsText(badEscapes + badEscapes_));
  if (unclosedNotes_ == 0) return;
  std::string text = Msg("sb_unknowncomment", "Unknown BBO comment: ") + firstUnclosed_;
  if (unclosedNotes_ > 1)
    text += " (" + IntToStr((long long)unclosedNotes_) + Msg("sb_unclosednotes", " unclosed notes passed over)");
  report_.Note(text);
}

void TLinkReader::ReadItem(std::string_view item) {
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos) return;
  const std::string key = LowerAscii(std::string(TrimControls(item.substr(0, equals))));
  const std::string value(TrimControls(item.substr(equals + 1)));
  static const std::array<std::string, 4> nameKeys = {"nn", "en", "sn", "wn"}, handKeys = {"n", "e", "s", "w"};
  for (int seat = North; seat <= West; ++seat) {
    if (key == nameKeys[seat]) Store(SeatNameConst[seat], value);
    if (key == handKeys[seat]) hands_[seat] = HandFromQuery(value);
  }
  if (key == "a") {
    auction_ = value;
  } else if (key == "b") {
    Store("Board", value);
  } else if (key == "c") {
    const std::optional<long long> claim = TryStrToInt(value);
    claim_ = claim && IsTrickCount(*claim) ? int(*claim) : -1;
    if (claim && claim_ < 0) file_.ReportImpossibleValue(id_, "Result", value);
  } else if (key == "d") {
    rec_.Dealer = UpperAscii(value);
    Store("Dealer", rec_.Dealer);
    rec_.DealerSeat = StrToSeat(rec_.Dealer);
  } else if (key == "p") {
    play_ = value;
  } else if (key == "v") {
    const std::string v = LowerAscii(value);
    rec_.Vulnerable = v == "n" ? "NS" : v == "e" ? "EW" : v == "b" ? "Both" : "None";
    Store("Vulnerable", rec_.Vulnerable);
    rec_.VulCode = StrToVul(rec_.Vulnerable);
  }
}

void TLinkReader::FindClosings(std::string_view value) {
  const size_t brace = value.rfind('}'), paren = value.rfind(')');
  lastBrace_ = brace == std::string_view::npos ? nullptr : value.data() + brace;
  lastParen_ = paren == std::string_view::npos ? nullptr : value.data() + paren;
}

bool TLinkReader::TakeComment(std::string_view& text, std::string_view& note, bool openToEnd) {
  if (text.empty() || (text[0] != '(' && text[0] != '{')) return false;
  const char* last = text[0] == '{' ? lastBrace_ : lastParen_;
  size_t close = last && last > text.data() ? text.find(*last) : std::string_view::npos;
  if (close == std::string_view::npos && openToEnd) close = text.size();
  if (close == std::string_view::npos) {
    if (unclosedNotes_++ == 0) firstUnclosed_ = Shortened(text);
    text.remove_prefix(1);
    return false;
  }
  note = text.substr(1, close - 1);
  text.remove_prefix(std::min(close + 1, text.size()));
  return true;
}

void TLinkReader::ReadAuction(const std::string& text) {
  notes_.clear();
  rec_.AuctionList = {rec_.Dealer};
  bool unknownShown = false;
  FindClosings(text);
  for (std::string_view rest = text; !rest.empty();) {
    file_.TickReading();
    std::string_view note;
    const size_t before = rest.size();
    if (TakeComment(rest, note, false)) {
      notes_.push_back(note);
      // A note before the first call belongs to no call.
      if (rec_.AuctionList.size() > 1) AppendNoteMark(rec_.AuctionList.back(), notes_.size());
      continue;
    }
    if (rest.size() != before) continue;  // a note left open: read on after its opening character
    const char c = FoldAscii(rest[0]);
    const size_t length = c == 'p' || c == 'd' || c == 'x' || c == 'r' ? 1 : 2;
    const std::string call = UpperAscii(std::string(rest.substr(0, length)));
    // A bid is a level and a strain letter.
    const BidCode code = length == 1 || (c >= '1' && c <= '7') ? StrToBid(call) : NoBidCode;
    if (code == NoBidCode || code == EmptyCallCode) {
      if (!unknownShown) report_.Note(Msg("sb_unknownbids", "Unknown bids ") + Shortened(text));
      unknownShown = true;
      rest.remove_prefix(1);
      continue;
    }
    rest.remove_prefix(std::min(length, rest.size()));
    rec_.AuctionList.push_back(BidToStr(code, false));
  }
  rec_.NormalizeAuction();
  rec_.Contract = ContractToStr(rec_.ContractFromAuction(rec_.AuctionList));
  rec_.Auction = CommaText(rec_.AuctionList);
  Store("Auction", rec_.Auction);
  Store("Declarer", rec_.Declarer);
  StoreNotes("Note");
}

void TLinkReader::ReadPlay(std::string_view text) {
  rec_.DeclarerSeat = StrToSeat(rec_.Declarer);
  const THand leader = NextSeat(rec_.DeclarerSeat);
  notes_.clear();
  std::vector<std::optional<TCardText>> notedCards;
  rec_.PlayList = {SeatLetter(leader)};
  FindClosings(text);
  while (!text.empty()) {
    file_.TickReading();
    std::string_view note;
    if (TakeComment(text, note, true)) {
      // An address in a note marks the results summary that ends the play.
      if (note.find("https://") != std::string::npos) {
        ReadResultsSummary(UrlDecode(note, badEscapes_));
        break;
      }
      notes_.push_back(note);
      notedCards.emplace_back();
      if (rec_.PlayList.size() > 1) {
        std::string& card = rec_.PlayList.back();
        notedCards.back() = TCardText{card[0], card[1]};
        AppendNoteMark(card, notes_.size());
      }
      continue;
    }
    if (text.size() < 2) break;  // half a card
    rec_.PlayList.push_back(UpperAscii(std::string(text.substr(0, 2))));
    text.remove_prefix(2);
  }
  PlayToSeatOrder();
  StoreNotes("PlayNote", notedCards);
}

void TLinkReader::ReadResultsSummary(const std::string& summary) {
  const size_t mark = summary.find("Final Contract:");
  if (mark == std::string::npos) {
    summaryContract_ = "?";
    rec_.Score.clear();
    return;
  }
  // The contract is the first text after the mark, in or after its tag: "Final Contract:</b> 6!H
  // = Score: 50" and "Final Contract: <b>6!H</b>" alike.
  std::string_view rest = std::string_view(summary).substr(mark + 15);
  for (rest = TrimControls(rest); rest.starts_with('<'); rest = TrimControls(rest)) {
    const size_t close = rest.find('>');
    rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
  }
  const std::string contract = UpperAscii(std::string(TrimControls(rest.substr(0, rest.find_first_of("<=")))));
  const int code = StrToBid(contract);
  summaryContract_ = code == NoBidCode || code == EmptyCallCode ? "?" : ContractToStr(code);
  const size_t score = rest.find("Score:");
  rec_.Score.clear();
  if (score != std::string_view::npos) {
    const std::string_view text = rest.substr(score + 6);
    rec_.Score = TrimControls(text.substr(0, text.find('<')));
    std::erase(rec_.Score, '*');
  }
}

void TLinkReader::PlayToSeatOrder() {
  if (rec_.PlayList.size() < 2) return;
  rec_.SetDeal(rec_.Deal);
  std::array<std::array<std::string, 4>, 13> grid;
  for (auto& trick : grid) trick.fill("-");
  const size_t cards = std::min<size_t>(rec_.PlayList.size() - 1, 52);
  for (size_t i = 0; i < cards; ++i) {
    const std::string& card = rec_.PlayList[i + 1];
    grid[i / 4][SeatHoldingCard(card)] = card;
  }
  const THand leader = NextSeat(rec_.DeclarerSeat);
  rec_.PlayList = {SeatLetter(leader)};
  for (size_t trick = 0; trick <= (cards - 1) / 4; ++trick)
    for (int k = 0; k < 4; ++k) rec_.PlayList.push_back(grid[trick][(leader + k) % 4]);
}

THand TLinkReader::SeatHoldingCard(const std::string& card) const {
  const std::string text = card.substr(0, 2);
  for (THand seat : {North, East, South})
    if (!rec_.CardNotHeld(seat, text)) return seat;
  return West;
}

void TLinkReader::StoreNotes(std::string_view prefix, const std::vector<std::optional<TCardText>>& cards) {
  // As the PBN reader keeps them: a note under the card it follows, the first note of a card only;
  // any other under its number. Only a key of two characters can be a card's: those are kept.
  std::set<TCardText> taken;
  // Written some thousands at a time, as a link may hold hundreds of thousands.
  std::vector<std::string> keys;
  std::vector<std::string_view> keyViews, values;
  const auto write = [&] {
    if (keys.empty()) return;
    keyViews.assign(keys.begin(), keys.end());
    file_.SetDataValues(id_, keyViews, values);
    keys.clear();
    values.clear();
  };
  for (size_t n = 0; n < notes_.size(); ++n) {
    file_.TickReading();
    std::string key(prefix);
    const std::optional<TCardText>& card = n < cards.size() ? cards[n] : std::nullopt;
    if (card && !taken.contains(*card)) key.append(card->data(), 2);
    else AppendNumber(key, n + 1);
    if (key.size() == prefix.size() + 2) taken.insert({key[prefix.size()], key[prefix.size() + 1]});
    if (notes_[n].empty() || notes_[n] == "?") continue;
    keys.push_back(std::move(key));
    values.push_back(notes_[n]);
    if (keys.size() == 4096) write();
  }
  write();
}

}  // namespace

std::string HandFromQuery(const std::string& value) {
  std::string upper = UpperAscii(value);
  std::erase(upper, '-');
  const std::string hand = ReplaceAll(std::move(upper), "10", "T");
  std::string result;
  for (char suit : {'S', 'H', 'D', 'C'}) {
    if (suit != 'S') result += '.';
    const size_t at = hand.find(suit);
    if (at == std::string::npos) continue;
    result += hand.substr(at + 1, hand.find_first_of("SHDC", at + 1) - at - 1);
  }
  return result;
}

int ReadHandViewerLink(const std::string& id, const std::string& link, TImportReport& report,
                       const TRowTricks& rowTricks) {
  size_t badEscapes = 0;
  std::string text = ReplaceAll(ReplaceAll(UrlDecode(LinkAddress(link), badEscapes), "%20", " "), "amp;", " ");
  const size_t page = text.find(".html?");
  const size_t question = page != std::string::npos ? page + 5 : text.find('?');
  if (question == std::string::npos) {
    report.Note(UrlDecodeErrorsText(badEscapes));
    report.Note(Msg("s_invalidurl", "Invalid URL"));
    return 0;
  }
  const std::string query = text.substr(question + 1);
  TBridgeINI& file = *BridgeFile;
  for (std::string_view start : {"bbo=y&lin=", "lin="}) {
    if (!query.starts_with(start)) continue;
    report.Note(UrlDecodeErrorsText(badEscapes));
    ImportLin(query.substr(start.size()), file, FormatPbnDate(Now()), file.DealRec, report);
    file.Connection.Commit();
    return 1;
  }
  const TReadingInto reading(file, report);
  TLinkReader reader(file, id, report);
  reader.Read(query, rowTricks);
  reader.ReportFaults(badEscapes);
  return 1;
}
