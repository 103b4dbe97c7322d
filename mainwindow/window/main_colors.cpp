/*
 * Paints the main window in the theme number held in the options. The theme is applied first,
 * since the shared colours read after it go to the window, table, panels, hand grids and buttons.
 * Card highlight and suit scheme are set in the same pass.
 */
#include <QFrame>

#include "core/options.h"
#include "core/suit_marks.h"
#include "core/theme_colors.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_panel.h"
#include "display/color_values.h"
#include "display/panel_card.h"
#include "display/widget_fields.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"

void TVortanix::SetColors() {
  const int theme = Options.BackgroundColor;
  SetThemeColors(theme);
  SetWindowColor(*this, ToQColor(FormColor));
  using TControls = std::initializer_list<QWidget*>;
  for (QWidget* w : TControls{ClientArea, PlayMsg, BoardPictures[0].Board, BoardPictures[1].Board}) PaintInColor(w, FormColor);
  PaintInColor(Table, TableColor);
  DDPanel->SetColors(TableColor, GridColor);
  // There may be no deck yet; its back takes the table's colour once there is one.
  if (CardDeck) CardDeck->SetBackColor(TableColor);
  for (QWidget* w : TControls{PanCtls, PanFile, BoardPictures[0].Numbers, BoardPictures[1].Numbers}) PaintInColor(w, PanelColor);
  // The file panel's and the board panels' labels show the panel they lie on.
  BidGrid->FixedColor = PanelColor;
  BidGrid->Color = GridColor;
  // update() only queues a paint, so the grid draws with both new colours.
  BidGrid->viewport()->update();

  // Themes 1, 2 and 5 take the first value, any other the second: theme 3 gives 0x026EC801.
  CardHiliteColor = theme == 1 || theme == 2 || theme == 5 ? 0x024080FF : 0x026EC801;

  // Positions run 0 north, 1 east, 2 south, 3 west.
  for (int pos = 0; pos < 4; ++pos) {
    PaintInColor(HandPanels[pos], FormColor);
    HandGridsByPos[pos]->Color = FormColor;
    HandGridsByPos[pos]->FixedColor = FormColor;
    HandGridsByPos[pos]->viewport()->update();
  }
  TableHands->RedrawHandBacks();

  // Follows the option, not the theme.
  SuitColorScheme = Options.Suits4Color ? 3 : 0;

  ColorFormButtons(this);
  BRP->SetColors(PanelColor, TableColor);  // the donate button in the table's colour, after the others
}
