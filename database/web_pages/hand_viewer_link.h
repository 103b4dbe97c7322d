#pragma once
// The hand-viewer link reader: a web address that carries one whole deal in its query, either as a
// LIN record ("lin=") or as short keys for the players, the hands, the auction, the play, the
// board, the dealer, the vulnerability and a claim, read into one deal of the open bridge file.
#include <cstdint>
#include <functional>
#include <string>

#include "core/calls.h"
#include "core/import_report.h"
#include "core/seats.h"

// The declarer's tricks that the score for North-South of a results page's row gives for the
// contract; the live results reader passes its reading of a row's score.
using TRowTricks = std::function<int(THand declarer, int32_t scoreNS, ContractCode code)>;

// Reads link into the deal id of BridgeFile through its deal record: a pasted address, or a page's
// anchor element whose address is read as a browser reads the attribute. 1 when a deal was read;
// 0, with nothing stored, after "Invalid URL". A LIN record is numbered and written by the LIN
// reader and committed; any other deal's Game row stays pending for the caller. Without a claim the
// tricks come from rowTricks (with the record's ScoreValue) unless the record's Score is unknown
// ("?") or they are no trick count, and then the Result is unknown ("?"); without a claim or a row
// the deal gets no Result and no Score. Bad escapes and notes left open are passed over and counted
// once each in report, which also holds the link's other faults.
int ReadHandViewerLink(const std::string& id, const std::string& link, TImportReport& report,
                       const TRowTricks& rowTricks = nullptr);

// A hand of the link's keys ("cj532dk10sk103hk542", suits in any order, "10" or "T" for the ten,
// "-" ignored) in PBN form, spades first: "KT3.K542.KT.J532". A suit letter missing gives an empty suit.
std::string HandFromQuery(const std::string& value);
