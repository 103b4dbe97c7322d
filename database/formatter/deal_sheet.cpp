/*
 * Lays bridge deals out on a sheet of cells and prepares the texts that go into them.
 * FillTheseHands walks the browsing list, loads one deal after another into the caller's record
 * and starts each below the rows the previous one took. FillEntireHand lays out a single deal
 * through a short-lived TDealLayout. The steps of that class must run in the order Fill calls
 * them, because they hand row numbers on in shared fields: the play table decides where the
 * diagram stands, and the hands decide where the auction goes on. The functions at the end turn
 * holdings, contracts, notes and captions into text and keep no state.
 */
#include "database/formatter/deal_sheet.h"

#include <algorithm>

#include "core/calls.h"
#include "core/cards.h"
#include "core/messages.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/suit_marks.h"
#include "core/text_utils.h"
#include "core/text_wrap.h"
#include "core/utf8_text.h"
#include "database/bridge_file.h"

namespace {

// In pixels. The same widths go to the sheet and into the sums that decide how much room names and
// notes have, so a change here moves both.
constexpr std::array<int, TSheet::ColumnCount> ColumnWidths = {18, 19, 24, 29, 55, 15, 19, 70, 20, 6,
                                                               19, 65, 76, 9,  15, 70, 70, 70, 70};
constexpr TColor VulnerableColor = 0x0000FF, NotVulnerableColor = 0x008000;
constexpr TColor HeaderLineColor = 0x404000;

constexpr size_t NoteColumn = 1;

TSheetFont Bold(double points = 10) { return {.Points = points, .Bold = true}; }
TSheetFont Sized(double points) { return {.Points = points}; }

// Wider than most texts are drawn: three fifths of the font's size in pixels per character.
int EstimatedWidth(const std::string& text, const TSheetFont& font) {
  // Seven characters at 9 points: 7 * 9 * 96 / 72 = 84 pixels, three fifths of it 50.4, cut to 50,
  // plus 1 gives 51.
  return int(Utf8Length(text) * font.Points * 96 / 72 * 0.6) + 1;
}

std::string WithoutHyphen(std::string text) { return ReplaceAll(std::move(text), "-", ""); }

// One deal being laid out: the rows of its parts, as the formatter's steps hand them on.
class TDealLayout {
 public:
  // Keeps references only, so the sheet, record, notes and labels must outlive the object.
  TDealLayout(TSheet& sheet, TFillRecord& rec, const std::vector<std::string>& notes, const TSheetLabels& labels)
      : sheet_(sheet), rec_(rec), notes_(notes), labels_(labels) {}

  TDealRows Fill(int row);

 private:
  void WritePlayTable();
  void WriteBoardInfo();
  void WriteCompassBox();
  int WriteDDTable();
  int WriteHand(THand seat, int row, int col);
  void WriteAuction();
  void WriteStrainCell(int row, int col, tTrump strain);
  void WriteCallCell(int row, int col, const std::string& call);
  void Centred(TSheetCell& cell) { cell.HAlign = THorzAlign::Centre; }
  // The width of a player's name in the header font, as the sheet's page draws it.
  TTextWidth NameWidth(const TSheetFont& font) const {
    // The measure and the font are captured by value, so the returned function does not depend on
    // the caller's font living on.
    const TSheetTextWidth measure = labels_.TextWidth ? labels_.TextWidth : EstimatedWidth;
    return [measure, font](std::string_view text) { return measure(std::string(text), font); };
  }

