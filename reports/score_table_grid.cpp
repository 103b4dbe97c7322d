/*
 * Fills a grid with the score table of the loaded deal: a header row from the record's score
 * columns, then one row for each of its comma-separated lines.
 */
#include "reports/score_table_grid.h"

#include <algorithm>
#include <string_view>

#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/font_map.h"

namespace {

constexpr TColor LightGrey = 0xDCDCDC;
constexpr TColor White = 0xFFFFFF;

}  // namespace

void FillScoreTableGrid(TBridgeGrid& Grid) {
  // Stands in while no file is open, which leaves a grid with a header row and no columns.
  static const TFillRecord none;
  const TFillRecord& rec = BridgeFile ? BridgeFile->DealRec : none;
  // One grey throughout, so that the fixed player's row, painted white, stands out.
  Grid.Color = Grid.AlternateColor = LightGrey;
  Grid.Columns.clear();
  for (const TListEntry& header : rec.ScoreColumns) {
    TGridColumn column;
    column.Title.Caption = header.Text;
    column.Title.Color = TableColor;
    column.Title.Alignment = 2;  // centred
    column.Title.FontColor = White;
    column.Title.Font = BoldTextFont(column.Title.Font);
    Grid.Columns.push_back(column);
  }
  Grid.SetColCount(int(Grid.Columns.size()));
  Grid.SetRowCount(int(rec.ScoreColumnRows.size()) + 1);
  Grid.SetFixedCols(0);
  Grid.SetFixedRows(1);
  Grid.Clean();
  for (size_t row = 0; row < rec.ScoreColumnRows.size(); ++row) {
    // the kept values in column order; an empty one keeps its place
    const std::string_view values = rec.ScoreColumnRows[row];
    size_t start = 0;
    for (size_t col = 0; col < Grid.Columns.size() && start <= values.size(); ++col) {
      const size_t end = std::min(values.find(',', start), values.size());
      Grid.SetCells(int(col), int(row) + 1, std::string(values.substr(start, end - start)));
      start = end + 1;
    }
  }
  Grid.AutoSizeColumns({});
}
