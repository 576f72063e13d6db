// Helpers of the wizard's widget tests: the offscreen application, modal
// boxes answered from a timer, buttons found by their text, screenshots.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace gui_test {

// The application of the test program (offscreen unless a platform is set).
inline QApplication& app() {
  static int argc = 1;
  static char name[] = "gui_test";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: Qt's own statics go first at exit.
    new QApplication(argc, argv);
  }
  return *static_cast<QApplication*>(QApplication::instance());
}

// A base that makes the application before the members of a fixture.
struct with_app {
  with_app() { app(); }
};

// Waits (bounded) for a modal widget other than `except` (and not of class
// `skip_class`) and runs `action` on it; when none shows within the bound,
// nothing runs. Poll from the GUI thread's event loop, so start it before the
// call that opens the box.
inline void on_modal(std::function<void(QWidget*)> action, QWidget* except = nullptr, int bound_ms = 10000,
                     const char* skip_class = nullptr) {
  auto* timer = new QTimer(&app());
  timer->setObjectName(QStringLiteral("gui_test_on_modal"));
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, action, except, bound_ms, skip_class] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != except && modal->isVisible() &&
        (skip_class == nullptr || !modal->inherits(skip_class))) {
      timer->stop();
      timer->deleteLater();
      action(modal);
    } else if (clock->elapsed() > bound_ms) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(20);
}

// Drops answers still waiting for a box (call at the end of a test).
inline void cancel_pending() {
  for (QTimer* t : app().findChildren<QTimer*>(QStringLiteral("gui_test_on_modal"), Qt::FindDirectChildrenOnly)) {
    t->stop();
    t->deleteLater();
  }
  QCoreApplication::processEvents();
}

// A button of `w` whose text (mnemonic marks removed) is `text`, or null.
inline QAbstractButton* find_button(QWidget* w, const QString& text) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    QString wanted = text;
    wanted.remove(QLatin1Char('&'));
    if (t == wanted) return b;
  }
  return nullptr;
}

inline void click(QWidget* w, const QString& text) {
  if (QAbstractButton* b = find_button(w, text)) b->click();
}

// The main text of a message box or of a dialog's "message" label.
inline QString text_of(QWidget* w) {
  if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text();
  if (auto* label = w->findChild<QLabel*>(QStringLiteral("message"))) return label->text();
  return QString();
}

// What a modal box showed, recorded by `record_and_click`.
struct seen_box {
  QString caption;
  QString text;
  QString default_button;
  bool shown = false;
};

// Records the next modal box and clicks the button with `button_text`. A
// wait dialog is no box: on a loaded machine it can be the first modal
// widget the poll sees.
inline void record_and_click(seen_box& seen, const QString& button_text) {
  on_modal([&seen, button_text](QWidget* w) {
    seen.shown = true;
    seen.caption = w->windowTitle();
    seen.text = text_of(w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (box->defaultButton() != nullptr) seen.default_button = box->defaultButton()->text().remove('&');
    } else {
      for (auto* b : w->findChildren<QPushButton*>())
        if (b->isDefault()) seen.default_button = b->text().remove('&');
    }
    click(w, button_text);
  }, nullptr, 10000, "dlg_animation");
}

// Saves a picture of the widget into the build folder's "screenshots".
inline bool save_shot(QWidget* w, const std::string& name) {
#ifdef GUI_SHOT_DIR
  QString dir = QStringLiteral(GUI_SHOT_DIR);
  QDir().mkpath(dir);
  return w->grab().save(dir + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
#else
  (void)w;
  (void)name;
  return false;
#endif
}

}  // namespace gui_test
