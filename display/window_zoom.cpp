/*
 * Zooms a window by rewriting the fonts and pixel values of its widgets and layouts from one
 * density to another, and turns key events into zoom key codes. ZoomForm gathers the widgets and
 * layouts, plans the new values through Rescale and ScaledFont, applies them in a fixed order and
 * reads back what was taken. The record of each object stays in the map behind Records until the
 * object is destroyed or ResetWindowZoom empties the map.
 */
#include "display/window_zoom.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QWidget>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/zoom_steps.h"
#include "display/marked_keys.h"

namespace {

using Values = std::vector<int>;

// What a zoom keeps of one group of values: each value at the density it was known at, and the last
// ones set. A value found other than the last set was changed by someone else: it becomes its own base,
// the others keep theirs (a control moved sideways by its window's code keeps its height unrounded).
struct Scaled {
  // Scaling starts from base, so rounding does not build up: 7 at density 96 becomes 4 at 60
  // (4.375) and comes back as 7, where scaling the 4 would give 6.
  Values base, last;
  std::vector<int> baseDensity;
};

// Keys of ZoomRecord::values. slGridFirst must stay last, as the entries of GridProperties take
// the slots counted up from it.
enum Slot { slGeometry, slMinSize, slMaxSize, slMargins, slSpacing, slWindowHeight, slGridFirst };

struct ZoomRecord {
  std::map<int, Scaled> values;
  QFont fontBase, fontLast;
  // 0 until a first font base is taken.
  int fontDensity = 0;
  QMetaObject::Connection forget;  // drops the record when the object goes
};

// Made on first use, so it does not depend on the order in which static objects are initialized.
std::unordered_map<const QObject*, ZoomRecord>& Records() {
  static std::unordered_map<const QObject*, ZoomRecord> records;
  return records;
}

// Dropping the record at destroyed keeps a later object at the same address from inheriting old
// bases. The reference stays valid while other records are added, since unordered_map does not
// move its elements.
ZoomRecord& RecordOf(QObject* object) {
  auto [it, added] = Records().try_emplace(object);
  if (added) it->second.forget = QObject::connect(object, &QObject::destroyed, [object] { Records().erase(object); });
  return it->second;
}

int ScaleValue(int value, int from, int to) {
  if (value == QWIDGETSIZE_MAX) return value;  // no maximum set
  // 20 goes from 96 to 120 as 25. The product is a double, so it cannot overflow an int; from must
  // not be 0.
  return int(RoundHalfEven(double(value) * to / from));
}

// The values for the new density, from the base (taken now when the values have been changed).
Values Rescale(Scaled& s, const Values& current, int currentDensity, int newDensity) {
  // At the first zoom, or when a grid list has changed its length, there is nothing to compare one
  // by one, so all current values become bases.
  if (s.base.size() != current.size() || s.last.size() != current.size()) {
    s.base = s.last = current;
    s.baseDensity.assign(current.size(), currentDensity);
  }
  Values result;
  for (size_t i = 0; i < current.size(); ++i) {
    // Example: x is 12 at 96 and was zoomed to 15 at 120, then the window's code moved it to 30.
    // Its base is now 30 at 120, and going back to 96 gives 24.
    if (current[i] != s.last[i]) {
      s.base[i] = current[i];
      s.baseDensity[i] = currentDensity;
    }
    result.push_back(ScaleValue(s.base[i], s.baseDensity[i], newDensity));
  }
  // The new values are not put into s.last here; ZoomForm does that from what the widget took.
  return result;
}

// The defaults first: setting one gives every row or column that size.
const char* const GridProperties[] = {DefaultColumnWidthProperty, DefaultRowHeightProperty, ColumnWidthsProperty,
                                      RowHeightsProperty};

// Qt names inner parts of its widgets this way, such as a scroll area's viewport. ZoomForm goes
// through them to reach their children but plans no change for them.
bool IsQtInternal(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

// Nested layouts are items of the outer one, so the search goes down into them.
bool InLayout(const QLayout* layout, const QWidget* w) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) return true;
    if (item->layout() && InLayout(item->layout(), w)) return true;
  }
  return false;
}

