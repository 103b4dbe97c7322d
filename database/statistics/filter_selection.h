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

// The conditions of the flagged options, one for each kind of criterion; each empty when nothing
// of its kind is flagged. Within a code criterion the included options are joined by OR and each
// excluded one is ANDed as NOT, so an option no one ticked is never selected; code criteria are
// joined by AND. A partner is matched by Partner, an opponent by either of Opp1 and Opp2.
struct TSelectionParts {
  std::string Partners, Opponents, Codes;
};
TSelectionParts SelectionParts(const TFilterLists& lists);

// The condition of all flagged options, the parts joined by AND; empty when nothing is flagged.
std::string BuildWhereClause(const TFilterLists& lists);
