#pragma once
// The translated word tables of the report windows: the filter window's tab names and choice lists
// and the score board's column titles, filled at every language change.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/filter_codes.h"

// The pages of the filter window, in tab order.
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

extern std::array<std::string, FilterPageCount> FilterTabNames;
// The score board's columns: their titles here, their fields and sorts in the score board's rules.
constexpr int ScoreBoardColumns = 15;
extern std::array<std::string, ScoreBoardColumns> ScoreBoardTitles;
// Per filter code the choices as one text: each in double quotes, separated by a comma with or
// without blanks around it; empty for the codes whose choices come from elsewhere.
extern std::array<std::string, FilterCodeCount> FilterChoiceLists;

// The three tables from the message service, in the interface language.
void FillReportTexts();
// A page's tab name in the interface language, as FillReportTexts gives it.
std::string FilterTabText(tFilterPage page);
// The choices of one list, however its separators are spaced.
std::vector<std::string> ChoiceListItems(std::string_view list);