// A control whose place its parent's code sets, not a layout, a splitter or a scroll area.
bool PlacedByHand(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent || IsQtInternal(w)) return false;
  if (qobject_cast<const QMainWindow*>(parent) || qobject_cast<const QSplitter*>(parent)) return false;
  if (parent->layout() && InLayout(parent->layout(), w)) return false;
  if (IsQtInternal(parent)) {  // only the content of a scroll area that keeps its size
    // The parent is then the viewport, and its parent the scroll area. With widgetResizable set,
    // the area sizes the content itself.
    const auto* area = qobject_cast<const QScrollArea*>(parent->parentWidget());
    return area && area->widget() == w && !area->widgetResizable();
  }
  return true;
}

void CollectWidgets(QWidget* w, std::vector<QWidget*>& out) {
  for (QObject* child : w->children()) {
    auto* c = qobject_cast<QWidget*>(child);
    // Skipping here leaves out the whole subtree, so nothing is planned for a dialog owned by this
    // window or for the children of a widget that keeps its size.
    if (!c || c->isWindow() || c->property(KeepsDeckSizeProperty).toBool()) continue;
    out.push_back(c);
    CollectWidgets(c, out);
  }
}

// Follows nested layouts only; ZoomForm calls it again for the layouts of child widgets.
void CollectLayouts(QLayout* layout, std::vector<QLayout*>& out) {
  if (!layout) return;
  out.push_back(layout);
  for (int i = 0; i < layout->count(); ++i)
    if (QLayout* inner = layout->itemAt(i)->layout()) CollectLayouts(inner, out);
}

Values ToValues(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
Values ToValues(const QSize& s) { return {s.width(), s.height()}; }
Values ToValues(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

// Grid and form layouts have two spacings, others one; SetSpacing expects the same order and
// count.
Values SpacingOf(const QLayout* layout) {
  if (auto* grid = qobject_cast<const QGridLayout*>(layout)) return {grid->horizontalSpacing(), grid->verticalSpacing()};
  if (auto* form = qobject_cast<const QFormLayout*>(layout)) return {form->horizontalSpacing(), form->verticalSpacing()};
  return {layout->spacing()};
}

void SetSpacing(QLayout* layout, const Values& v) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    // A negative spacing means none is set and the style decides, so it is not written as a fixed
    // one.
    if (v[0] >= 0) grid->setHorizontalSpacing(v[0]);
    if (v[1] >= 0) grid->setVerticalSpacing(v[1]);
  } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    if (v[0] >= 0) form->setHorizontalSpacing(v[0]);
    if (v[1] >= 0) form->setVerticalSpacing(v[1]);
  } else if (v[0] >= 0) {
    layout->setSpacing(v[0]);
  }
}

Values GridValues(const QWidget* w, const char* name) {
  const QVariant value = w->property(name);
  // The property holds either one int or a list of them; SetGridValues looks at the type again to
  // write the same kind back.
  if (value.metaType().id() == QMetaType::Int) return {value.toInt()};
  const QList<int> list = value.value<QList<int>>();
  return Values(list.begin(), list.end());
}

void SetGridValues(QWidget* w, const char* name, const Values& v) {
  if (w->property(name).metaType().id() == QMetaType::Int)
    w->setProperty(name, v.empty() ? 0 : v[0]);
  else
    w->setProperty(name, QVariant::fromValue(QList<int>(v.begin(), v.end())));
}

QFont ScaledFont(ZoomRecord& record, const QFont& current, int currentDensity, int newDensity) {
  // A font other than the one last read back was set from outside and becomes the new base at the
  // current density.
  if (record.fontDensity == 0 || current != record.fontLast) {
    record.fontBase = current;
    record.fontDensity = currentDensity;
  }
  QFont font = record.fontBase;
  // Qt reports -1 for whichever of the two sizes is not in use. Points keep their fraction, 9 at
  // 96 giving 11.25 at 120, while pixels are rounded.
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * newDensity / record.fontDensity);
  else if (font.pixelSize() > 0)
    font.setPixelSize(ScaleValue(font.pixelSize(), record.fontDensity, newDensity));
  return font;
}

