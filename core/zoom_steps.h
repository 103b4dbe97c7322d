#pragma once
// Zoom steps of the windows: -40 to 100 in steps of 10, 0 being the window as designed.
#include <cstdint>

constexpr int MinZoom = -40, MaxZoom = 100, ZoomIncrement = 10;

// The key codes the zoom keys send (the Windows virtual-key codes the settings were made with).
constexpr uint16_t ZoomKeyReset = 48;        // the main keyboard's "0"
constexpr uint16_t ZoomKeyPadPlus = 107;     // numeric-pad plus
constexpr uint16_t ZoomKeyPlus = 187;        // the main keyboard's plus key
constexpr uint16_t ZoomKeyPadMinus = 109;    // numeric-pad minus
constexpr uint16_t ZoomKeyMinus = 189;       // the main keyboard's minus key

// The card deck's size percentage that a dialog keeps while it is open.
extern int SavedZoom;

// True when zooming is switched on in the options and Ctrl is held.
bool IsZoomKey(bool ctrlHeld);
// Changes a requested zoom step for one key: "0" resets, plus and minus step by 10 within
// -40..100; other keys change nothing.
void ZoomStep(uint16_t key, int& zoom);

// The styled buttons' font height and side padding at a zoom step on this screen.
int ZoomButtonFontHeight(int zoom);
int ZoomButtonPadding(int zoom);

// SavedZoom back to 0 (tests).
void ResetZoomSteps();
