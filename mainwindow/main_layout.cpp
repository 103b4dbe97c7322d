#include "mainwindow/main_layout.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <bitset>
#include <functional>
#include <set>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/screen_scale.h"
#include "core/zoom_steps.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_panel.h"
#include "display/color_progress.h"
#include "display/suit_text.h"
#include "display/window_zoom.h"
#include "mainwindow/results_view.h"
#include "mainwindow/vortanix_window.h"

namespace {

enum TKind { kPanel, kColorPanel, kLabel, kBridgeLabel, kButton, kGrid, kLine, kGauge, kBrowser };

struct TControl {
  TDesignPlace Place;
  TKind Kind;
  bool Visible;
};

// The window as designed: the board panels and the auction at the top, the table with the four
// hands around it, the file panel, the play buttons and the score area below.
const std::vector<TControl>& Controls() {
  static const std::vector<TControl> controls = {
      {{"DupBd", "", 5, 5, 130, 110, true}, kPanel, true},
      {{"Dup", "DupBd", 0, 0, 130, 30, false}, kPanel, true},
      {{"TheDealer", "DupBd", 6, 38, 118, 18, false}, kLabel, true},
      {{"DupBdHorz", "", 5, 1, 190, 48, false}, kPanel, false},
      {{"Dup1", "DupBdHorz", 0, 0, 60, 48, false}, kPanel, true},
      {{"TheDealer1", "DupBdHorz", 66, 4, 120, 18, false}, kLabel, true},
      {{"HandNorth", "", 220, 8, 420, 118, true}, kPanel, true},
      {{"RotatedNorth", "HandNorth", 0, 98, 420, 20, true}, kLabel, true},
      {{"BG1", "HandNorth", 210, 0, 210, 96, false}, kGrid, false},
      {{"HandWest", "", 5, 132, 215, 250, true}, kPanel, true},
      {{"RotatedWest", "HandWest", 0, 230, 215, 20, true}, kLabel, true},
      {{"BG4", "HandWest", 0, 0, 215, 96, false}, kGrid, false},
      {{"Table", "", 220, 132, 420, 250, true}, kPanel, true},
      {{"DDPanel", "Table", 40, 25, 340, 200, false}, kPanel, false},
      {{"Label7", "DDPanel", 0, 0, 340, 22, false}, kLabel, true},
      {{"DDGrid", "DDPanel", 0, 22, 340, 178, false}, kGrid, true},
      {{"HandEast", "", 652, 132, 215, 250, true}, kPanel, true},
      {{"RotatedEast", "HandEast", 0, 230, 215, 20, true}, kLabel, true},
      {{"BG2", "HandEast", 0, 0, 215, 96, false}, kGrid, false},
      {{"PlayMsg", "", 220, 388, 420, 20, false}, kBridgeLabel, false},
      {{"PBar", "", 220, 386, 420, 12, true}, kGauge, false},
      {{"ConvertLabel", "", 220, 396, 420, 16, true}, kLabel, false},
      {{"PanFile", "", 5, 414, 210, 150, true}, kPanel, true},
      {{"DateLabel", "PanFile", 8, 8, 194, 18, false}, kLabel, true},
      {{"EventLabel", "PanFile", 8, 30, 194, 36, false}, kLabel, true},
      {{"InvalidMsg", "PanFile", 8, 124, 194, 18, false}, kLabel, false},
      {{"HandSouth", "", 220, 414, 420, 150, true}, kPanel, true},
      {{"RotatedSouth", "HandSouth", 0, 130, 420, 20, true}, kLabel, true},
      {{"BG3", "HandSouth", 210, 0, 210, 96, false}, kGrid, false},
      {{"PanCtls", "", 641, 414, 226, 150, true}, kPanel, true},
      {{"ButResetHand", "PanCtls", 6, 8, 105, 40, true}, kButton, true},
      {{"ButActualTrick", "PanCtls", 6, 55, 105, 40, true}, kButton, true},
      {{"ButActualPlay", "PanCtls", 6, 102, 105, 40, true}, kButton, true},
      {{"ButUndo", "PanCtls", 115, 8, 105, 40, true}, kButton, true},
      {{"ButDDTrick", "PanCtls", 115, 55, 105, 40, true}, kButton, true},
      {{"ButDDPlay", "PanCtls", 115, 102, 105, 40, true}, kButton, true},
      {{"BRP", "", 872, 388, 303, 176, true}, kPanel, true},
      {{"VortanixScorePanel", "BRP", 0, 0, 303, 100, true}, kColorPanel, true},
      {{"ThisContract", "VortanixScorePanel", 8, 8, 220, 20, true}, kBridgeLabel, true},
      {{"ActualContrk", "VortanixScorePanel", 8, 30, 220, 20, true}, kBridgeLabel, true},
      {{"Line", "VortanixScorePanel", 75, 54, 151, 2, true}, kLine, true},
      {{"OtherContractLab", "VortanixScorePanel", 8, 58, 220, 20, true}, kBridgeLabel, true},
      {{"Label3", "VortanixScorePanel", 10, 78, 170, 18, false}, kLabel, true},
      {{"IMPLab", "VortanixScorePanel", 190, 78, 100, 18, false}, kLabel, true},
      {{"ShowTrksBut", "VortanixScorePanel", 8, 6, 112, 22, false}, kButton, true},
      {{"HideTrkBtn", "VortanixScorePanel", 8, 6, 112, 22, false}, kButton, false},
      {{"ParPanel", "BRP", 0, 104, 303, 46, false}, kPanel, false},
      {{"ParContract", "ParPanel", 6, 2, 90, 18, false}, kBridgeLabel, true},
      {{"ParNSScore", "ParPanel", 98, 2, 86, 18, false}, kLabel, true},
      {{"DDBidding", "ParPanel", 186, 2, 111, 18, false}, kLabel, true},
      {{"ShowDDTableBut", "ParPanel", 6, 20, 291, 24, false}, kButton, true},
      {{"DonateButton", "BRP", 0, 154, 303, 22, false}, kButton, true},
      {{"BidGrid", "", 641, 5, 534, 100, true}, kGrid, true},
      {{"ScorePanel", "", 641, 5, 534, 120, true}, kPanel, false},
      {{"ScoreGrid", "ScorePanel", 0, 0, 534, 120, false}, kGrid, true},
      {{"HtmlViewer1", "", 641, 5, 534, 120, true}, kBrowser, false},
      {{"PriorTrkPanel", "", 220, 132, 420, 265, false}, kPanel, false},
      {{"TrkGrid", "PriorTrkPanel", 0, 0, 420, 265, false}, kGrid, true},
  };
  return controls;
}

// Panels and labels show their colour; the hand panels' grids and labels inside take it from them.
void FillBackground(QWidget* w) { w->setAutoFillBackground(true); }

QWidget* MakeControl(TKind kind, QWidget* parent) {
  switch (kind) {
    case kPanel: {
      auto* panel = new QFrame(parent);
      FillBackground(panel);
      return panel;
    }
    case kColorPanel: return new TColorPanel(parent);
    case kLabel: return new QLabel(parent);
    case kBridgeLabel: {
      auto* label = new TBridgeLab(parent);
      label->SetCaption("");
      return label;
    }
    case kButton: return new TBCButton(parent);
    case kGrid: return new TBridgeGrid(parent);
    case kLine: {
      auto* line = new QFrame(parent);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      return line;
    }
    case kGauge: return new TColorProgress(parent);
    case kBrowser: return new TResultsView(parent);
  }
  return nullptr;
}

// Hands one window the key presses of the program before the controls see them: the window's
// keys act on their press, whatever control has the focus, and their release does nothing. A
// press of a key already down (held while a dialog closed, say) comes as held, whether or not
// the window system marks its repeats.
class TWindowKeys : public QObject {
 public:
  using TPress = std::function<bool(QObject*, QKeyEvent*, bool held)>;
  explicit TWindowKeys(TPress press) : press_(std::move(press)) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationDeactivate) down_.clear();  // releases go to other programs
    if (!watched->isWidgetType()) return false;  // a window's own copy before its control's
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool held = !down_.insert(KeyOf(*key)).second && !Passing(watched, key);
        lastPress_ = key;
        lastReceiver_ = watched;
        return press_(watched, key, held || key->isAutoRepeat());
      }
      case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) down_.erase(KeyOf(*static_cast<QKeyEvent*>(event)));
        return false;
      default: return false;
    }
  }

 private:
  // The physical key where the window system names it.
  static quint32 KeyOf(const QKeyEvent& key) { return key.nativeScanCode() ? key.nativeScanCode() : quint32(key.key()); }
  // The same press passing on from a control to its parents.
  bool Passing(QObject* watched, const QKeyEvent* key) const {
    if (key != lastPress_) return false;
    // a press goes up to the control's window and no further
    for (QWidget* w = qobject_cast<QWidget*>(lastReceiver_.data()); w && !w->isWindow(); w = w->parentWidget())
      if (w->parentWidget() == watched) return true;
    return false;
  }
  TPress press_;
  std::set<quint32> down_;
  const QKeyEvent* lastPress_ = nullptr;
  QPointer<QObject> lastReceiver_;
};