void SetSizeLimits(QWidget* w, const QSize& minimum, const QSize& maximum) {
  // Unchanged limits are not taken through 0, which would make the layouts work again for nothing.
  if (minimum == w->minimumSize() && maximum == w->maximumSize()) return;
  w->setMinimumSize(0, 0);  // so that neither limit is ever below the other in between
  w->setMaximumSize(maximum);
  w->setMinimumSize(minimum);
}

QSize ToSize(const Values& v) { return {v[0], v[1]}; }

}  // namespace

// currentZoom must be the zoom the window is shown at, because changed values are taken as
// belonging to it. Zooms are added to ScreenPPI: at 96, going from 0 to 24 scales by 120/96.
void ZoomForm(QWidget* form, int& currentZoom, int newZoom) {
  if (ScreenPPI == 0) ScreenPPI = DesignPPI;
  if (newZoom == currentZoom) return;
  const int from = ScreenPPI + currentZoom, to = ScreenPPI + newZoom;

  std::vector<QWidget*> widgets;
  CollectWidgets(form, widgets);
  std::vector<QLayout*> layouts;
  CollectLayouts(form->layout(), layouts);
  for (QWidget* w : widgets)
    if (!IsQtInternal(w)) CollectLayouts(w->layout(), layouts);

  // First every new value from the values as they are, then the changes: a font set on a
  // window reaches its controls at once.
  struct Change {
    QWidget* widget = nullptr;
    bool font = false;
    QFont newFont;
    bool limits = false;
    QSize minimum, maximum;
    bool geometry = false;
    QRect rect;
    std::vector<std::pair<const char*, Values>> grid;
  };
  std::vector<Change> changes;
  auto plan = [&](QWidget* w, bool root) {
    ZoomRecord& record = RecordOf(w);
    Change c;
    c.widget = w;
    // A widget without a font of its own inherits the scaled one; setting it here would cut it off
    // from later changes of its parent's font.
    if (root || w->testAttribute(Qt::WA_SetFont)) {
      c.font = true;
      c.newFont = ScaledFont(record, w->font(), from, to);
    }
    // Of the window itself only the height is scaled; its width, position and size limits stay as
    // found.
    if (root) {
      c.geometry = true;
      const Values h = Rescale(record.values[slWindowHeight], {w->height()}, from, to);
      c.rect = QRect(w->geometry().topLeft(), QSize(w->width(), h[0]));
    } else {
      c.limits = true;
      c.minimum = ToSize(Rescale(record.values[slMinSize], ToValues(w->minimumSize()), from, to));
      c.maximum = ToSize(Rescale(record.values[slMaxSize], ToValues(w->maximumSize()), from, to));
      if (PlacedByHand(w)) {
        c.geometry = true;
        const Values g = Rescale(record.values[slGeometry], ToValues(w->geometry()), from, to);
        c.rect = QRect(g[0], g[1], g[2], g[3]);
      }
    }
    // The slot moves on even past a property the widget's class does not declare, so each name has
    // the same slot here and when the values are read back.
    int slot = slGridFirst;
    for (const char* name : GridProperties) {
      if (w->metaObject()->indexOfProperty(name) >= 0)
        c.grid.emplace_back(name, Rescale(record.values[slot], GridValues(w, name), from, to));
      ++slot;
    }
    changes.push_back(std::move(c));
  };
  plan(form, true);
  for (QWidget* w : widgets)
    if (!IsQtInternal(w)) plan(w, false);

  struct LayoutChange {
    QLayout* layout;
    Values margins, spacing;
  };
  std::vector<LayoutChange> layoutChanges;
  for (QLayout* layout : layouts) {
    ZoomRecord& record = RecordOf(layout);
    layoutChanges.push_back({layout, Rescale(record.values[slMargins], ToValues(layout->contentsMargins()), from, to),
                             Rescale(record.values[slSpacing], SpacingOf(layout), from, to)});
  }

  for (const Change& c : changes)
    if (c.font) c.widget->setFont(c.newFont);
  for (const LayoutChange& l : layoutChanges) {
    const Values& m = l.margins;
    l.layout->setContentsMargins(m[0], m[1], m[2], m[3]);
    SetSpacing(l.layout, l.spacing);
  }
  for (const Change& c : changes) {
    if (c.limits) SetSizeLimits(c.widget, c.minimum, c.maximum);
    for (const auto& [name, values] : c.grid) SetGridValues(c.widget, name, values);
  }
  // Geometry comes after the limits because Qt clamps a size to them: a control with a maximum of
  // 100 could not grow to 125 before its maximum has.
  for (const Change& c : changes)
    if (c.geometry) {
      if (c.widget == form)
        form->resize(c.rect.size());
      else
        c.widget->setGeometry(c.rect);
    }

  // What the widgets took is what the next zoom compares against.
  for (const Change& c : changes) {
    // A height set to 29 but held at 30 by a minimum is kept as 30, so the next zoom does not
    // mistake it for an outside change and still scales from the old base.
    ZoomRecord& record = Records()[c.widget];
    if (c.font) record.fontLast = c.widget->font();
    if (c.widget == form) {
      record.values[slWindowHeight].last = {form->height()};
    } else {
      record.values[slMinSize].last = ToValues(c.widget->minimumSize());
      record.values[slMaxSize].last = ToValues(c.widget->maximumSize());
      if (c.geometry) record.values[slGeometry].last = ToValues(c.widget->geometry());
    }
    int slot = slGridFirst;
    for (const char* name : GridProperties) {
      if (c.widget->metaObject()->indexOfProperty(name) >= 0) record.values[slot].last = GridValues(c.widget, name);
      ++slot;
    }
  }
  for (const LayoutChange& l : layoutChanges) {
    ZoomRecord& record = Records()[l.layout];
    record.values[slMargins].last = ToValues(l.layout->contentsMargins());
    record.values[slSpacing].last = SpacingOf(l.layout);
  }
  currentZoom = newZoom;
}

