#pragma once
// Screen figures and the placing of windows and controls on it.
#include "core/graphic_types.h"
#include "core/work_area_fit.h"

class QRect;
class QSize;

class QWidget;

// ScreenPPI and ScreenScale from the primary screen; called once at start.
void UpdateScreenScale();
// ScreenMaxWidth and ScreenMaxHeight from the primary screen's work area.
void UpdateScreenLimits();
// The primary display's size in pixels; 0 × 0 without a screen.
void PrimaryScreenSize(int& width, int& height);

// Where a window is, as the settings keep it: its frame's corner and its client's size, (Left, Top,
// Left + Width, Top + Height); of the place it comes back to when it is maximized or minimized.
TRect FormBounds(const QWidget* window);
bool FormMaximized(const QWidget* window);
// Gives the window a stored rectangle, no higher and no wider than the work area and wholly on it:
// its frame's corner goes to the stored one, once its window manager has framed it at the latest.
void FitFormOnScreen(const TRect& rect, QWidget* window);
// FitFormOnScreen, and the window maximized if it was: its own place is where it comes back to.
void RestoreFormPlace(const TRect& rect, bool maximized, QWidget* window);
// A window more than half beyond the left or right edge of the work area comes back to its top
// left; one less far off comes wholly onto the work area.
void KeepFormOnScreen(QWidget* window);

// Every window lies wholly on the work area of its screen, the window manager's frame included:
// at each showing, after each zoom step, once the frame is first known and when a screen goes or
// its work area changes.
// The frame around the window; one not shown yet has none so far, and the frame of a window shown
// stands in for it, the window manager drawing one frame for all.
TFrameMargins FrameMarginsOf(const QWidget* window);
// Gives the window this client rectangle (its geometry, the frame left out), moved as little as
// needed and no larger than needed for the frame to lie wholly on the work area.
void PlaceOnWorkArea(QWidget* window, const QRect& client);
// The window shown is maximized, or as large as the work area by its window manager's report (of
// a maximizing whose state it tells after the size).
bool FillsWorkArea(const QWidget* window);
// Two client sizes of the window that its screen shows alike: at a scale of more than one, the
// window system answers a size the program gave a device pixel off, which is a logical one.
bool SameSizeOnScreen(const QWidget* window, const QSize& a, const QSize& b);
// PlaceOnWorkArea of the window where it is, unless it fills the work area.
void KeepOnWorkArea(QWidget* window);
// Places the window again when its frame is no longer the one it was placed with: the frame a
// window manager gives a window it has just shown. One report of another place a moment after (the
// place the window was made at, told late) is put right too.
void KeepOnWorkAreaWhenFramed(QWidget* window);
// From the first call on, every window of the program, Qt's own dialogs and message boxes among
// them, is kept wholly on the work area as it is shown, once its frame is known and when a screen
// goes or a work area changes.
void KeepWindowsOnWorkArea();
// A client area of this size, framed, fits the work area of the window's screen.
bool FitsOnWorkArea(const QWidget* window, const QSize& client);
void CenterInParent(QWidget* control);
// Position among the parent's child controls; 0 without a parent.
int ControlIndex(const QWidget* control);
// Moves the control to that position, the others keeping their order; nothing without a
// parent or for a negative position.
void SetControlIndex(QWidget* control, int position);
