// Writes card_screenshot.png beside the test binary: the card controls of every deck style as a
// user sees them, to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <functional>
#include <iostream>

#include "card_fixture.h"
#include "display/font_map.h"
#include "display/panel_card.h"

namespace {

// One card of a row, filled in field order: {spade, 9, false, -1} is a face-up nine with -1
// tricks, no preselection and a white tint. A new field belongs at the end, or the short lists
// below would shift.
struct CardSpec {
  TSuit suit;
  int rank;
  bool back = false;
  int tricks = 99;
  bool preselected = false;
  TColor tint = 0xFFFFFF;
};

// QColor takes red first. The theme 0x4F7B5E further down is the same green written blue first
// (0x5E is 94, 0x7B is 123, 0x4F is 79).
const QColor TableGreen(94, 123, 79);

// One row of cards on a table-coloured panel, as the current deck shows them: side by side, or
// overlapping by the fraction of a card's width a fanned hand shows.
QImage CardRow(const std::vector<CardSpec>& specs, double fanned = 0) {
  QWidget panel;
  panel.setAutoFillBackground(true);
  QPalette pal = panel.palette();
  pal.setColor(QPalette::Window, TableGreen);
  panel.setPalette(pal);
  int x = 6;
  for (const CardSpec& s : specs) {
    // The panel owns its cards, so they go with it when the function returns and only the grabbed
    // image is left.
    auto* card = new TPanelCard(&panel);
    card->SetSuit(s.suit);
    card->SetRank(s.rank);
    card->SetShowBack(s.back);
    card->LoadImage();
    card->SetHiliteColor(s.tint);
    card->SetPreselected(s.preselected);
    card->SetDDTricks(s.tricks);
    card->move(x, 6);
    // A fanned step is rounded to the nearest pixel: a card 71 wide at 0.24 gives 17.04, plus 0.5,
    // cut to 17. Side by side, the step is the full width and a gap of 6.
    x += fanned > 0 ? int(card->width() * fanned + 0.5) : card->width() + 6;
  }
  // After a fanned row x is only one step past the left edge of the last card, which nothing
  // overlaps, so a whole card width is added to keep it inside the panel.
  if (fanned > 0 && CardDeck) x += CardDeck->CardWidth;
  panel.resize(x, (CardDeck ? CardDeck->CardHeight : 95) + 12);
  return panel.grab().toImage();
}

// The ranks 11 to 14 of each suit, in the order the suits are given, so two suits make eight
// cards.
std::vector<CardSpec> Honours(std::vector<TSuit> suits) {
  std::vector<CardSpec> specs;
  for (TSuit s : suits)
    for (int r = 11; r <= 14; ++r) specs.push_back({s, r});
  return specs;
}

}  // namespace

using CardScreenshotTest = CardTest;

