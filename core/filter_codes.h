#pragma once
// The filter codes of a deal: one letter per criterion of the filter window, from the fixed
// player's point of view, stored per deal in the Player column FilterCodes ("-" where a criterion
// does not apply) and selected with SQL LIKE patterns.
#include <string>

enum tFilterCode : int {
  tfcWho,
  tfcScores,
  tfcDeclarer,
  tfcPGS,
  tfcMade,
  tfcDbl,
  tfcIMPs,
  tfcWhere,
  tfcPartners,
  tfcOpponents,
  tfcOpens,
  tfcBids,
  tfcOpenPos,
  tfcVul,
  tfcDecVul,
  tfcFinalDec,
  tfcContract,
  tfcResult,
  tfcOC,
  tfcOCType,
  tfcOCDec,
  tfcSeat,
  tfcOHCP,
  tfcOZar,
  tfcRHCP,
  tfcOLenC,
  tfcOLenD,
  tfcOLenH,
  tfcOLenS,
  tfcRlenC,
  tfcRlenD,
  tfcRlenH,
  tfcRlenS,
  tfcOFFHCP,
  tfcLeadSuit,
  tfcDDLead,
  tfcLeadNT,
  tfcLen,
  tfcLeadType,
  tfcIMPtable,
  tfcAuction,
  tfcPass,
  tfcPrior,
  tfcLater,
  tfcOurResult,
  tfcDDBidding,
  tfcDDPlay
};
constexpr int FilterCodeCount = tfcDDPlay + 1;

// The letter a code holds for a value: "A" for 0, "B" for 1, ... up to "^" for 29; RangeError
// beyond, so no value can become a LIKE wildcard.
char FilterCodeLetter(int value);

// One "_" per code: as a LIKE pattern it matches every deal. Code c stands at index c.
extern const std::string EmptyFilterCodes;
