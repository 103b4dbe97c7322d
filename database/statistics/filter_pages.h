#pragma once
// The sixteen pages of the filter window and the criteria (filter codes) each one lists.
#include "core/filter_codes.h"

enum tFilterPage : int {
  tfpSum,
  tfpPart,
  tfpOpp,
  tfpOpen,
  tfpStatus,
  tfpFinal,
  tfpOver,
  tfpHCP,
  tfpOpenZAR,
  tfpHCPr,
  tfpOpLen,
  tfpRespLen,
  tfpDecHCP,
  tfpLeads,
  tfpIMPPage,
  tfpResults
};
constexpr int FilterPageCount = tfpResults + 1;

// The first and last criterion of a page; the codes of the bidding sequence (tfcAuction ..
// tfcLater) belong to no page.
tFilterCode PageFirstCode(tFilterPage page);
tFilterCode LastCodeOfPage(tFilterPage page);
// The pages that list the partners' and the opponents' names rather than code values.
inline bool IsNamePage(tFilterPage page) { return page == tfpPart || page == tfpOpp; }
// Whether the code is its page's one criterion whose options sum to the "Totals" row.
bool IsTotalledCode(tFilterCode code);
