// The card control on the offscreen platform: its size and shape from the deck, its mark, frame
// and tint, and the click or drag that chooses it or sends it home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "card_fixture.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/screen_scale.h"
#include "display/panel_card.h"
#include "display/window_placement.h"
#include "ink_contrast.h"

namespace {

// The table: a window that counts the cards chosen on it, with the centre panel cards are dropped on.
class Table : public QWidget {
 public:
  Table() {
    resize(640, 400);
    board = new QWidget(this);
    board->setGeometry(200, 100, 150, 100);
  }
  bool event(QEvent* e) override {
    if (e->type() == CardPlayedEventType) {
      auto* played = static_cast<TCardPlayedEvent*>(e);
      chosen.push_back({played->WParam, played->LParam});
      return true;
    }
    return QWidget::event(e);
  }
  QWidget* board;
  std::vector<std::pair<int, int>> chosen;
};

class PaintTally : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  if (type == QEvent::MouseMove) button = Qt::NoButton;
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class CardControlTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    SetCardClock([this] { return now; });
  }
  void TearDown() override {
    table.reset();
    CardTest::TearDown();
  }
  TPanelCard* NewCard(int style, TSuit suit = heart, int rank = 13) {
    if (!CardDeck || CardDeck->DeckStyle != style) {
      EXPECT_TRUE(RemakeCardDeck(style, 0, 0));
    }
    auto* card = new TPanelCard(table.get());
    card->SetSuit(suit);
    card->SetRank(rank);
    card->LoadImage();
    return card;
  }
  void ShowTable() {
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
  }
  // A press at (10, 10), a move by (dx, dy), a release after the given milliseconds.
  void Drag(TPanelCard* card, int dx, int dy, int ms, Qt::MouseButton button = Qt::LeftButton) {
    now = 1000;
    Mouse(card, QEvent::MouseButtonPress, button, QPoint(10, 10));
    if (dx || dy) Mouse(card, QEvent::MouseMove, button, QPoint(10 + dx, 10 + dy));
    now += ms;
    Mouse(card, QEvent::MouseButtonRelease, button, QPoint(10, 10));
  }
  std::unique_ptr<Table> table = std::make_unique<Table>();
  int64_t now = 0;
};

QRgb PixelOf(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y); }

// The rows of an area that hold a pixel other than the background, as [first, last]; {-1, -1} when none.
std::pair<int, int> InkRows(const QImage& image, const QRect& area, QRgb background) {
  int first = -1, last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

}  // namespace

TEST_F(CardControlTest, TakesTheDecksSizeAndRoundedShapeOnCreationAndDeckChange) {
  TPanelCard bare(table.get());  // no deck yet: the strip's size
  EXPECT_EQ(bare.size(), QSize(71, 95));

  TPanelCard* card = NewCard(1);
  EXPECT_EQ(card->size(), QSize(71, 95));
  auto shapeHolds = [&](const QSize& size) {
    const QRegion shape = card->mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(size.width() - 1, size.height() - 1)));
    EXPECT_TRUE(shape.contains(QPoint(0, size.height() / 2)));
    EXPECT_TRUE(shape.contains(QPoint(size.width() / 2, 0)));
    EXPECT_TRUE(shape.contains(QPoint(size.width() - 1, size.height() / 2)));
  };
  shapeHolds(QSize(71, 95));
  EXPECT_TRUE(card->mask().contains(QPoint(0, 2)));  // corners 7 across

  CardDeck->SetScreenPct(20);
  EXPECT_EQ(card->size(), QSize(85, 114));
  EXPECT_EQ(bare.size(), QSize(85, 114));
  shapeHolds(QSize(85, 114));

  RemakeCardDeck(2, 0, 0);
  EXPECT_EQ(card->size(), QSize(62, 95));
  shapeHolds(QSize(62, 95));
  EXPECT_FALSE(card->mask().contains(QPoint(0, 2)));  // corners 10 across
  ScreenScale = 1.5;
  RemakeCardDeck(1, 20, 0);
  EXPECT_EQ(card->size(), QSize(128, 171));
}

