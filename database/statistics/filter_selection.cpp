/*
 * Translates the ticks of the filter lists into SQL text. Code criteria become LIKE tests on the
 * FilterCodes column, and names become IN lists on the partner and opponent columns.
 * SelectionParts keeps the three kinds apart so that a count can leave one out, and
 * BuildWhereClause joins them into a single condition.
 */
#include "database/statistics/filter_selection.h"

#include "core/text_utils.h"

namespace {

// "a<sep>b<sep>c" of the parts.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
  // An empty part after the first would leave a dangling separator, so callers pass only parts
  // that hold text.
  for (const std::string& part : parts) joined += (joined.empty() ? "" : separator) + part;
  return joined;
}

// The condition of one code criterion; empty when none of its options is flagged.
std::string CodeCondition(tFilterCode code, const std::vector<TFilterRec>& options) {
  std::vector<std::string> included, excluded;
  for (size_t v = 0; v < options.size(); ++v) {
    const std::string like = "(FilterCodes like " + SqlTextLiteral(OptionPattern(code, int(v))) + ")";
    if (options[v].Include) included.push_back(like);
    if (options[v].Exclude) excluded.push_back("(NOT " + like + ")");
  }
  const std::string anyIncluded = Joined(included, " OR ");
  if (excluded.empty()) return anyIncluded;
  // AND binds tighter than OR, so several included options need their own brackets: with A and B
  // included and C excluded the result is (A OR B) AND (NOT C). Without the brackets, A alone
  // would let a deal through even if it held C.
  if (!included.empty()) excluded.insert(excluded.begin(), included.size() > 1 ? "(" + anyIncluded + ")" : anyIncluded);
  return Joined(excluded, " AND ");
}

// "('Bob','O''Neil')" of the names flagged one way; empty when there are none.
std::string NameList(const std::vector<TFilterRec>& options, bool TFilterRec::*flag) {
  std::vector<std::string> names;
  for (const TFilterRec& option : options)
    if (option.*flag) names.push_back(SqlTextLiteral(option.Name));
  return names.empty() ? "" : "(" + Joined(names, ",") + ")";
}

}  // namespace

std::string SqlTextLiteral(const std::string& text) { return "'" + ReplaceAll(text, "'", "''") + "'"; }

std::string OptionPattern(tFilterCode code, int value) {
  std::string pattern = EmptyFilterCodes;
  // The code is the position in the pattern and the value picks the letter; at throws if the code
  // lies past the end.
  pattern.at(code) = FilterCodeLetter(value);
  return pattern;
}

TSelectionParts SelectionParts(const TFilterLists& lists) {
  // the names excluded first, then those included
  auto names = [&](tFilterCode code) {
    std::vector<std::string> parts;
    // With Bob excluded and Ann included among the partners this gives (NOT (Partner in ('Bob')))
    // AND ((Partner in ('Ann'))). For opponents the NOT covers the whole OR, so a deal is dropped
    // when either seat holds an excluded name.
    for (bool TFilterRec::*flag : {&TFilterRec::Exclude, &TFilterRec::Include}) {
      const std::string negation = flag == &TFilterRec::Exclude ? "NOT " : "";
      if (const std::string listed = NameList(lists[code], flag); !listed.empty())
        parts.push_back(code == tfcPartners
                            ? "(" + negation + "(Partner in " + listed + "))"
                            : "(" + negation + "((Opp1 in " + listed + ") OR (Opp2 in " + listed + ")))");
    }
    return Joined(parts, " AND ");
  };
  std::vector<std::string> criteria;
  // The two name criteria are skipped because their options are matched by name, not by a code
  // letter. Each remaining condition is bracketed, since CodeCondition may return a bare OR chain.
  for (int code = 0; code < FilterCodeCount; ++code)
    if (code != tfcPartners && code != tfcOpponents)
      if (std::string condition = CodeCondition(tFilterCode(code), lists[code]); !condition.empty())
        criteria.push_back("(" + condition + ")");
  return {names(tfcPartners), names(tfcOpponents),
          criteria.empty() ? "" : "(" + Joined(criteria, " AND ") + ")"};
}

std::string BuildWhereClause(const TFilterLists& lists) {
  const TSelectionParts parts = SelectionParts(lists);
  std::vector<std::string> joined;
  for (const std::string* part : {&parts.Partners, &parts.Opponents, &parts.Codes})
    if (!part->empty()) joined.push_back(*part);
  return Joined(joined, " AND ");
}