// The client area scrolls where the screen cannot hold it at the zoom step. The keys pass it by:
// arrows and page keys belong to the window, never to the scrolling.
class TClientScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// After a zoom step: the window grows by what its central area lacks of the client's size, and
// stays within the work area of its screen, moved there and no larger than it.
void FitWindowFor(QMainWindow* window, QSize needed) {
  if (window->isMaximized() || window->isFullScreen() || !window->screen()) return;
  const QRect area = window->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  const QSize border = frame.size() - window->size();
  const QSize bars = window->size() - window->centralWidget()->size();  // the menu bar
  const QSize room = area.size() - border - bars;
  // A direction that must scroll takes a scroll bar's room from the other.
  const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const bool across = needed.width() > room.width(), down = needed.height() > room.height();
  needed += QSize(down ? scrollBar : 0, across ? scrollBar : 0);
  const QSize size = (needed + bars).expandedTo(window->size()).boundedTo(area.size() - border);
  const int x = std::max(area.left(), std::min(frame.x(), area.right() + 1 - size.width() - border.width()));
  const int y = std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - size.height() - border.height()));
  if (size != window->size()) window->resize(size);
  if (QPoint(x, y) != frame.topLeft()) window->move(x, y);
}

// The width the bridge-notation painter gives the caption in the label's font.
int PaintedWidth(const TBridgeLab& label) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  painter.setFont(label.font());
  return DrawSuitText(painter, QRect(0, 0, 1 << 20, 1 << 10), 0, 0, label.Caption(), false, true);
}

}  // namespace