// On a dense screen (or zoomed in) the strip's faces come from the artwork drawn at twice its
// density, not from the small faces enlarged pixel by pixel, the honour letters of the language
// repainted in both corners; the large faces keep their own pictures.
TEST_F(CardControlTest, FacesAtTheScreensDensity) {
  const auto blocky = [](const QImage& image) {  // every pixel of the small face doubled
    for (int y = 0; y + 1 < image.height(); y += 2)
      for (int x = 0; x + 1 < image.width(); x += 2) {
        const QRgb c = image.pixel(x, y);
        if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c) return false;
      }
    return true;
  };
  for (int style : {0, 1})
    for (double scale : {1.5, 2.0})
      for (TLang language : {TLang(0), TLang(5)}) {
        SCOPED_TRACE("style " + std::to_string(style) + " scale " + std::to_string(scale) + " language " +
                     std::to_string(language));
        ScreenScale = float(scale);
        ASSERT_TRUE(RemakeCardDeck(style, 0, language));
        TPanelCard* card = NewCard(style, heart, 11);
        const QSize shown(CardDeck->CardWidth, CardDeck->CardHeight);
        ASSERT_EQ(card->Image.size(), shown);
        const QImage enlarged = CardDeck->Face(heart, 11).scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_NE(card->Image.convertToFormat(QImage::Format_ARGB32), enlarged.convertToFormat(QImage::Format_ARGB32));
        if (scale == 2.0) {
          EXPECT_FALSE(blocky(card->Image));
        }
        if (language == 0 || style == 0) continue;
        // the German knave's B in both corners, where the English J stood
        const QImage german = card->Image;  // the card takes the new deck's picture
        ASSERT_TRUE(RemakeCardDeck(style, 0, 0));
        TPanelCard* english = NewCard(style, heart, 11);
        const QRect topLeft(0, 0, shown.width() / 5, shown.height() / 6);
        const QRect bottomRight(shown.width() - topLeft.width(), shown.height() - topLeft.height(), topLeft.width(),
                                topLeft.height());
        for (const QRect& corner : {topLeft, bottomRight})
          EXPECT_NE(german.copy(corner), english->Image.copy(corner)) << corner.x();
        const QRect middle(shown.width() / 3, shown.height() / 3, shown.width() / 3, shown.height() / 3);
        EXPECT_EQ(german.copy(middle), english->Image.copy(middle));
      }
  ScreenScale = 2.0;
  ASSERT_TRUE(RemakeCardDeck(2, 0, 0));
  EXPECT_EQ(&CardDeck->FaceFor(heart, 11, QSize(124, 190)), &CardDeck->Face(heart, 11));
}

