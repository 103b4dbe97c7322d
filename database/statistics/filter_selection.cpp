#include "database/statistics/filter_selection.h"

#include "core/text_utils.h"

namespace {

// "a<sep>b<sep>c" of the parts.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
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
  pattern.at(code) = FilterCodeLetter(value);
  return pattern;
}

std::string BuildWhereClause(const TFilterLists& lists) {
  std::vector<std::string> parts;
  for (bool TFilterRec::*flag : {&TFilterRec::Exclude, &TFilterRec::Include}) {
    const std::string negation = flag == &TFilterRec::Exclude ? "NOT " : "";
    if (const std::string names = NameList(lists[tfcPartners], flag); !names.empty())
      parts.push_back("(" + negation + "(Partner in " + names + "))");
    if (const std::string names = NameList(lists[tfcOpponents], flag); !names.empty())
      parts.push_back("(" + negation + "((Opp1 in " + names + ") OR (Opp2 in " + names + ")))");
  }
  std::vector<std::string> criteria;
  for (int code = 0; code < FilterCodeCount; ++code)
    if (code != tfcPartners && code != tfcOpponents)
      if (std::string condition = CodeCondition(tFilterCode(code), lists[code]); !condition.empty())
        criteria.push_back("(" + condition + ")");
  if (!criteria.empty()) parts.push_back("(" + Joined(criteria, " AND ") + ")");
  return Joined(parts, " AND ");
}

std::string BuildWhereClauseWithout(TFilterLists lists, tFilterCode code) {
  for (TFilterRec& option : lists.at(code)) option.Include = option.Exclude = false;
  return BuildWhereClause(lists);
}
