#include "GUI2/g_call.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

bool is_gui_thread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void gui_call(const std::function<void()>& fn) {
  if (is_gui_thread()) {
    fn();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        try {
          fn();
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}