TEST_F(CardControlTest, MarkCaptionColourAndPlace) {
  struct Case {
    int tricks;
    const char* caption;
    QRgb background;
  };
  const Case cases[] = {
      {0, "= ", qRgb(100, 120, 255)}, {-1, "-1", qRgb(255, 130, 130)}, {-2, "-2", qRgb(200, 50, 50)},
      {-4, "-4", qRgb(165, 0, 0)},    {-13, "-13", qRgb(165, 0, 0)},   {1, "1 ", qRgb(0, 220, 0)},
      {2, "2 ", qRgb(0, 180, 0)},     {4, "4 ", qRgb(0, 140, 0)},      {20, "= ", qRgb(100, 120, 255)},
      {-14, "= ", qRgb(100, 120, 255)},
  };
  TPanelCard* card = NewCard(1);
  ShowTable();
  EXPECT_TRUE(card->MarkLabel->isHidden());
  for (const Case& c : cases) {
    card->SetDDTricks(c.tricks);
    ASSERT_TRUE(card->MarkLabel->isVisible()) << c.tricks;
    EXPECT_EQ(card->MarkLabel->text().toStdString(), c.caption);
    EXPECT_EQ(card->MarkLabel->pos(), QPoint(1, 30));  // the index column, under the corner pip
    const QPoint corner = card->MarkLabel->geometry().bottomRight();
    EXPECT_EQ(PixelOf(card, corner.x(), corner.y()), c.background) << c.tricks;
    // its digits read on its colour
    EXPECT_GE(InkContrast(card->MarkLabel->grab().toImage(), card->MarkLabel->rect()), LegibleContrast) << c.tricks;
  }
  card->SetDDTricks(99);
  EXPECT_TRUE(card->MarkLabel->isHidden());

  card->SetDDTricks(-1);
  card->SetShowBack(true);  // a face-down card never shows its mark
  EXPECT_TRUE(card->MarkLabel->isHidden());
  card->SetDDTricks(3);
  EXPECT_TRUE(card->MarkLabel->isHidden());
  card->SetShowBack(false);
  EXPECT_TRUE(card->MarkLabel->isVisible());

  TPanelCard* letters = NewCard(0);  // the letters style draws no marks
  letters->SetDDTricks(3);
  EXPECT_TRUE(letters->MarkLabel->isHidden());
}

// In every style and zoom the mark reads at a glance: its digits 10 pixels high and more (scaled
// with the card), inside the index column and over none of the face's ink, even with three
// characters; and a preselected card's thick frame leaves the index as it was.
TEST_F(CardControlTest, MarkAndIndexReadInEveryStyleAndZoom) {
  CardHiliteWidth = 9;
  CardHiliteColor = 0x024080FF;
  for (int style : {1, 2, 3})
    for (int zoom : {0, 30}) {
      SCOPED_TRACE("style " + std::to_string(style) + " zoom " + std::to_string(zoom));
      ASSERT_TRUE(RemakeCardDeck(style, zoom, 0));
      TPanelCard* card = NewCard(style, spade, 9);
      const QRect column = CardDeck->IndexColumn();
      const QImage plain = card->grab().toImage();
      for (int tricks : {-4, 2, -13}) {
        card->SetDDTricks(tricks);
        const QRect mark = card->MarkLabel->geometry();
        EXPECT_EQ(InkCount(plain, mark), 0) << tricks << ": the mark lies over the index or a pip";
        EXPECT_GE(mark.left(), column.left()) << tricks;
        EXPECT_LE(mark.right(), column.right()) << tricks << ": the mark runs out of the index column";
        const QRgb ground = card->MarkLabel->palette().color(QPalette::Window).rgb();
        const std::pair<int, int> digits = InkRows(card->grab().toImage(), mark, ground);
        EXPECT_GE(digits.second - digits.first + 1, ScalePercent(10, zoom)) << tricks << ": digits too small";
      }
      card->SetDDTricks(99);
      card->SetPreselected(true);
      const QImage framed = card->grab().toImage();
      // the thin frame's corner runs through the column's first two pixels
      const QRect index = column.adjusted(2, 2, 0, 0);
      EXPECT_GT(InkCount(plain, index), 0) << "no index in the column";
      EXPECT_EQ(framed.copy(index), plain.copy(index)) << "the frame covers the index";
      EXPECT_EQ(framed.pixel(0, card->height() / 2), qRgb(255, 128, 64)) << "no frame";
      delete card;
    }
}

TEST_F(CardControlTest, MarkComesFromTheBoundCardMark) {
  TPanelCard* card = NewCard(2);
  TCardMark seatMark;
  seatMark.DDTricks = 2;
  card->BindMark(&seatMark);
  EXPECT_EQ(card->DDTricks(), 2);
  EXPECT_EQ(card->MarkLabel->text(), QStringLiteral("2 "));
  EXPECT_EQ(card->MarkLabel->y(), 34);  // round(95 × 0.36), under the corner pip
  card->SetPreselected(true);
  card->SetDDBest(true);
  EXPECT_TRUE(seatMark.Preselected);
  EXPECT_TRUE(seatMark.DDBest);
  card->BindMark(nullptr);
  EXPECT_EQ(card->DDTricks(), 99);
  EXPECT_FALSE(card->Preselected());
}

