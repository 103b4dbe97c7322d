// A picture of the small controls for people to look at: panel buttons of every kind, the card
// buttons of a deck, bridge labels and a colour panel. Written beside the test binary.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include "core/suit_marks.h"
#include "display/bridge_label.h"
#include "display/color_panel.h"
#include "display/panel_button.h"

namespace {

// The host owns the button. The pointer is returned so that a caller can go on to set its colour,
// glyph or shape.
TPanelButton* Button(QWidget* host, int x, int y, const std::string& caption, int width = 154, int height = 26) {
  auto* button = new TPanelButton(host);
  button->setGeometry(x, y, width, height);
  button->SetCaption(caption);
  return button;
}

// The format has no alpha, so the ground around the folder is real magenta pixels, not clear ones.
QImage FolderGlyph() {
  QImage glyph(16, 16, QImage::Format_RGB32);
  glyph.fill(Qt::magenta);
  QPainter p(&glyph);
  p.fillRect(1, 3, 6, 2, QColor(200, 150, 0));
  p.fillRect(1, 5, 14, 9, QColor(240, 190, 40));
  p.setPen(QColor(120, 80, 0));
  // With a one-pixel pen drawRect covers one pixel more each way than its size, so 13 by 8
  // outlines exactly the 14 by 9 area filled above.
  p.drawRect(1, 5, 13, 8);
  return glyph;
}

TEST(ControlsScreenshot, WritesThePicture) {
  QWidget host;
  host.resize(720, 480);
  QPalette palette = host.palette();
  palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE0));
  host.setPalette(palette);
  host.setAutoFillBackground(true);

  Button(&host, 10, 10, "Square")->SetRounding(0);
  Button(&host, 10, 44, "Rounded")->SetRounding(8);
  Button(&host, 10, 78, "Pressed")->SetBevelOuter(TPanelButton::bvLowered);
  Button(&host, 10, 112, "Disabled 4!H")->setEnabled(false);
  Button(&host, 10, 146, "Show the double dummy table", 154, 40)->SetColor(0xB9CFB6);
  Button(&host, 10, 298, "4!N", 60, 30);
  TPanelButton* glyph = Button(&host, 10, 196, "Open file");
  glyph->SetGlyph(FolderGlyph());
  TPanelButton* right = Button(&host, 10, 230, "Glyph right");
  right->SetGlyph(FolderGlyph());
  right->SetLayout(TPanelButton::blGlyphRight);
  Button(&host, 10, 264, "1!C 2!D 3!H 4!S")->SetColor(0xFFFFFF);

  auto* panel = new TColorPanel(&host);
  panel->move(200, 10);
  // The background and the base colour of the frame are separate values, and setting one leaves
  // the other, so both are given.
  panel->SetColor(0x808262);
  panel->SetBaseColor(0x808262);
  // A child of the panel, so its position counts from the panel's corner: 10, 10 here is 210, 20
  // on the host.
  auto* inPanel = new TBridgeLab(panel);
  inPanel->setGeometry(10, 10, 120, 120);
  inPanel->SetCaption("4!S= by N, lead !HK");
  inPanel->SetFontColor(0xFFFFFF);
  inPanel->SetWordWrap(true);
  inPanel->SetAlignment(TBridgeLab::taCenter);
  inPanel->SetLayout(TBridgeLab::tlCenter);

  auto* label = new TBridgeLab(&host);
  label->setGeometry(200, 170, 270, 20);
  label->SetCaption("Par 3!NT+1 by S, 1!C 1!D 1!H 1!S");
  auto* fourColour = new TBridgeLab(&host);
  fourColour->setGeometry(200, 195, 270, 20);
  fourColour->SetCaption("Four colours: !C !D !H !S !N");
  fourColour->SetColorCode(3);
  auto* disabled = new TBridgeLab(&host);
  disabled->setGeometry(200, 220, 270, 20);
  disabled->SetCaption("Disabled, left: 2!H 2!S");
  disabled->setEnabled(false);
  auto* bottom = new TBridgeLab(&host);
  bottom->setGeometry(200, 245, 270, 80);
  bottom->SetColor(0xFFFFFF);
  bottom->SetCaption("Bottom, right, wrapped: 1!D pass 1!S pass 2!N pass 3!N all pass");
  bottom->SetWordWrap(true);
  bottom->SetLayout(TBridgeLab::tlBottom);
  bottom->SetAlignment(TBridgeLab::taRightJustify);

  // Starts at x 500, right of the labels that end at 470, and ends at 710 within the host's 720.
  auto* deck = new QWidget(&host);
  deck->setGeometry(500, 0, 210, 480);
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank <= 14; ++rank) {
      auto* card = new TCardButton(deck, suit, rank);
      // Picks nine of the sixty cards, scattered over the suits: ranks 0, 7 and 14 of suit 0, 6
      // and 13 of suit 1, 5 and 12 of suit 2, 4 and 11 of suit 3.
      if ((suit + rank) % 7 == 0) {
        card->Taken = true;
        card->DealtTo = 0;
        card->setEnabled(false);
      }
    }

  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
  // Saving does not create folders, so this one is made first; mkpath also succeeds when it is
  // already there.
  ASSERT_TRUE(QDir().mkpath(folder));
  // Paints the host and all its children without a window being shown. The colour scheme check
  // below has to come after this, once the four-colour label has been painted.
  const QImage picture = host.grab().toImage();
  ASSERT_TRUE(picture.save(folder + "/controls.png")) << folder.toStdString();
  EXPECT_EQ(SuitColorScheme, 0);  // the four-colour label gave the scheme back
}

}  // namespace
