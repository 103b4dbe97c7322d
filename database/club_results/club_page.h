#pragma once
// The club results pages of three publishing tools, read into a new deal database: one deal per
// board with its tags and its results table. The readers find their data by fixed marks and line
// distances in the page text, not by a document tree.
#include <cstddef>
#include <string>
#include <vector>

#include "core/import_report.h"

class TBridgeINI;

enum TClubPageKind : int { cpNone, cpBridgeComposer, cpACBLmerge, cpDiagram };
struct TClubPageMark {
  TClubPageKind Kind = cpNone;
  std::size_t Line = 0;
};

// The first line that holds "BridgeComposer Version", "Created by ACBLmerge" or
// "<!-- Board 1: Diagram -->" (tested in that order on each line) and the reader it names
// ("Created by ACBLmerge" wins on its line).
TClubPageMark FindClubPageMark(const std::vector<std::string>& lines);
// Some line holds "HTML 4.01": a page of the site, but not a results page.
bool PageHasHtml401(const std::vector<std::string>& lines);
// "20yy.mm.dd" from the text after the last "/" of the address, which ends in yymmdd.
std::string AddressDateText(const std::string& webAddress);

// Every board of the page into file (a new, empty deal database just made by the caller; the
// caller commits on true and removes the file on false). fixedPlayer: Options.FixedPlayer as it
// stands (lower-cased inside); its results row gives each board's contract and declarer. False when
// the reader fails (the caller then says "Downloading error"); a page cut inside a results table
// fails, a composer page cut inside a board keeps the boards before it. What it met goes to report.
// Esc stops it with ReadStopped.
bool ReadClubPage(const std::vector<std::string>& lines, const TClubPageMark& mark, TBridgeINI& file,
                  const std::string& fixedPlayer, const std::string& addressDate, TImportReport& report);
