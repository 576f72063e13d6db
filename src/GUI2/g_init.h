// Start-up of the GUI library and the wizard's images.
#pragma once

#include <QPixmap>
#include <cstdint>
#include <memory>

class QApplication;

// The oldest Qt the wizard runs on: 6.2.
constexpr uint32_t min_qt_version = 0x60002;
bool qt_version_ok(uint32_t version);

// Creates the application. A display that cannot be opened prints "Failed to
// initialize GUI library" on standard error and ends the process with 255; a
// Qt older than 6.2 shows "Incorrect version of Qt library. ..." and ends it
// with 255.
std::unique_ptr<QApplication> gui_initialize(int& argc, char** argv);

// An image of the build's resources: 311 watermark, 312 header, 501 icon,
// 502 to 509 the wait dialog's frames.
QPixmap resource_image(int id);
// The help file of the build's resources (HTML text).
QByteArray resource_help();
