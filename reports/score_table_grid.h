#pragma once
// The shown deal's per-board score table in a grid: the main window's score grid beside the table.
class TBridgeGrid;

// Fills the grid with the score table of the deal on screen as its record holds it (the headers of
// the kept columns and one row of values per table row): a title row, then the rows in table order.
void FillScoreTableGrid(TBridgeGrid& Grid);