TEST_F(CardControlTest, FrameColourBySuitStyleAndPreselection) {
  CardHiliteWidth = 9;
  CardHiliteColor = 0x024080FF;
  struct Case {
    int style;
    TSuit suit;
    bool preselected, back;
    QRgb edge, inside;  // at the middle of the left edge, and three pixels in
  };
  const QRgb red = qRgb(199, 63, 76), grey = qRgb(100, 100, 100), orange = qRgb(255, 128, 64);
  const Case cases[] = {
      {2, heart, false, false, red, 0},     {1, heart, false, false, grey, 0},   {2, spade, false, false, grey, 0},
      {3, diamond, false, false, red, 0},   {2, heart, true, false, orange, orange}, {1, spade, true, false, orange, orange},
      {2, heart, true, true, grey, 0},
  };
  for (const Case& c : cases) {
    TPanelCard* card = NewCard(c.style, c.suit, 12);
    card->SetPreselected(c.preselected);
    card->SetShowBack(c.back);
    const QImage shown = card->grab().toImage();
    const int mid = card->height() / 2;
    EXPECT_EQ(shown.pixel(0, mid), c.edge) << "style " << c.style << " suit " << c.suit;
    EXPECT_EQ(shown.pixel(card->width() / 2, 0), c.edge);
    if (c.inside) EXPECT_EQ(shown.pixel(3, mid), c.inside);
    else EXPECT_NE(shown.pixel(3, mid), orange);
    delete card;
  }
}

// The table's marks are shown again and its cards enabled and disabled after every card: a card
// repaints only when what it shows changed, and then always.
TEST_F(CardControlTest, RepaintsOnlyWhenItsPictureChanges) {
  struct PaintTally : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  };
  struct Case {
    const char* what;
    void (*change)(TPanelCard&, TCardMark&);
    bool repaints;
  };
  const Case cases[] = {
      {"the same mark shown again", [](TPanelCard& c, TCardMark&) { c.MarkChanged(); }, false},
      {"disabled", [](TPanelCard& c, TCardMark&) { c.setEnabled(false); }, false},
      {"another mark value", [](TPanelCard& c, TCardMark& m) { m.DDTricks = -2; c.MarkChanged(); }, false},
      {"preselected in the seat's marks", [](TPanelCard& c, TCardMark& m) { m.Preselected = true; c.MarkChanged(); }, true},
      {"tinted", [](TPanelCard& c, TCardMark&) { c.SetHiliteColor(0xDDDDFB); }, true},
  };
  for (const Case& c : cases) {
    TPanelCard* card = NewCard(2, spade, 12);
    TCardMark mark;
    mark.DDTricks = 1;
    card->BindMark(&mark);
    ShowTable();
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    PaintTally counter;
    card->installEventFilter(&counter);
    c.change(*card, mark);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    EXPECT_EQ(counter.paints > 0, c.repaints) << c.what;
    EXPECT_EQ(card->MarkLabel->text(), QString::fromStdString(mark.DDTricks == 1 ? "1 " : "-2")) << c.what;
    card->removeEventFilter(&counter);
    delete card;
  }
}

TEST_F(CardControlTest, PaintsThePictureAtTheShownSize) {
  TPanelCard* card = NewCard(2, spade, 14);
  ASSERT_EQ(card->Image.size(), QSize(62, 95));
  const QImage shown = card->grab().toImage();
  for (QPoint p : {QPoint(31, 47), QPoint(5, 20), QPoint(50, 80)}) EXPECT_EQ(shown.pixel(p), card->Image.pixel(p));
  EXPECT_EQ(card->Image, CardDeck->Face(spade, 14).scaled(62, 95));  // nearest pixel, no smoothing

  card->SetShowBack(true);
  EXPECT_EQ(card->Image.pixel(25, 6), qRgb(0, 0, 128));  // the back's field in navy
}

