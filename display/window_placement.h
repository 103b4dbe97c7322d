#pragma once
// Screen figures and the placing of windows and controls on it.
#include "core/graphic_types.h"

class QWidget;

// ScreenPPI and ScreenScale from the primary screen; called once at start.
void UpdateScreenScale();
// ScreenMaxWidth and ScreenMaxHeight from the primary screen's work area.
void UpdateScreenLimits();
// The primary display's size in pixels; 0 × 0 without a screen.
void PrimaryScreenSize(int& width, int& height);

// (Left, Top, Left + Width, Top + Height) of a window, as the settings store it.
TRect FormBounds(const QWidget* window);
// Gives the window a stored rectangle, no higher and no wider than the work area and wholly on it.
void FitFormOnScreen(const TRect& rect, QWidget* window);
// Moves the window as little as needed to lie wholly on the work area.
void KeepWhollyOnWorkArea(QWidget* window);
// A window more than half beyond the left or right edge of the screen comes back to the top left;
// one less far off comes wholly onto the work area.
void KeepFormOnScreen(QWidget* window);
void CenterInParent(QWidget* control);
// Position among the parent's child controls; 0 without a parent.
int ControlIndex(const QWidget* control);
// Moves the control to that position, the others keeping their order; nothing without a
// parent or for a negative position.
void SetControlIndex(QWidget* control, int position);
// Moves a shown window so that its frame lies within the work area of its screen, as far as it
// fits there: after a zoom has made it larger, say.
void KeepWholeOnScreen(QWidget* window);
