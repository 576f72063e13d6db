#include "common/dlg_anim.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QTimerEvent>
#include <exception>

#include "GUI2/g_init.h"
#include "GUI2/g_wiz_pg.h"
#include "TK/tk_log.h"

namespace {

// A frame drawn here when the build's image is missing: a ring with one
// bright dot moving round it.
QPixmap drawn_frame(int index) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < dlg_animation::frame_count; ++i) {
    painter.save();
    painter.translate(16, 16);
    painter.rotate(45.0 * i);
    painter.setBrush(i == index ? QColor(0, 90, 200) : QColor(190, 200, 215));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(0, -11), 3.5, 3.5);
    painter.restore();
  }
  return pixmap;
}

}  // namespace

void dlg_animation::worker::join() {
  if (thread_.joinable()) thread_.join();
  cleanup();
}

dlg_animation::dlg_animation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), icon_(new QLabel(this)), label_(new QLabel(this)) {
  setObjectName(QStringLiteral("wait_dialog"));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 12, 16, 12);
  layout->setSpacing(10);
  icon_->setFixedSize(32, 32);
  label_->setText(QStringLiteral("Connecting to MS SQL server. Please wait..."));
  layout->addWidget(icon_);
  layout->addWidget(label_, 1);
  setStyleSheet(QStringLiteral("dlg_animation { border: 1px solid palette(dark); }"));
  setMinimumSize(285, 65);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  adjustSize();
}

dlg_animation::~dlg_animation() { worker_.join(); }

void dlg_animation::run(const std::function<void()>& job) {
  job_ = job;
  // Each run starts from its own state: a tick of an earlier run is gone.
  frame = -1;
  started_ = false;
  job_done_ = false;
  if (!text.empty()) {
    label_->setText(QString::fromStdWString(text));
    adjustSize();
  }
  exec();
  worker_.join();
}

void dlg_animation::operator()() {
  try {
    if (job_) job_();
  } catch (...) {
    wizard_page::report_exception(std::current_exception());
  }
  QMetaObject::invokeMethod(this, [this] { end_by_job(); }, Qt::QueuedConnection);
}

void dlg_animation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  for (int i = 0; i < frame_count; ++i) {
    QPixmap image = resource_image(first_icon + i);
    icons_[i] = image.isNull() ? drawn_frame(i) : image;
  }
  show_frame(0);
  timer_id_ = startTimer(period);
  raise();
  worker_.start();
}

void dlg_animation::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_id_ || frame < 0) return;
  int next = frame + 1;
  show_frame(next >= frame_count ? 0 : next);
}

void dlg_animation::closeEvent(QCloseEvent* event) {
  if (job_done_)
    QDialog::closeEvent(event);
  else
    event->ignore();
}

void dlg_animation::show_frame(int index) {
  frame = index;
  icon_->setPixmap(icons_[index]);
}

void dlg_animation::end_by_job() {
  job_done_ = true;
  if (timer_id_ != 0) killTimer(timer_id_);
  timer_id_ = 0;
  frame = -1;
  done(0);
}

dialog_waiter::dialog_waiter(QWidget* page) : dialog_(new dlg_animation(page)) {}

dialog_waiter::~dialog_waiter() {
  if (!dialog_.isNull() && dialog_->parent() == nullptr) delete dialog_.data();
}

void dialog_waiter::run_waiting(const std::function<void()>& job) {
  tk_logger::log(tk_log_detail, "dlg_animation::run");
  dialog_->run(job);
}