TEST_F(CardScreenshotTest, WritesTheCardSheet) {
  struct Row {
    std::string caption;
    QImage image;
  };
  std::vector<Row> rows;
  auto add = [&](int style, TLang lang, const std::string& caption, const std::vector<CardSpec>& specs,
                 int zoom = 0, double fanned = 0) {
    // A failed assertion leaves only this lambda: the test is marked failed, that row is skipped
    // and the next ones are still drawn. CardRow reads the global deck made here, so it must run
    // before the deck is remade.
    ASSERT_TRUE(RemakeCardDeck(style, zoom, lang));
    rows.push_back({caption, CardRow(specs, fanned)});
  };
  std::vector<CardSpec> english = Honours({heart, spade});
  for (CardSpec s : {CardSpec{diamond, 10}, CardSpec{club, 7}, CardSpec{club, 0}, CardSpec{diamond, 1}})
    english.push_back(s);
  for (int style = 0; style <= 3; ++style) add(style, 0, "style " + std::to_string(style) + " English", english);
  for (int style = 1; style <= 3; ++style) {
    std::vector<CardSpec> local = Honours({diamond, club});
    add(style, 3, "style " + std::to_string(style) + " French", local);
    add(style, 2, "style " + std::to_string(style) + " Norwegian", Honours({heart, spade}));
  }
  std::vector<CardSpec> backs(8, CardSpec{spade, 2, true});
  const std::vector<TColor> themes = {0x808262, 0x808040, 0xF2743F, 0x4F7B5E, 0x874660, 0x5A1F10, 0x606060};
  for (int style : {1, 2}) {
    ASSERT_TRUE(RemakeCardDeck(style, 0, 0));
    // each card shows the back in one theme colour: the deck is recoloured before each picture
    std::vector<QImage> pictures;
    // Taken before any SetBackColor, so it shows the navy a new deck starts with.
    pictures.push_back(CardRow({backs[0]}));
    for (TColor c : themes) {
      CardDeck->SetBackColor(c);
      pictures.push_back(CardRow({backs[0]}));
    }
    // Every picture holds the same single card from the same deck, so the first one's size serves
    // for all eight: navy and seven themes.
    QImage joined(pictures.size() * pictures[0].width(), pictures[0].height(), QImage::Format_ARGB32);
    QPainter p(&joined);
    for (size_t i = 0; i < pictures.size(); ++i) p.drawImage(int(i) * pictures[0].width(), 0, pictures[i]);
    p.end();
    rows.push_back({"style " + std::to_string(style) + " backs: navy, themes 1-6, other", joined});
  }
  // Set only after the rows above are drawn, and left in force for all those that follow.
  CardHiliteWidth = 9;
  CardHiliteColor = 0x024080FF;
  std::vector<CardSpec> marks;
  for (int t : {-13, -4, -2, -1, 0, 1, 2, 4}) marks.push_back({spade, 9, false, t});
  marks.push_back({heart, 12, false, 1, true});
  marks.push_back({club, 10, false, 99, true});
  // With blue first, 0xDDDDFB is red 251, green 221 and blue 221, the pale red of the caption.
  marks.push_back({heart, 5, false, 99, false, 0xDDDDFB});
  for (int style : {1, 2, 3})
    for (int zoom : {0, 30})
      add(style, 0, "style " + std::to_string(style) + " zoom " + std::to_string(zoom) +
                        " marks -13 -4 -2 -1 0 1 2 4, preselected, pale red",
          marks, zoom);
  // a fanned hand as the table lays it out: clubs and spades side by side
  std::vector<CardSpec> hand;
  for (int r : {14, 12, 10, 7}) hand.push_back({spade, r, false, r == 12 ? -1 : 0});
  for (int r : {13, 9, 3}) hand.push_back({club, r, false, r == 9 ? 2 : 99, r == 13});
  for (int r : {11, 8}) hand.push_back({heart, r, false, -4});
  // Indexed by deck style. The leading 0 only holds the place of style 0, which the loop leaves
  // out.
  const double fans[] = {0, 0.24, 0.29, 0.32};
  for (int style : {1, 2, 3})
    for (int zoom : {0, 30})
      add(style, 0, "style " + std::to_string(style) + " zoom " + std::to_string(zoom) + " fanned hand", hand, zoom,
          fans[style]);
  add(3, 3, "style 3 French, marks, preselected, back",
      {{heart, 14}, {heart, 13, false, 2}, {spade, 12, false, -1}, {club, 11}, {diamond, 10, false, 0, true},
       {spade, 9}, {heart, 2, true}});
  add(3, 2, "style 3 Norwegian knaves, zoom 40", {{heart, 11}, {spade, 11}, {club, 10}},
      40);

  int width = 0, height = 0;
  // Measured before the sheet is made: the widest row plus 190 pixels for the captions, and the
  // sum of all heights with 4 pixels under each row.
  for (const Row& r : rows) {
    width = std::max(width, r.image.width() + 190);
    height += r.image.height() + 4;
  }
  QImage sheet(width, height, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  p.setFont(MappedFont(QStringLiteral("Tahoma"), false));
  int y = 0;
  for (const Row& r : rows) {
    p.setPen(Qt::black);
    p.drawText(QRect(4, y, 182, r.image.height()), Qt::AlignVCenter | Qt::TextWordWrap,
               QString::fromStdString(r.caption));
    p.drawImage(190, y, r.image);
    y += r.image.height() + 4;
  }
  p.end();
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("card_screenshot.png"));
  ASSERT_TRUE(sheet.save(path, "PNG")) << path.toStdString();
  std::cout << "card sheet: " << path.toStdString() << "\n";
}