  TSheet& sheet_;
  TFillRecord& rec_;
  const std::vector<std::string>& notes_;
  const TSheetLabels& labels_;
  // R is the row given to Fill, A the row from which board data, box and hands are counted, P the
  // row below which the double-dummy table goes, and h the number of header lines above a hand, 1
  // or 0.
  int R = 0, A = 0, P = 0, h = 0;
  // SheetRow is where the auction goes on and, after it, the last row written; BoxTopRow is the
  // compass box's first row.
  int SheetRow = 0, BoxTopRow = 0;
};

TDealRows TDealLayout::Fill(int row) {
  R = SheetRow = row;
  h = Options.PrintShowHCP || Options.PrintNames ? 1 : 0;
  if (Options.PrintPlays) {
    WritePlayTable();
  } else {
    // Without a play table the diagram moves up one row. For row 1 with header lines on, A is 0:
    // the partner's hand starts at row 0, the side hands at row 4, the box at row 5 and the fixed
    // hand at row 9.
    A = std::max(R - 1, 0);
    P = R;
    SheetRow = A;
  }
  // The header line is added so that the four rows of the box stand level with the four suit rows
  // of the side hands.
  BoxTopRow = A + 4 + h;
  WriteBoardInfo();
  WriteCompassBox();
  const int D = WriteDDTable();
  const THand fixed = rec_.FixedSeat;
  // With names off and points on (or no play section) the partner's line would come above the
  // deal's first row: on the first deal of a sheet there is none, so his hand moves down a row.
  const int partnerRow = std::max(A - h, 0);
  WriteHand(PartnerOf(fixed), partnerRow, 6);
  WriteHand(NextSeat(fixed), A + 4, 1);
  WriteHand(PrevSeat(fixed), A + 4, 10);
  // WriteHand returns the row below the hand. The fixed hand is the lowest of the four, so its
  // result is the one kept for the auction.
  SheetRow = WriteHand(fixed, A + 8 + h, 6);
  WriteAuction();
  // The top is the higher of the row above R, where the play table's seats stand, and the
  // partner's first row. The next deal is counted two rows below the longer of the double-dummy
  // table and the auction.
  return {std::max(std::min(R - 1, partnerRow), 0), std::max(D, SheetRow) + 2};
}

void TDealLayout::WritePlayTable() {
  A = P = R;
  if (rec_.PlayList.size() <= 1) return;
  const THand leader = NextSeat(rec_.DeclarerSeat);
  // The leader stands in column 15 and the others follow in playing order. With leader 3, seat 1
  // gives (1 - 3 + 4) % 4 = 2, column 17; adding 4 keeps the remainder from going negative.
  auto columnOf = [&](int seat) { return 15 + (seat - leader + 4) % 4; };
  for (int seat = 0; seat < 4; ++seat) {
    TSheetFont font = Bold();
    font.Underline = !Options.PrintNames;
    Centred(sheet_.Put(R - 1, columnOf(seat), SeatNames[seat], font));
    if (Options.PrintNames) {
      // A name stays within its column, as the auction's names within theirs.
      const TSheetFont nameFont{.Underline = true};
      const int room = ColumnWidths[size_t(columnOf(seat))] - SheetCellPadding;
      const std::string name = FitName({"", ShortenName(rec_.PlayerNames[seat]), ""}, room, NameWidth(nameFont));
      Centred(sheet_.Put(R, columnOf(seat), name, nameFont));
    }
  }
  // Trick t goes on row A + t, so trick 1 stands directly below the headings: on R + 1 when names
  // take row R, on R when they are off. The rest of the diagram moves along with A.
  A = Options.PrintNames ? R : R - 1;
  SheetRow = A;
  std::string badCard;
  // A play that fails the check leaves the headings without tricks, and P stays at R.
  if (!rec_.CheckPlay(badCard, true)) return;
  const int tricks = std::min<int>((int(rec_.PlayList.size()) + 1) / 4, 13);
  for (int t = 1; t <= tricks; ++t) {
    sheet_.Put(A + t, 14, IntToStr(t) + ".").HAlign = THorzAlign::Right;
    for (int seat = 0; seat < 4; ++seat) {
      const std::string& card = rec_.PlayGrid[t - 1][seat];
      if (card.size() < 2) continue;
      // The underlined card of a row is the one that led to the trick.
      const TSheetFont font{.Points = 9, .Underline = rec_.TrickLeaders[t - 1] == seat};
      Centred(sheet_.PutMarked(A + t, columnOf(seat), CardCellText(card), font));
    }
  }
  if (tricks > 0) P = A + tricks;
}

void TDealLayout::WriteBoardInfo() {
  if (!Options.PrintInfo) return;
  const bool mp = rec_.IsMP != 0;
  // A row holds a label and its value for columns 0 and 4, then a second pair for columns 10 and
  // 12. A contract of "-", a score of "?" or a missing percentage or IMP value leaves the value
  // blank while its label stays.
  const std::string rows[4][4] = {
      {labels_.Board, rec_.Board, labels_.Result, rec_.ContractText == "-" ? "" : ContractHtml(rec_.ContractText)},
      {labels_.Dealer, rec_.Dealer, labels_.Score, rec_.Score == "?" ? "" : rec_.Score},
      {labels_.Vul, VulWord(rec_.VulCode), labels_.Par, ContractHtml(rec_.OptimumResult)},
      {mp ? labels_.MPs : labels_.IMPs,
       mp ? (rec_.PercentNS ? FloatToDecimals(*rec_.PercentNS, 2) + " %" : "")
          : (rec_.IMPValue ? FloatToDecimals(*rec_.IMPValue, 2) : ""),
       labels_.ParScore,
       SideScoreText(rec_.OptimumScore)}};
  for (int i = 0; i < 4; ++i) {
    sheet_.Put(A + i, 0, rows[i][0], Bold(9));
    sheet_.Put(A + i, 4, rows[i][1], Sized(9)).HAlign = THorzAlign::Left;
    sheet_.Put(A + i, 10, rows[i][2], Bold(9));
    sheet_.PutMarked(A + i, 12, rows[i][3], Sized(9)).HAlign = THorzAlign::Left;
  }
}

void TDealLayout::WriteCompassBox() {
  const int T = BoxTopRow;
  // The box is 4 rows by 3 columns. A cell gets a line just on the sides that lie on the outer
  // edge, so corner cells have two and the middle ones none.
  for (int r = T; r < T + 4; ++r) {
    for (int c = 6; c <= 8; ++c) {
      unsigned sides = 0;
      if (r == T) sides |= sbTop;
      if (r == T + 3) sides |= sbBottom;
      if (c == 6) sides |= sbLeft;
      if (c == 8) sides |= sbRight;
      sheet_.Cell(r, c).Borders = sides;
    }
  }
  // The two middle rows become one cell in each column, which lets the side letters and the deal
  // number stand halfway down the box. Their text goes into the upper row, T + 1.
  for (int c = 6; c <= 8; ++c) sheet_.Merge({T + 1, c, T + 2, c});
  const THand fixed = rec_.FixedSeat;
  // The parameter h hides the member h inside this lambda. The colour follows the seat itself, not
  // its place in the box, so it stays right when the diagram is turned to another fixed player.
  auto letter = [&](int row, int col, int seat, THorzAlign h, TVertAlign v) {
    TSheetFont font = Bold();
    font.Color = IsVulnerable(rec_.VulCode, seat) ? VulnerableColor : NotVulnerableColor;
    TSheetCell& cell = sheet_.Put(row, col, SeatLetters[seat], font);
    cell.HAlign = h;
    cell.VAlign = v;
  };
  letter(T, 7, PartnerOf(fixed), THorzAlign::Centre, TVertAlign::Default);
  letter(T + 3, 7, fixed, THorzAlign::Centre, TVertAlign::Default);
  letter(T + 1, 6, NextSeat(fixed), THorzAlign::Centre, TVertAlign::Centre);
  letter(T + 1, 8, PrevSeat(fixed), THorzAlign::Left, TVertAlign::Centre);
  if (Options.PrintIDNo) {
    TSheetCell& id = sheet_.Put(T + 1, 7, "#" + rec_.ID, Bold(14));
    id.HAlign = THorzAlign::Centre;
    id.VAlign = TVertAlign::Centre;
  }
}

int TDealLayout::WriteDDTable() {
  // Without a table the result is still past P, so the next deal cannot start inside the play
  // section.
  if (!Options.PrintDD || IsUnknownValue(rec_.OptimumResultTable)) return P + 1;
  const int Q = P + 2;
  TSheetFont head = Bold();
  head.Underline = true;
  for (int side = 0; side < 2; ++side) Centred(sheet_.Put(Q, 16 + side, SideLetters(side), head));
  for (size_t i = 0; i < labels_.DDWords.size(); ++i) sheet_.Put(Q + 1 + int(i), 18, labels_.DDWords[i]);
  // Partners can take different numbers of tricks as declarer: 9 and 9 show as "9", 9 and 10 as "9
  // - 10".
  auto tricks = [&](int seat, int partner, tTrump strain) {
    const int a = rec_.DDTable[seat][strain], b = rec_.DDTable[partner][strain];
    return a == b ? IntToStr(a) : IntToStr(a) + " - " + IntToStr(b);
  };
  const tTrump strains[5] = {NT, spade, heart, diamond, club};
  for (int i = 0; i < 5; ++i) {
    WriteStrainCell(Q + 1 + i, 15, strains[i]);
    sheet_.Cell(Q + 1 + i, 15).HAlign = THorzAlign::Right;
    Centred(sheet_.Put(Q + 1 + i, 16, tricks(North, South, strains[i])));
    Centred(sheet_.Put(Q + 1 + i, 17, tricks(East, West, strains[i])));
  }
  // The row of the last strain, clubs.
  return Q + 5;
}

// Writes the header line if there is one, then four suit rows, and returns the first row below
// them. The callers' row sums rely on this height of 4 + h.
int TDealLayout::WriteHand(THand seat, int row, int col) {
  if (h == 1) {
    int points = 0;
    for (int suit = 0; suit < 4; ++suit) {
      TSuitData holding{TSuit(suit)};
      holding.Holding = rec_.CardMasks[seat][suit];
      points += holding.HighCardPoints();
    }
    const std::string& name = rec_.PlayerNames[seat];
    const std::string hcp = IntToStr(points);
    // As h is 1 here, at least one of the two options is on, so the last case means points without
    // names.
    std::string line = Options.PrintNames && Options.PrintShowHCP ? name + " - " + hcp
                       : Options.PrintNames                       ? name
                                                                  : hcp + " " + Msg("sb_hcp", "HCP");
    TSheetFont font = Bold();
    font.Color = HeaderLineColor;
    sheet_.Put(row++, col, line, font);
  }
  const TSuit suits[4] = {spade, heart, diamond, club};
  for (TSuit suit : suits) {
    WriteStrainCell(row, col, suit);
    sheet_.Put(row, col + 1, HoldingText(rec_.CardMasks[seat][suit]), Sized(9));
    ++row;
  }
  return row;
}

void TDealLayout::WriteAuction() {
  if (!Options.PrintBids || rec_.AuctionList.size() <= 1) return;
  const THand fixed = rec_.FixedSeat;
  // The fixed player gets the last column, 10, and the seat after him column 1. The difference of
  // two seats is at least -3, so adding 3 keeps the remainder from going negative.
  auto columnOf = [&](int seat) { return 1 + 3 * ((seat - fixed + 3) % 4); };
  ++SheetRow;
  for (int seat = 0; seat < 4; ++seat) {
    TSheetFont font = Bold();
    font.Underline = !Options.PrintNames;
    sheet_.Put(SheetRow, columnOf(seat), SeatNames[seat], font);
  }
  if (Options.PrintNames) {
    ++SheetRow;
    // A name stays within its seat's three columns, shortened with an ellipsis where they are too
    // narrow: the next seat's name would clip it.
    const TSheetFont font{.Underline = true};
    for (int seat = 0; seat < 4; ++seat) {
      const int col = columnOf(seat);
      const int room = ColumnWidths[size_t(col)] + ColumnWidths[size_t(col) + 1] + ColumnWidths[size_t(col) + 2] -
                       SheetCellPadding;
      sheet_.Put(SheetRow, col, FitName({"", ShortenName(rec_.PlayerNames[seat]), ""}, room, NameWidth(font)), font);
    }
  }
  ++SheetRow;
  int seat = rec_.DealerSeat;
  const size_t last = rec_.AuctionList.size() - 1;
  // Calls start at element 1, which is why a list of one element counts as no auction. An empty
  // call leaves its cell blank but still takes its turn.
  for (size_t i = 1; i <= last; ++i) {
    if (!rec_.AuctionList[i].empty()) WriteCallCell(SheetRow, columnOf(seat), rec_.AuctionList[i]);
    // The fixed player's column is the last, so his call ends a row. When his call is also the
    // last of the auction the row stays, or the notes would begin one row too low.
    if (seat == fixed && i < last) ++SheetRow;
    seat = NextSeat(seat);
  }
  // A note goes on as many rows as it needs to stay within the sheet and its page, its text
  // starting a cell's padding inside the note's column.
  int width = 0;
  // The columns from the note column on are 721 pixels wide together. A page that shows 600 leaves
  // 600 - 18 = 582, as column 0 lies before the note; the padding then comes off either figure.
  for (size_t c = NoteColumn; c < ColumnWidths.size(); ++c) width += ColumnWidths[c];
  if (labels_.PageWidth > 0) width = std::min(width, labels_.PageWidth - ColumnWidths[0]);
  width -= SheetCellPadding;
  const TSheetTextWidth measure = labels_.TextWidth ? labels_.TextWidth : EstimatedWidth;
  // The row is advanced before a line is written, so SheetRow ends on the last line, from which
  // Fill counts the next deal.
  for (const std::string& note : notes_)
    for (const std::string& line : WrappedLines(NoteLineText(note), width, [&](const std::string& text) {
           return measure(text, {});
         }))
      sheet_.PutMarked(++SheetRow, NoteColumn, line);
}

void TDealLayout::WriteStrainCell(int row, int col, tTrump strain) {
  const TSuitColorRow& colors = Options.Print4Colors ? FourColorSuitColors : TwoColorSuitColors;
  TSheetFont font = Bold(strain == NT ? 8 : 10);
  font.Color = colors[strain];
  sheet_.Put(row, col, " " + StrainWord(strain), font);
}

// The whole call stays, note marks and alert marks included; diamonds and hearts show red.
void TDealLayout::WriteCallCell(int row, int col, const std::string& call) {
  sheet_.PutMarked(row, col, AuctionCellText(call, true));
}

}  // namespace

