#pragma once
// What the custom dealer's window and its panels share: the play modes of its card slots, the name
// its texts are kept under, and its buttons, which take no focus.
class QPushButton;
class QWidget;

// The play modes of the dealer's card slots.
constexpr int DealingMode = 6, BiddingMode = 0, LeadMode = 2, DealerClosedMode = 3;

// The message service keeps the texts of the dealer and its panels under the window's class.
inline constexpr char DealerTexts[] = "TCustDealer";

// No control takes the focus, so that the dealer's own keys reach it wherever the user clicked; the
// caption is the window's or the panel's to set.
QPushButton* DealerButton(QWidget* parent, const char* name);
