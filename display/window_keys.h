#pragma once
// A window's own keys decided on their press, whatever control has the focus: a release does
// nothing, so that the release of a key whose press closed another window never acts here.
#include <QObject>
#include <QPointer>
#include <functional>
#include <set>

class QKeyEvent;
class QWidget;

// Hands one window the key presses of the program before the controls see them. A press of a key
// already down (held while a dialog closed, say) comes as held, whether or not the window system
// marks its repeats.
class TWindowKeys : public QObject {
 public:
  using TPress = std::function<bool(QObject*, QKeyEvent*, bool held)>;
  explicit TWindowKeys(TPress press);
  ~TWindowKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The same press passing on from a control to its parents.
  bool Passing(QObject* watched, const QKeyEvent* key) const;
  TPress press_;
  std::set<quint32> down_;
  const QKeyEvent* lastPress_ = nullptr;
  QPointer<QObject> lastReceiver_;
};

// A press the window system sends again while its key is held: marked as a repeat, or stamped with
// the very time its key was let go of, which is how the X server repeats a key (Qt marks such a pair
// only when the press is queued by the time it reads the release). Releases count from the first
// TWindowKeys or WatchKeyReleases on.
bool IsRepeatedPress(const QKeyEvent& press);
void WatchKeyReleases();

// A press reaches the control with the focus first and may pass on to its parents: the window looks
// at it once, at its focus control or, without one, at the window itself.
bool IsWindowKeyTarget(const QWidget* window, const QObject* receiver);