// Tinting turns the white ground to the tint and nothing else; tinting white gives the picture back.
TEST_F(CardControlTest, TintAndUntint) {
  for (int style : {1, 2}) {
    for (int rank : {0, 1, 7, 11, 12, 13, 14}) {
      TPanelCard* card = NewCard(style, heart, rank);
      const QImage original = card->Image;
      card->SetHiliteColor(0xDDDDFB);
      for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
          QRgb was = original.pixel(x, y);
          ASSERT_EQ(card->Image.pixel(x, y), was == qRgb(255, 255, 255) ? qRgb(251, 221, 221) : was)
              << style << " " << rank << " at " << x << "," << y;
        }
      card->SetHiliteColor(0xFFFFFF);
      ASSERT_EQ(card->Image, original) << style << " " << rank;
      delete card;
    }
  }
  TPanelCard* card = NewCard(3, heart, 12);  // the text face takes the tint as its ground
  card->SetHiliteColor(0xDDDDFB);
  EXPECT_EQ(PixelOf(card, card->width() / 2, card->height() / 2), qRgb(251, 221, 221));
}

TEST_F(CardControlTest, TextFaceInTheSuitColour) {
  TPanelCard* card = NewCard(3, diamond, 10);
  const QImage shown = card->grab().toImage();
  int suitPixels = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) suitPixels += shown.pixel(x, y) == qRgb(169, 28, 34);
  EXPECT_GT(suitPixels, 200);
  card->SetShowBack(true);
  EXPECT_EQ(PixelOf(card, 25, 6), qRgb(0, 0, 128));
}

