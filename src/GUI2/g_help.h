// The help window: the help file shown at a topic's anchor.
#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

class help_dialog : public QDialog {
  Q_OBJECT

 public:
  explicit help_dialog(QWidget* parent = nullptr);
  // Loads the file and scrolls to the anchor named by the topic; 0 shows its
  // first line.
  void show_topic(const std::wstring& path, int topic);
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};
