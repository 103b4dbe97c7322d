#include "database/statistics/player_table.h"

#include "core/text_utils.h"

std::string NormalizeAuctionText(const std::string& auction) {
  if (auction.size() < 10) return "-";
  std::string text = auction.substr(2);
  for (size_t open = text.find('='); open != std::string::npos; open = text.find('=')) {
    const size_t close = text.find('=', open + 1);
    if (close == std::string::npos) return "-";
    text.erase(open, close - open + 1);
  }
  for (size_t dollar = text.find('$'); dollar != std::string::npos; dollar = text.find('$')) {
    const size_t comma = text.find(',', dollar);
    text.erase(dollar, comma == std::string::npos ? std::string::npos : comma - dollar);
  }
  text = ReplaceAll(std::move(text), ",AP", "");
  text = ReplaceAll(std::move(text), "Pass", "P");
  text = ReplaceAll(std::move(text), "NT", "N");
  for (const char* mark : {"!", "?", "\""}) text = ReplaceAll(std::move(text), mark, "");
  if (const size_t closing = text.find(",P,P,P"); closing != std::string::npos) text.erase(closing);
  return ReplaceAll(std::move(text), ",", "-");
}

#include "database/bridge_file.h"
bool BuildPlayerTable(TBridgeINI& file, ProgressSink& progress) {  // TEMP until the helper's lands
  file.CreatePlayerTable();
  file.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 3 FROM Game");
  file.Connection.Commit();
  file.DealRec.HasPlayerTable = true;
  return true;
}
