/*
 * Two application-wide event filters follow the keyboard. TReleaseWatch notes the last release for
 * the whole program, while each TWindowKeys keeps its own set of keys that are down and passes
 * presses to its callback. A press counts as held by that set or by IsRepeatedPress.
 */
#include "display/window_keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "core/program_state.h"
#include "display/command_slot.h"

namespace {

// The physical key where the window system names it.
quint32 KeyOf(const QKeyEvent& key) { return key.nativeScanCode() ? key.nativeScanCode() : quint32(key.key()); }

// The key and the time of the last release the program saw; 0 for a time the events did not give.
struct TRelease {
  quint32 Key = 0;
  quint64 Time = 0;
};
TRelease LastRelease;

class TReleaseWatch : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      LastRelease = {KeyOf(*key), key->timestamp()};
    }
    return false;
  }
};

void ResetLastRelease() { LastRelease = {}; }
[[maybe_unused]] const bool lastReleaseJoined = JoinProgramReset(ResetLastRelease);

}  // namespace

void WatchKeyReleases() {
  static QPointer<TReleaseWatch> watch;
  // The watch belongs to qApp and dies with it; the QPointer then reads null, so a later
  // application gets a new one.
  if (watch || !qApp) return;
  watch = new TReleaseWatch;
  watch->setParent(qApp);
  qApp->installEventFilter(watch);
}

// A release and a press of one key both stamped 5000 are a repeat; a press at 5030 is new. Time 0
// is left out, as untimed events would all match.
bool IsRepeatedPress(const QKeyEvent& press) {
  return press.isAutoRepeat() ||
         (press.timestamp() != 0 && press.timestamp() == LastRelease.Time && KeyOf(press) == LastRelease.Key);
}

TWindowKeys::TWindowKeys(TPress press) : press_(std::move(press)) {
  WatchKeyReleases();
  qApp->installEventFilter(this);
}

TWindowKeys::~TWindowKeys() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TWindowKeys::eventFilter(QObject* watched, QEvent* event) {
  // This event goes to the application object, so it must be handled before the widget test below.
  if (event->type() == QEvent::ApplicationDeactivate) down_.clear();  // releases go to other programs
  if (!watched->isWidgetType()) return false;  // a window's own copy before its control's
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Passing compares with the previous receiver, so it must run before the two fields below
      // are set.
      const bool held = !down_.insert(KeyOf(*key)).second && !Passing(watched, key);
      lastPress_ = key;
      lastReceiver_ = watched;
      return GuardedAnswer(true, [&] { return press_(watched, key, held || IsRepeatedPress(*key)); });
    }
    case QEvent::KeyRelease:
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) down_.erase(KeyOf(*static_cast<QKeyEvent*>(event)));
      return false;
    default: return false;
  }
}

bool TWindowKeys::Passing(QObject* watched, const QKeyEvent* key) const {
  // The address is only compared, never followed; a later event may reuse it, hence the parent
  // check as well.
  if (key != lastPress_) return false;
  // a press goes up to the control's window and no further
  for (QWidget* w = qobject_cast<QWidget*>(lastReceiver_.data()); w && !w->isWindow(); w = w->parentWidget())
    if (w->parentWidget() == watched) return true;
  return false;
}

bool IsWindowKeyTarget(const QWidget* window, const QObject* receiver) {
  const QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() != window) focus = nullptr;
  return receiver == (focus ? focus : window) || receiver == window;
}