TDealRows FillEntireHand(TSheet& sheet, TFillRecord& rec, const std::vector<std::string>& notes, int row,
                         const TSheetLabels& labels) {
  return TDealLayout(sheet, rec, notes, labels).Fill(row);
}

TSheetLayout FillTheseHands(TSheet& sheet, TBridgeINI& file, long long startId, int dealCount, TFillRecord& record,
                            const TSheetLabels& labels) {
  TSheetLayout layout;
  TQuery& list = file.DealList;
  // The ID of the row the list stands on, kept so that the end of the function can find that row
  // again after the loop has moved it.
  const std::string standing = list.Eof() ? std::string() : list.Field("ID");
  sheet.Clear();
  sheet.SetRowCount(SheetMinRows);
  sheet.ColumnWidths = ColumnWidths;
  list.Locate("ID", IntToStr(startId));
  // Taken before the loop, which resets the record and loads other deals into it.
  layout.Caption = SheetCaption(record.Event, record.Site, record.Date);
  int row = 1;  // the first deal's top line is row 0
  for (int k = 1; k <= dealCount && !list.Eof(); ++k, list.Next()) {
    const std::string id = list.Field("ID");
    // Reset would lose this setting, so it is carried over by hand for each deal.
    const bool withPlayers = record.HasPlayerTable;
    record.Reset();
    record.HasPlayerTable = withPlayers;
    file.ReadDataValues(id, record.DataValues);
    record.LoadPlayerNameTables();
    record.LoadFromDB(id, file.RecordQuery);
    record.FixedSeat = record.FixedPlayerSeat();
    const TDealRows rows = FillEntireHand(sheet, record, file.NoteLines(id), row, labels);
    // Deals 1, 3, 5 and so on start a page, which puts two deals on each.
    if (k % 2 == 1) {
      // The page begins with the deal's first row, whichever part stands there.
      if (sheet.Cell(rows.Top, 0).Text().empty()) sheet.Put(rows.Top, 0, PageMarkText, Sized(PageMarkPoints));
      // Kept beside the text, which the deal's first label may take over.
      sheet.SetPageStart(rows.Top);
    }
    row = rows.Next + 1;
    // Updated inside the loop because the list may end before dealCount deals are laid out.
    layout.Deals = k;
    layout.LastID = DealId(id);
  }
  layout.EndRow = row;
  const long long minId = StrToIntDef(file.MinID, 0), maxId = StrToIntDef(file.MaxID, 0);
  // A sheet for a single deal offers no paging. Otherwise the last ID laid out is held against the
  // file's highest, and the starting ID against its lowest.
  layout.Next = dealCount != 1 && layout.Deals > 0 && layout.LastID < maxId;
  layout.Prior = dealCount != 1 && minId < startId;
  // Falls back to the first row when the list stood on none or that ID can no longer be found.
  if (standing.empty() || !list.Locate("ID", standing)) list.First();
  return layout;
}

