#pragma once
// The first HTML table of a text, read into a fixed grid of cell texts and a row of headers.
#include <array>
#include <string>

#include "core/import_report.h"

using tHTMLgrid = std::array<std::array<std::string, 16>, 51>;
using tHeaders = std::array<std::string, 16>;

// Results of the last reading. The caller empties rows 0..49 of ScoreCells before each reading.
extern tHTMLgrid ScoreCells;
extern tHeaders ScoreHeaders;

// Reads the table cells (their text without tags, its character references read) up to the first
// table end tag; returns the number of data rows read (rows from 50 on are counted, not stored,
// and each cell left out is noted in report).
int HtmlTableToGrid(std::string html, TImportReport& report);
// A cell's plain text: tags removed, line breaks and runs of blanks made single blanks, trimmed.
std::string CleanCellText(std::string text);
// Trimmed, and without the surrounding double quotes when it begins with one.
std::string Unquote(const std::string& text);