bool IsZoomKey(Qt::KeyboardModifiers shift) { return IsZoomKey(shift.testFlag(Qt::ControlModifier)); }

// Does not test Ctrl, which IsZoomKey does. On the keypad only plus and minus count; its 0 gives
// no code, and a result of 0 means no zoom key.
uint16_t ZoomKeyCode(const QKeyEvent& event) {
  if (event.modifiers().testFlag(Qt::KeypadModifier)) {
    switch (event.key()) {
      case Qt::Key_Plus: return ZoomKeyPadPlus;
      case Qt::Key_Minus: return ZoomKeyPadMinus;
      default: return 0;
    }
  }
  return ZoomKeyOf(KeyMarksOf(event));
}

uint16_t ZoomKeyOf(const TKeyMarks& marks) {
  // the keys marked 0, plus (or "=", plus with Shift on a US keyboard) and minus, wherever the
  // layout puts them
  switch (marks.FirstOf(U"0+=-")) {
    case '0': return ZoomKeyReset;
    case '+':
    case '=': return ZoomKeyPlus;
    case '-': return ZoomKeyMinus;
    default: return 0;
  }
}

void ResetWindowZoom() {
  // Without this, an object that lives on would gain a second connection when RecordOf makes it a
  // new record. Its next zoom takes the values it then has as bases.
  for (auto& [object, record] : Records()) QObject::disconnect(record.forget);
  Records().clear();
}
// There for its initializer, which hands ResetWindowZoom to JoinProgramReset as static objects are
// initialized.
[[maybe_unused]] const bool windowZoomJoined = JoinProgramReset(ResetWindowZoom);