std::string HoldingText(RankMask mask) {
  std::string text;
  for (char rank : SuitHoldingToStr(mask)) text += std::string(1, rank) + " ";
  return text;
}

std::string CardCellText(const std::string& card) {
  if (card.size() < 2) return card;
  const tAllTrump strain = StrToStrain(card.substr(0, 1));
  // A value above NT has no strain word and shows as "?".
  return (strain <= NT ? StrainWord(strain) : "?") + card.substr(1);
}

std::string VulWord(TVul vul) {
  const int i = int(vul);
  return i >= 0 && i < 4 ? VulTexts[i] : "?";
}

std::string SideLetters(int side) {
  const int first = side % 2 == 0 ? North : East;
  return SeatNames[first].substr(0, 1) + SeatNames[first + 2].substr(0, 1);
}

std::string SideScoreText(const std::string& score) {
  if (score.starts_with("NS")) return VulTexts[1] + score.substr(2);
  if (score.starts_with("EW")) return VulTexts[2] + score.substr(2);
  return score;
}

std::string ContractHtml(std::string s) {
  MakeUpperAscii(s);
  // A pass, or a text too short to hold level and strain, comes back as it is, in capitals.
  if (s.size() < 2 || s[0] == 'P') return s;
  s = ReplaceAll(s, "!", "");
  if (s.size() < 2) return s;
  const tAllTrump strain = StrToStrain(s.substr(1, 1));
  // Drops the T of "NT", so the strain is one character in all cases and the rest of the text
  // starts at position 2: "3NT E -1" becomes "3N E -1".
  if (strain == NT && s.size() > 2 && s[2] == 'T') s.erase(2, 1);
  const size_t blank = s.find(' ');
  if (blank != std::string::npos) {
    std::string part = s.substr(blank + 1);
    // The pairs are looked for before the single seats, since a search for N would also hit "NS".
    // For "4H S +1" the part is "S +1", where S is the first letter found.
    if (part.find("NS") != std::string::npos) {
      part = ReplaceAll(part, "NS", WithoutHyphen(VulTexts[1]));
    } else if (part.find("EW") != std::string::npos) {
      part = ReplaceAll(part, "EW", WithoutHyphen(VulTexts[2]));
    } else {
      // The first of N, E, S, W that the text holds, in this order, is the one rewritten.
      const char* const letters[] = {"N", "E", "S", "W"};
      const auto seat = std::find_if(std::begin(letters), std::end(letters),
                                     [&](const char* letter) { return part.find(letter) != std::string::npos; });
      // One letter is picked and replaced in a single pass, so a seat letter just put in is not
      // read again as another seat.
      part = seat == std::end(letters) ? "???" : ReplaceAll(part, *seat, SeatLetters[StrToSeat(*seat)]);
    }
    s = s.substr(0, blank + 1) + part;
  }
  return s.substr(0, 1) + (strain <= NT ? StrainWord(strain) : "?") + s.substr(2);
}

