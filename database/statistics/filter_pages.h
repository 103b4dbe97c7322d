#pragma once
// The sixteen pages of the filter window and the criteria (filter codes) each one lists.
#include "core/filter_codes.h"
#include "core/report_texts.h"  // tFilterPage

// The first and last criterion of a page; the codes of the bidding sequence (tfcAuction ..
// tfcLater) belong to no page.
tFilterCode PageFirstCode(tFilterPage page);
tFilterCode LastCodeOfPage(tFilterPage page);
// The pages that list the partners' and the opponents' names rather than code values.
inline bool IsNamePage(tFilterPage page) { return page == tfpPart || page == tfpOpp; }
// Whether the code is its page's one criterion whose options sum to the "Totals" row.
bool IsTotalledCode(tFilterCode code);
