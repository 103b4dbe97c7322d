#pragma once
// A program-wide window that is not shown at start: made at its first use, so that the start does
// not wait for it, and kept until it is freed.
#include <functional>

template <class T>
class TLongLived {
 public:
  // From now on the first use makes the window with this.
  void Arm(std::function<T*()> make) { maker = std::move(make); }
  T* get() {
    if (!window && maker) window = maker();
    return window;
  }
  T* operator->() { return get(); }
  operator T*() { return get(); }
  // Takes a window made elsewhere (nullptr: none, until the next use makes one).
  TLongLived& operator=(T* made) {
    window = made;
    return *this;
  }
  bool Made() const { return window != nullptr; }
  // No window is made any more.
  void Disarm() { maker = nullptr; }
  void Free() {
    Disarm();
    delete window;
    window = nullptr;
  }

 private:
  std::function<T*()> maker;
  T* window = nullptr;
};
