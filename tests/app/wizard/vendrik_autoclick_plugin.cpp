// A Qt generic plugin that the program tests load into the wizard (through
// QT_QPA_GENERIC_PLUGINS) to stand in for the user: it writes down every box
// and page it sees into the file named by VENDRIK_AUTOCLICK_LOG and presses
// the default button of each box, and Finish on the finish page. With
// VENDRIK_AUTOCLICK_CANCEL set it presses Cancel once on the first page
// shown, and with VENDRIK_AUTOCLICK_YES it answers questions with Yes.
#include <QApplication>
#include <QDialog>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWizard>
#include <cstdio>

namespace {

void record(const QString& line) {
  QByteArray path = qgetenv("VENDRIK_AUTOCLICK_LOG");
  if (path.isEmpty()) return;
  if (FILE* f = std::fopen(path.constData(), "a")) {
    QByteArray text = line.toUtf8();
    text.replace('\n', "\\n");
    std::fprintf(f, "%s\n", text.constData());
    std::fclose(f);
  }
}

class autoclick : public QObject {
 public:
  autoclick() {
    QTimer::singleShot(0, this, [this] {
      auto* timer = new QTimer(this);
      connect(timer, &QTimer::timeout, this, [this] { tick(); });
      timer->start(100);
    });
  }

 private:
  void tick() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        QAbstractButton* chosen = box->defaultButton();
        record(QStringLiteral("BOX|") + box->windowTitle() + QLatin1Char('|') + box->text() +
               QStringLiteral("|default=") + (chosen != nullptr ? chosen->text() : QString()));
        if (QAbstractButton* yes = box->button(QMessageBox::Yes); yes && qEnvironmentVariableIsSet("VENDRIK_AUTOCLICK_YES"))
          chosen = yes;
        if (chosen != nullptr) chosen->click();
        return;
      }
      if (auto* wizard = qobject_cast<QWizard*>(w)) {
        if (wizard->currentId() != last_page_) {
          last_page_ = wizard->currentId();
          record(QStringLiteral("PAGE|%1").arg(last_page_));
        }
        if (!cancelled_ && qEnvironmentVariableIsSet("VENDRIK_AUTOCLICK_CANCEL")) {
          cancelled_ = true;
          record(QStringLiteral("CANCEL"));
          // Queued: the question it asks is answered on a later tick.
          QTimer::singleShot(0, wizard, [wizard] { wizard->button(QWizard::CancelButton)->click(); });
          return;
        }
        QAbstractButton* finish = wizard->button(QWizard::FinishButton);
        if (last_page_ == 116 && finish->isEnabled() && finish->isVisible()) {
          auto* text = wizard->currentPage()->findChild<QLabel*>(QStringLiteral("finish_text"));
          record(QStringLiteral("FINISH|") + (text != nullptr ? text->text() : QString()));
          finish->click();
          return;
        }
        continue;
      }
      if (auto* dialog = qobject_cast<QDialog*>(w)) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
          if (!b->isDefault()) continue;
          record(QStringLiteral("DIALOG|") + dialog->windowTitle() + QLatin1Char('|') + b->text());
          b->click();
          return;
        }
      }
    }
  }

  int last_page_ = -2;
  bool cancelled_ = false;
};

}  // namespace

class vendrik_autoclick_plugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "vendrik_autoclick.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    return key.compare(QStringLiteral("vendrikautoclick"), Qt::CaseInsensitive) == 0 ? new autoclick : nullptr;
  }
};

#include "vendrik_autoclick_plugin.moc"
