#include "GUI2/g_init.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "GUI2/g_desk.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_log.h"

static void init_frame_resources() { Q_INIT_RESOURCE(vendrik_frame); }

namespace {

QtMessageHandler previous_handler = nullptr;

// Qt ends the process on a fatal message, for instance when no display can be
// opened; the wizard ends it with its own message and status.
void fatal_catcher(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs("Failed to initialize GUI library\n", stderr);
    std::fflush(stderr);
    std::_Exit(255);
  }
  if (previous_handler != nullptr) previous_handler(type, context, text);
}

}  // namespace

bool qt_version_ok(uint32_t version) { return version >= min_qt_version; }

std::unique_ptr<QApplication> gui_initialize(int& argc, char** argv) {
  tk_logger::log(tk_log_trace, "gui_initialize");
  previous_handler = qInstallMessageHandler(fatal_catcher);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous_handler);
  init_frame_resources();
  uint32_t version = get_dll_version(L"Qt6Widgets");
  tk_logger::log(tk_log_detail, "Qt version=%X", version);
  if (!qt_version_ok(version)) {
    wizard_shell::error(std::wstring(L"Incorrect version of Qt library. Qt 6.2\nor later is required to proceed with the application."));
    std::_Exit(255);
  }
  tk_logger::log(tk_log_detail, "gui_initialize - end");
  return app;
}

QPixmap resource_image(int id) {
  init_frame_resources();
  return QPixmap(QStringLiteral(":/vendrik/img/%1.png").arg(id));
}

QByteArray resource_help() {
  init_frame_resources();
  QFile file(QStringLiteral(":/vendrik/vendrik.html"));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}
