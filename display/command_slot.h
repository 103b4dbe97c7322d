#pragma once
// A signal's or an event handler's work run through RunCommand, so that no error leaves our frame
// for Qt's (its libraries here are built without exception support and would end the program):
//   connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TForm::OKBtnClick));
//   connect(timer, &QTimer::timeout, this, Guarded([this] { Step(); }));
// The slot takes as many of the signal's arguments as the handler accepts, as Qt's connect does.
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "database/run_command.h"

namespace command_slot {

template <class F, class Tuple, size_t... I>
constexpr bool TakesFirst(std::index_sequence<I...>) {
  return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

// Calls f with the most leading arguments it accepts.
template <size_t N, class F, class Tuple>
void CallWithFitting(F& f, Tuple& args) {
  if constexpr (TakesFirst<F, Tuple>(std::make_index_sequence<N>{}))
    [&]<size_t... I>(std::index_sequence<I...>) { std::invoke(f, std::get<I>(args)...); }(std::make_index_sequence<N>{});
  else {
    static_assert(N > 0, "the handler takes none of the signal's arguments");
    CallWithFitting<N - 1>(f, args);
  }
}

}  // namespace command_slot

template <class F>
auto Guarded(F handler) {
  return [handler = std::move(handler)](auto... args) mutable -> void {
    RunCommand([&] {
      std::tuple<decltype(args)&...> passed(args...);
      command_slot::CallWithFitting<sizeof...(args)>(handler, passed);
    });
  };
}

template <class TObject, class TMethod>
auto Guarded(TObject* object, TMethod method) {
  return Guarded([object, method](auto&&... args) -> decltype(std::invoke(method, object, args...)) {
    return std::invoke(method, object, args...);
  });
}

// An event handler's work that answers (an event filter's "handled"): its answer, or failed when
// it threw and the error was shown.
template <class T, class F>
T GuardedAnswer(T failed, F work) {
  T answer = failed;
  RunCommand([&] { answer = work(); });
  return answer;
}