// A release within 499 ms chooses the card wherever it is; from 500 ms only over the table panel.
TEST_F(CardControlTest, QuickClickChoosesTheCardThroughTheEventLoop) {
  TPanelCard* card = NewCard(1, spade, 12);
  card->SetDDTricks(1);
  Drag(card, 0, 0, 499);
  EXPECT_TRUE(table->chosen.empty());  // posted, not sent
  EXPECT_EQ(SelectedCard, MakeCard(spade, 12));
  EXPECT_TRUE(card->MarkLabel->isHidden());
  QCoreApplication::processEvents();
  ASSERT_EQ(table->chosen.size(), 1u);
  EXPECT_EQ(table->chosen[0], std::make_pair(1, 0));

  SelectedCard = 0;
  Drag(card, 0, 0, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(table->chosen.size(), 1u);
  EXPECT_EQ(SelectedCard, 0);
  EXPECT_EQ(card->DownX, -1);
}

TEST_F(CardControlTest, SlowDropChoosesOnlyOverTheTablePanel) {
  BoardPanel = table->board;
  TPanelCard* card = NewCard(1, club, 5);
  card->move(20, 20);
  Drag(card, 110, 0, 800);  // right edge at 201: one pixel over the panel
  QCoreApplication::processEvents();
  EXPECT_EQ(table->chosen.size(), 1u);
  EXPECT_EQ(SelectedCard, MakeCard(club, 5));

  card->move(20, 20);
  Drag(card, 109, 0, 800);  // right edge at 200: touching only
  QCoreApplication::processEvents();
  EXPECT_EQ(table->chosen.size(), 1u);
  EXPECT_EQ(card->pos(), QPoint(20, 20));

  BoardPanel = nullptr;  // without a table panel a slow drop always goes home
  Drag(card, 200, 100, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(table->chosen.size(), 1u);
  EXPECT_EQ(card->pos(), QPoint(20, 20));
}

TEST_F(CardControlTest, HomeRestoresPlaceAndStackingAlsoAfterAnotherButton) {
  std::vector<TPanelCard*> cards;
  for (int i = 0; i < 3; ++i) {
    cards.push_back(NewCard(1, heart, 2 + i));
    cards.back()->move(20 + 15 * i, 250);
    cards.back()->SetDDTricks(i);
  }
  TPanelCard* middle = cards[1];
  const int index = ControlIndex(middle);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    now = 1000;
    Mouse(middle, QEvent::MouseButtonPress, button, QPoint(10, 10));
    EXPECT_GT(ControlIndex(middle), index);  // brought to the front while dragged
    Mouse(middle, QEvent::MouseMove, button, QPoint(40, 30));
    EXPECT_EQ(middle->pos(), QPoint(65, 270));
    now += button == Qt::LeftButton ? 600 : 100;
    Mouse(middle, QEvent::MouseButtonRelease, button, QPoint(40, 30));
    EXPECT_EQ(middle->pos(), QPoint(35, 250));
    EXPECT_EQ(ControlIndex(middle), index);
    EXPECT_EQ(ControlIndex(cards[0]), index - 1);
    EXPECT_EQ(ControlIndex(cards[2]), index + 1);
    EXPECT_FALSE(middle->MarkLabel->isHidden());  // back home with its mark
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(table->chosen.empty());
}

TEST_F(CardControlTest, PressOnTheMarkIsAPressOnTheCard) {
  TPanelCard* card = NewCard(1);
  card->move(100, 50);
  card->SetDDTricks(4);
  ShowTable();
  const QPoint onMark = card->mapTo(table.get(), card->MarkLabel->geometry().center());
  now = 1000;
  QTest::mousePress(table->windowHandle(), Qt::LeftButton, Qt::NoModifier, onMark);
  EXPECT_EQ(card->DownX, card->MarkLabel->geometry().center().x());
  now += 100;
  QTest::mouseRelease(table->windowHandle(), Qt::LeftButton, Qt::NoModifier, onMark);
  QCoreApplication::processEvents();
  EXPECT_EQ(table->chosen.size(), 1u);
}

// Changing the mark, the preselection and the tint repaints once; writing what is already there,
// or the rank and suit, repaints nothing and leaves the picture alone.
TEST_F(CardControlTest, OneUpdateOnePaint) {
  TPanelCard* card = NewCard(2);
  ShowTable();
  QCoreApplication::processEvents();
  PaintTally counter;
  card->installEventFilter(&counter);
  card->SetDDTricks(3);
  card->SetPreselected(true);
  card->SetHiliteColor(0xDDDDFB);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);

  card->Image.setPixel(30, 40, qRgb(1, 2, 3));
  card->SetDDTricks(3);
  card->SetPreselected(true);
  card->SetHiliteColor(0xDDDDFB);
  card->SetShowBack(false);
  card->SetRank(5);
  card->SetSuit(club);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(card->Image.pixel(30, 40), qRgb(1, 2, 3));
  card->LoadImage();  // the hands reload the picture for a new rank and suit
  EXPECT_EQ(card->Image, CardDeck->Face(club, 5).scaled(62, 95));
  card->SetShowBack(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 2);
}

TEST_F(CardControlTest, OverlapNeedsAPanel) {
  TPanelCard* card = NewCard(1);
  card->move(129, 100);
  EXPECT_FALSE(card->OverlapsBoard(nullptr));
  EXPECT_FALSE(card->OverlapsBoard(table->board));
  card->move(130, 100);
  EXPECT_TRUE(card->OverlapsBoard(table->board));
  card->move(350, 100);
  EXPECT_FALSE(card->OverlapsBoard(table->board));
  card->move(349, 200);
  EXPECT_FALSE(card->OverlapsBoard(table->board));
  card->move(349, 199);
  EXPECT_TRUE(card->OverlapsBoard(table->board));
}
