/*
 * Applies the colour theme from the options to the main window. SetColors derives the form, panel,
 * table and grid colours from the theme number, then hands them to the controls, most of them
 * looked up by object name. The controls and the hand panels must therefore exist before it runs.
 */
#include <QLabel>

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
#include "mainwindow/vortanix_window.h"

namespace {

// A null widget is skipped, so a name without a control does no harm. Bridge labels and colour
// panels also hold a colour of their own, which is set along with the window colour.
void Paint(QWidget* w, TColor color) {
  if (!w) return;
  SetWindowColor(*w, ToQColor(color));
  if (auto* label = qobject_cast<TBridgeLab*>(w)) label->SetColor(color);
  else if (auto* panel = qobject_cast<TColorPanel*>(w)) panel->SetColor(color);
  w->update();
}

}  // namespace

void TVortanix::SetColors() {
  const int theme = Options.BackgroundColor;
  FormColor = FormColorOf(theme);
  PanelColor = PanelColorOf(theme);
  TableColor = TableColorOf(theme);
  GridColor = GridColorOf(theme);
  auto find = [this](const char* name) { return client_->findChild<QWidget*>(name); };

  SetWindowColor(*this, ToQColor(FormColor));
  // Searched from the window, because ClientArea is client_ itself and a search below client_
  // would not find it.
  for (const char* name : {"ClientArea", "PlayMsg", "DupBd", "DupBdHorz"}) Paint(findChild<QWidget*>(name), FormColor);
  for (const char* name : {"Table", "DDPanel"}) Paint(find(name), TableColor);
  static_cast<TColorPanel*>(VortanixScorePanel)->SetBaseColor(TableColor);
  if (CardDeck) CardDeck->SetBackColor(TableColor);
  for (const char* name : {"PanCtls", "PanFile", "VortanixScorePanel", "ActualContrk", "ThisContract",
                           "OtherContractLab", "Label3", "IMPLab", "ParContract", "ParPanel", "Dup", "Dup1"})
    Paint(find(name), PanelColor);
  // The file panel's and the board panels' labels show the panel they lie on.
  BidGrid->FixedColor = PanelColor;
  BidGrid->Color = GridColor;
  BidGrid->viewport()->update();
  find("ParPanel")->show();

  CardHiliteColor = theme == 1 || theme == 2 || theme == 5 ? 0x024080FF : 0x026EC801;

  // Fixed and ordinary cells get the form colour too, so the grids blend into their panels.
  for (int pos = 0; pos < 4; ++pos) {
    Paint(HandPanels[pos], FormColor);
    HandGridsByPos[pos]->Color = FormColor;
    HandGridsByPos[pos]->FixedColor = FormColor;
    HandGridsByPos[pos]->viewport()->update();
  }
  RedrawHandBacks();

  SuitColorScheme = Options.Suits4Color ? 3 : 0;

  ColorFormButtons(this);
  // Set after the general button pass so that these colours remain. Equal start and end colours
  // make the gradient a flat fill.
  DonateButton->StateNormal.Background.Gradient1.StartColor = DonateButton->StateNormal.Background.Gradient1.EndColor =
      TableColor;
  DonateButton->StateNormal.FontEx.Color = 0xFFFFFF;
  DonateButton->StateHover.Background.Gradient1.StartColor = DonateButton->StateHover.Background.Gradient1.EndColor =
      ShadeColor(TableColor, -30);
  DonateButton->update();
}
