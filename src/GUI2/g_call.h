// Calls into widgets from any thread. Widgets live on the GUI thread: a call
// made there runs at once; a call from a worker is queued to the GUI thread
// and the worker waits for it (a blocking queued call to one's own thread
// would deadlock, so that case never queues). An exception thrown by the call
// is carried back and thrown again on the calling thread, so none passes
// through Qt.
#pragma once

#include <functional>

// True on the thread that owns the QApplication (or when there is none yet).
bool is_gui_thread();

// Runs `fn` on the GUI thread and waits for it; rethrows its exception.
void gui_call(const std::function<void()>& fn);

// The same for a call with a result.
template <class R>
R gui_call_result(const std::function<R()>& fn) {
  R result{};
  gui_call([&] { result = fn(); });
  return result;
}