std::string NoteLineText(std::string s) {
  const size_t colon = s.find(':');
  // "01:Strong" becomes "(01) Strong" here, and the next step drops the zero. A text without a
  // colon, or with one at its very start, gets no brackets.
  if (colon != std::string::npos && colon > 0) s = "(" + s.substr(0, colon) + ") " + s.substr(colon + 1);
  s = ReplaceAll(s, "(0", "(");
  for (int suit = 0; suit < 4; ++suit) {
    // Adding 32 gives the small letter, so "\h", "\H", "!h" and "!H" all turn into the heart
    // symbol.
    const char letter = "CDHS"[suit];
    for (char mark : {'\\', '!'})
      for (char c : {letter, char(letter + 32)}) s = ReplaceAll(s, std::string{mark, c}, SuitSymbols[suit]);
  }
  return s;
}

// Adds word after word while the line fits. With a width of 5 and a measure that counts
// characters, "ab cdefgh" gives "ab", "cdefg" and "h": the second word is first tried behind "ab",
// then alone, then cut.
std::vector<std::string> WrappedLines(const std::string& text, int width,
                                      const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& candidate) { return measure(candidate) <= width; };
  for (size_t at = 0; at < text.size();) {
    // The search starts one past the current place, so a blank standing there stays with its word
    // instead of ending it at once.
    const size_t end = std::min(text.find(' ', at + 1), text.size());
    const std::string word = text.substr(at, end - at);  // with the blank before it, but the first
    if (fits(line + word)) {
      line += word;
      at = end;
      continue;
    }
    // The line is closed without taking the word, which the next pass tries again on an empty
    // line.
    if (!line.empty()) {
      lines.push_back(line);
      line.clear();
      at += word.starts_with(' ');  // the blank at the break goes
      continue;
    }
    // A word wider than the line alone: as many of its characters as fit, one at the least.
    size_t cut = Utf8CharSize(text, at);
    while (at + cut < end && fits(text.substr(at, cut + Utf8CharSize(text, at + cut)))) cut += Utf8CharSize(text, at + cut);
    lines.push_back(text.substr(at, cut));
    // This moves on by at least one character, so the loop ends even when the width is zero or
    // negative.
    at += cut;
  }
  // An empty text gives one empty line, so an empty note still takes a row.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// Tries the three tags, then event and date without the site, and takes the first of these that
// has at most 100 characters; failing both, the event alone.
std::string SheetCaption(const std::string& event, const std::string& site, const std::string& date) {
  const std::string separator = "   -    ";
  for (std::string caption : {"Vortanix: " + event + separator + site + separator + date,
                              "Vortanix: " + event + separator + date})
    if (Utf8Length(caption) <= 100) return caption;
  return "Vortanix: " + event;
}
