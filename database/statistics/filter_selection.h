#pragma once
// The filter window's selection: the include and exclude flags of every criterion as one SQL
// condition on the Player columns FilterCodes, Partner, Opp1 and Opp2. The condition becomes part
// of the deal list's filter text, so every value in it is a single-quoted literal.
#include <string>

#include "database/statistics/filter_lists.h"

// text as an SQL string literal: in single quotes, each inner single quote doubled.
std::string SqlTextLiteral(const std::string& text);

// The LIKE pattern of option value of code: EmptyFilterCodes with the value's letter at the code's
// place, so it matches the deals that hold that value.
std::string OptionPattern(tFilterCode code, int value);

// The condition of all flagged options; empty when nothing is flagged. Criteria are joined by AND.
// Within one, the included options are joined by OR and each excluded one is ANDed as NOT, so an
// option no one ticked is never selected. A partner is matched by Partner, an opponent by either
// of Opp1 and Opp2.
std::string BuildWhereClause(const TFilterLists& lists);
// The condition of all flagged options but those of one criterion: what a page that lists that
// criterion's names counts within, so that its own ticks never hide the names still to be ticked.
std::string BuildWhereClauseWithout(TFilterLists lists, tFilterCode code);
