#pragma once
// The zoom of a dialog over the main window: its own zoom step, which the card deck shares while
// the dialog is shown (the deck's step is kept in SavedZoom and given back when it closes).
class QWidget;

// The dialog, its buttons included, from the step applied to zoom.
void ApplyDialogZoom(QWidget* form, int& applied, int zoom);
// The card deck's zoom step.
void SetDeckZoom(int zoom);
