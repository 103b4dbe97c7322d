#pragma once
// The filter window's report of all sixteen pages as a CSV file.
#include <array>
#include <string>

#include "database/statistics/filter_counts.h"
#include "database/statistics/filter_report.h"

// A report cell as the CSV file holds it: a "~" (else "!") mark followed by a strain letter becomes
// the strain's word (the suit symbol, or no trump in the language); then the first "," goes (the
// thousands separator of a number below a million).
std::string CsvCellText(const std::string& cell);

// The header "Filter Tab,<title of the page shown>,Deals,<measure>,<measure> per Board", then a line
// per option of every page: "<tab>,<name>,<count>,<total>,<average>". Every page's counts are made
// from counter into lists.
std::vector<std::string> FilterReportLines(const TFilterCounter& counter, TFilterLists& lists,
                                           const TReportShape& shape,
                                           const std::array<std::string, FilterPageCount>& tabNames,
                                           tFilterPage shown);

// Writes the lines to fileName and tells the user it is written; when it cannot be, says so and
// nothing else changes. True when written.
bool SaveFilterReport(const std::string& fileName, const std::vector<std::string>& lines);
