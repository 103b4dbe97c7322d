#pragma once
// The play buttons beside the table: the deal from its start, the recorded card and trick, undo,
// and the solver's card and trick. The window keeps the play keys: the buttons take no focus.
#include <QFrame>
#include <array>

class TBCButton;

class TPlayButtons : public QFrame {
  Q_OBJECT
 public:
  explicit TPlayButtons(QWidget* parent);

  TBCButton *ButResetHand, *ButActualTrick, *ButActualPlay, *ButUndo, *ButDDTrick, *ButDDPlay;

  // At the zoom step the buttons stand at their design heights in two columns sharing the width.
  void LayOut(int zoom);
  // The captions in the language of the window.
  void ApplyCaptions();
  // DD Play reads italic while the double-dummy marks are on, bold while they are off.
  void ShowDDCardsOn(bool on);

 signals:
  // Undo takes back a card with the left button, the trick so far with another.
  void UndoReleased(Qt::MouseButton button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<TBCButton*, 6> Buttons() const;
};