const std::vector<TDesignPlace>& MainDesignPlaces() {
  static const std::vector<TDesignPlace> places = [] {
    std::vector<TDesignPlace> list;
    for (const TControl& control : Controls()) list.push_back(control.Place);
    return list;
  }();
  return places;
}

const TDesignPlace& DesignPlace(const std::string& name) {
  for (const TDesignPlace& place : MainDesignPlaces())
    if (name == place.Name) return place;
  throw RangeError("no design place for " + name);
}

int DesignScaled(int value, int zoom) { return int(RoundHalfEven(double(value) * (ScreenPPI + zoom) / DesignPPI)); }
int ZoomMargin(int n, int zoom) { return ScalePercent(n, zoom); }
int ScreenScaled(int n) { return int(RoundHalfEven(n * ScreenScale)); }

void TVortanix::CreateControls() {
  auto* scroll = new TClientScroll(this);
  scroll->setObjectName("ClientScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);  // the client fills the window, and is never below its design size
  client_ = new QWidget;
  client_->setObjectName("ClientArea");
  scroll->setWidget(client_);
  client_->setAutoFillBackground(true);
  setCentralWidget(scroll);
  client_->installEventFilter(this);
  windowKeys_ = std::make_unique<TWindowKeys>([this](QObject* receiver, QKeyEvent* event, bool held) {
    return WindowKeyPress(receiver, event, held);
  });
  for (const TControl& control : Controls()) {
    const TDesignPlace& p = control.Place;
    QWidget* parent = *p.Parent ? client_->findChild<QWidget*>(p.Parent) : client_;
    QWidget* w = MakeControl(control.Kind, parent);
    w->setObjectName(p.Name);
    w->setGeometry(ScreenScaled(p.Left), ScreenScaled(p.Top), ScreenScaled(p.Width), ScreenScaled(p.Height));
    w->setVisible(control.Visible);
  }
  auto find = [this](const char* name) { return client_->findChild<QWidget*>(name); };
  Table = find("Table");
  PanCtls = find("PanCtls");
  PanFile = find("PanFile");
  BRP = find("BRP");
  ScorePanel = find("ScorePanel");
  VortanixScorePanel = find("VortanixScorePanel");
  Line = find("Line");
  DupBd = find("DupBd");
  HtmlViewer1 = find("HtmlViewer1");
  ResultsView = static_cast<TResultsView*>(HtmlViewer1);
  BidGrid = client_->findChild<TBridgeGrid*>("BidGrid");
  ScoreGrid = client_->findChild<TBridgeGrid*>("ScoreGrid");
  ThisContract = client_->findChild<TBridgeLab*>("ThisContract");
  ActualContrk = client_->findChild<TBridgeLab*>("ActualContrk");
  OtherContractLab = client_->findChild<TBridgeLab*>("OtherContractLab");
  PBar = client_->findChild<TColorProgress*>("PBar");
  ConvertLabel = client_->findChild<QLabel*>("ConvertLabel");
  DateLabel = client_->findChild<QLabel*>("DateLabel");
  DonateButton = client_->findChild<TBCButton*>("DonateButton");
  for (const char* name : {"ThisContract", "ActualContrk", "OtherContractLab"})
    client_->findChild<TBridgeLab*>(name)->SetAlignment(TBridgeLab::taRightJustify);
  for (const char* name : {"Dup", "Dup1"}) {
    auto* number = new QLabel(find(name));  // the board number
    number->setObjectName(QString(name) + "No");
    number->setAlignment(Qt::AlignCenter);
  }
  QFont bold = DateLabel->font();
  bold.setBold(true);
  for (const char* name : {"DateLabel", "Label3", "IMPLab"}) find(name)->setFont(bold);
  client_->findChild<QLabel*>("EventLabel")->setWordWrap(true);

  // The auction: a column per seat, the seat names and the players' names as fixed rows.
  BidGrid->SetColCount(4);
  BidGrid->SetRowCount(2);
  BidGrid->SetFixedRows(2);
  BidGrid->SetFixedCols(0);
  BidGrid->SetScrollBars(ssNone);

  const char* playButtons[] = {"ButResetHand", "ButActualTrick", "ButActualPlay", "ButUndo", "ButDDTrick", "ButDDPlay"};
  for (int i = 0; i < 6; ++i) {
    PlayButtons[i] = client_->findChild<TBCButton*>(playButtons[i]);
    PlayButtons[i]->setFocusPolicy(Qt::NoFocus);  // the window keeps the play keys
  }
  PanCtls->setEnabled(false);  // until a valid deal is shown

  ResolveTimer = new QTimer(this);
  ResolveTimer->setObjectName("ResolveTimer");
  ResolveTimer->setSingleShot(true);
  ResolveTimer->setInterval(150);
  connect(ResolveTimer, &QTimer::timeout, this, &TVortanix::ResolveAfterResize);
}

void TVortanix::SetUpHandPanels() {
  static const char* const seatNames[] = {"North", "East", "South", "West"};
  for (int seat = 0; seat < 4; ++seat) {
    HandPanels[seat] = client_->findChild<QWidget*>(QString("Hand") + seatNames[seat]);
    SeatStrips[seat] = HandPanels[seat]->findChild<QLabel*>(QString("Rotated") + seatNames[seat]);
    SeatStrips[seat]->setText(" ");
    HandGridsByPos[seat] = HandPanels[seat]->findChild<TBridgeGrid*>("BG" + QString::number(seat + 1));
    HandGridsByPos[seat]->SetCurrent(-1, -1);
    HandGridsByPos[seat]->move(seat % 2 == 0 ? HandPanels[seat]->width() - ScreenScaled(210) : 0,
                               HandGridsByPos[seat]->y());
  }
  SetUpSeatDisplays();
}

bool TVortanix::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) FormResize();
  if (DDPanelEvent(watched, event) || PlayEvent(watched, event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

bool TVortanix::WindowKeyPress(QObject* receiver, QKeyEvent* event, bool held) {
  // A press reaches the control with the focus first and may pass on to its parents: it is
  // looked at once, there or (sent to the window itself) here.
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() != this) focus = nullptr;
  if (receiver != (focus ? focus : this) && receiver != this) return false;
  // A control that takes typed text keeps every key but the zoom keys.
  const bool zoomKey = IsZoomKey(event->modifiers()) && ZoomKeyCode(*event);
  if (focus && focus->testAttribute(Qt::WA_InputMethodEnabled) && !zoomKey) return false;
  return FormKeyUp(*event, held);
}

void TVortanix::FormResize() {
  // Zooming and placing resize the controls and the window; those resizes wait for this pass.
  if (laying_ || !client_ || !HandPanels[3]) return;  // nothing to place before the hand panels are set up
  laying_ = true;
  const bool zoomed = RezoomPending;
  if (zoomed) {
    RezoomPending = false;
    client_->setMinimumSize(0, 0);  // set below for the new step, not scaled from the old one
    ZoomForm(this, MainZoom, Options.ZoomMain);
    if (CardDeck) CardDeck->SetScreenPct(MainZoom);
    DateLabel->setToolTip(QString::fromStdString(Msg("sb_zoom", "Zoom") + " " + IntToStr(MainZoom + 100) + " %"));
    ZoomButtons(this, MainZoom);
  }
  // The client holds the design at this step; the window grows to show it where the screen allows,
  // and scrolls it where not.
  const QSize design(DesignScaled(MainDesignWidth, MainZoom), DesignScaled(MainDesignHeight, MainZoom));
  client_->setMinimumSize(design);
  // The controls the rules place start from their design places at this zoom step.
  for (const TDesignPlace& p : MainDesignPlaces()) {
    if (!p.LaidOut) continue;
    if (QWidget* w = client_->findChild<QWidget*>(p.Name))
      w->setGeometry(DesignScaled(p.Left, MainZoom), DesignScaled(p.Top, MainZoom), DesignScaled(p.Width, MainZoom),
                     DesignScaled(p.Height, MainZoom));
  }
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  const int width = client_->width();

  AdjustWest();
  ScorePanel->resize(width - ScorePanel->x() - ScreenScaled(5), ScorePanel->height());

  PanCtls->move(Table->x() + Table->width() + 1, PanCtls->y());
  PanCtls->resize(BRP->x() - PanCtls->x() - z(5), PanCtls->height());
  const int buttonWidth = (PanCtls->width() - z(15)) / 2;
  for (int i = 0; i < 6; ++i) {
    TBCButton* button = PlayButtons[i];
    button->setGeometry(i < 3 ? z(6) : PanCtls->width() - buttonWidth - z(6), button->y(), buttonWidth, button->height());
  }
  Line->setGeometry(VortanixScorePanel->width() / 4, Line->y(), VortanixScorePanel->width() / 2, Line->height());
  for (TBridgeLab* label : {ThisContract, ActualContrk, OtherContractLab}) Place(label);

  SizeGrids();

  Table->update();
  PlaceHandPanels();

  PBar->setGeometry(Table->x(), Table->y() + Table->height() + 2 * z(2), Table->width(), PBar->height());
  ConvertLabel->setGeometry(Table->x(), PBar->y() + PBar->height() - z(2), Table->width(), ConvertLabel->height());

  // Cards never shrink below their size at step 0, so zoomed out they may reach past the design:
  // the client holds every control placed. The areas at the right follow the client's width.
  QRect used;
  for (QWidget* c : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden() && c != BidGrid && c != ScorePanel && c != HtmlViewer1) used |= c->geometry();
  const QSize needed = design.expandedTo(QSize(used.right() + 1, used.bottom() + 1));
  const QSize laidOutFor = client_->size();
  client_->setMinimumSize(needed);
  // A smaller minimum gives the client back to the window's size once the scroll area looks again.
  QCoreApplication::postEvent(centralWidget(), new QEvent(QEvent::LayoutRequest));
  if (zoomed) FitWindowFor(this, needed);
  laying_ = false;
  if (client_->size() != laidOutFor) FormResize();  // taller or wider now: placed again for that size
  ResolveTimer->start();  // restarted at each resize: runs once the size has settled
}

void TVortanix::AdjustWest() {
  int x = TableLeftAtStart;
  // The card height before zoom and screen scale: both are applied to the whole of x below.
  if (Options.WestArea && CardDeck) x += int(RoundHalfEven(0.7 * CardDeck->DesignCardHeight()));
  Table->move(ZoomMargin(ScreenScaled(x), MainZoom), Table->y());
  QWidget* west = HandPanels[3];
  QWidget* east = HandPanels[1];
  west->resize(Table->x() - PanFile->x(), west->height());
  east->resize(west->width(), east->height());
}

void TVortanix::SizeGrids() {
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  if (BidGrid->isVisibleTo(this)) {
    const int rowsHeight = BidGrid->RowCount() * BidGrid->DefaultRowHeight();
    BidGrid->setGeometry(PanCtls->x(), DupBd->y(), client_->width() - PanCtls->x() - z(5),
                         std::min(rowsHeight + z(5), Table->y() - z(8)));
    std::bitset<256> stretch;
    for (int c = 0; c < BidGrid->ColCount(); ++c) stretch.set(c);
    BidGrid->AutoSizeColumns(stretch);
    BidGrid->SetScrollBars(rowsHeight + z(5) > BidGrid->height() ? ssVertical : ssNone);
    BidGrid->SetCurrent(-1, -1);
  }
  if (ScorePanel->isVisibleTo(this)) SizeScorePanel();
  if (HtmlViewer1->isVisibleTo(this)) HtmlViewer1->resize(HtmlViewer1->width(), Table->y() - z(12));
}

void TVortanix::Place(TBridgeLab* label) {
  const int labelWidth = PaintedWidth(*label);
  label->setGeometry(VortanixScorePanel->width() - labelWidth - 11, label->y(), labelWidth, label->height());
}

void TVortanix::PlaceHandPanels() {
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  for (int pos = 0; pos < 4; ++pos) {
    QWidget* panel = HandPanels[pos];
    switch (pos) {
      case 1: panel->move(Table->x() + Table->width() + z(ScreenScaled(12)), Table->y()); break;
      case 3: panel->move(z(z(ScreenScaled(5))), Table->y()); break;
      case 0:
        panel->move(panel->x(), Table->y() - panel->height() - z(6));
        HandGridsByPos[pos]->resize(panel->width(), HandGridsByPos[pos]->height());
        break;
      case 2:
        panel->move(panel->x(), PanFile->y());
        HandGridsByPos[pos]->resize(panel->width(), HandGridsByPos[pos]->height());
        break;
    }
    SeatStrips[pos]->move(SeatStrips[pos]->x(), panel->height() - z(20));
    PlaceSeatHand(pos);
  }
}
