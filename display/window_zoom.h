#pragma once
// The one zoom routine of every window, and the zoom keys as the windows receive them.
#include <QtCore/qnamespace.h>
#include <cstdint>

class QKeyEvent;
class QWidget;
struct TKeyMarks;

// A widget with this dynamic property set to true keeps its own size and place when its window
// zooms, and so do its children: the card controls, which take the card deck's size.
inline constexpr char KeepsDeckSizeProperty[] = "keepsDeckSize";

// Grids take part through these properties when their class declares them (Q_PROPERTY): the
// column widths and row heights in pixels, and the sizes new columns and rows are given.
inline constexpr char ColumnWidthsProperty[] = "columnWidths";            // QList<int>
inline constexpr char RowHeightsProperty[] = "rowHeights";                // QList<int>
inline constexpr char DefaultColumnWidthProperty[] = "defaultColumnWidth";  // int
inline constexpr char DefaultRowHeightProperty[] = "defaultRowHeight";      // int

// Rescales a window from its applied zoom step to a new one by (ScreenPPI + newZoom) /
// (ScreenPPI + currentZoom) and sets currentZoom to newZoom; nothing when the two are equal.
// Fonts set on the window and its controls, the places and sizes of controls not placed by a
// layout, fixed, minimum and maximum sizes, layout margins and spacing and the grids' cell sizes
// grow in that ratio; the window keeps its width and its height grows. Every value is computed
// from the one it had when first seen (or last changed by someone else), so zooming back gives
// each size and font exactly as it was.
void ZoomForm(QWidget* form, int& currentZoom, int newZoom);

// IsZoomKey of the modifiers held with a key.
bool IsZoomKey(Qt::KeyboardModifiers shift);
// A single modifier would otherwise read as the boolean form (core/zoom_steps.h).
inline bool IsZoomKey(Qt::KeyboardModifier shift) { return IsZoomKey(Qt::KeyboardModifiers(shift)); }
// The key code ZoomStep reads for a key press or release; 0 for a key that is no zoom key.
uint16_t ZoomKeyCode(const QKeyEvent& event);
// The same for a key of the main keyboard, by the marks the layout prints on it.
uint16_t ZoomKeyOf(const TKeyMarks& marks);

// Forgets what ZoomForm kept of the windows' sizes (tests).
void ResetWindowZoom();
