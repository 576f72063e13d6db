#include "GUI2/g_help.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "GUI2/g_wiz_sh.h"

help_dialog::help_dialog(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  setWindowTitle(QString::fromStdWString(wizard_shell::caption(L"Help")));
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 480);
}

void help_dialog::show_topic(const std::wstring& path, int topic) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdWString(path));
  if (browser_->source() != url) browser_->setSource(url);
  if (topic != 0) {
    browser_->scrollToAnchor(QString::number(topic));
    return;
  }
  // The start: the first line, also in a window left at a topic.
  browser_->verticalScrollBar()->setValue(0);
  browser_->horizontalScrollBar()->setValue(0);
}
