#include "app/wizard/vdk_pages_b.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "GUI2/g_front.h"
#include "GUI2/g_text.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"

namespace {

QLabel* add_label(QVBoxLayout* layout, const wchar_t* text) {
  auto* label = new QLabel(qs(text));
  label->setWordWrap(true);
  layout->addWidget(label);
  return label;
}

}  // namespace

void vdk_list_job(vendrik_convertor& conv, entry_list& list) {
  tk_logger::log(tk_log_trace, "mssql_settings_page::animation::operator()");
  try {
    list.clear();
    conv.get_sps(list);
  } catch (const tk_exception& e) {
    try {
      error_handler::ref().handle(e, 0);
    } catch (const tk_final_exception&) {
      // Abort: the page opens with what was read.
    } catch (...) {
    }
  } catch (const tk_final_exception&) {
  } catch (const std::exception& e) {
    wizard_shell::error(std::string(e.what()));
    std::_Exit(255);
  }
  tk_logger::log(tk_log_trace, "mssql_settings_page::animation::operator() - END");
}

conv_settings_page::conv_settings_page(vendrik_convertor& conv, QWidget* parent)
    : wizard_page(109, wiz_back | wiz_next, psp_usetitle, L"Step 3 of 4", L"Entries to Convert", parent),
      tree_(new QTreeWidget),
      conv_(conv),
      logic_(*this, [this](entry_list& list) { waiter_.run_waiting([this, &list] { vdk_list_job(conv_, list); }); }) {
  auto* layout = new QVBoxLayout(this);
  add_label(layout, L"On this page you can see all stored procedures and functions found\n"
                    L"in your SQL Server database.");
  tree_->setObjectName(QStringLiteral("entries"));
  tree_->setRootIsDecorated(false);
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree_->setColumnCount(2);
  layout->addWidget(tree_);
}

bool conv_settings_page::page_init() { return logic_.page_init(conv_); }

int conv_settings_page::on_next() { return logic_.on_next(conv_); }

void conv_settings_page::on_help() { wizard_shell::ref().display_help(); }

void conv_settings_page::setup_columns() {
  tree_->setHeaderLabels({QStringLiteral("Entry Name"), QStringLiteral("Entry Type")});
  tree_->setColumnWidth(0, 290);
  tree_->setColumnWidth(1, 100);
}

void conv_settings_page::clear() { tree_->clear(); }

void conv_settings_page::insert_top(const std::wstring& name, const std::wstring& type) {
  tree_->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{qs(name), qs(type)}));
}

int conv_settings_page::count() const { return tree_->topLevelItemCount(); }

std::wstring conv_settings_page::name_at(int row) const {
  return tree_->topLevelItem(row)->text(0).left(1023).toStdWString();
}

void conv_settings_page::select(int row) { tree_->topLevelItem(row)->setSelected(true); }

std::vector<int> conv_settings_page::selected_rows() const {
  // Qt answers the selection in the order it was made; the page wants it top down.
  std::vector<int> rows;
  for (int row = 0; row < count(); ++row) {
    if (tree_->topLevelItem(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

progress_page::progress_page(vendrik_convertor& conv, wizard_front_end* front_end, QWidget* parent)
    : wizard_page(107, wiz_back | wiz_next, psp_usetitle, L"Step 4 of 4", L"Code conversion is in progress", parent),
      log_(new QPlainTextEdit),
      status_(new QLabel),
      bar_(new QProgressBar),
      conv_(conv),
      front_end_(front_end),
      logic_(*this, conv) {
  auto* layout = new QVBoxLayout(this);
  add_label(layout, L"Code conversion is in progress. Please wait until the wizard completes\n"
                    L"migrating your MS SQL code into PostgreSQL format.");
  log_->setObjectName(QStringLiteral("progress_lines"));
  log_->setReadOnly(true);
  status_->setObjectName(QStringLiteral("status"));
  bar_->setObjectName(QStringLiteral("progress_bar"));
  bar_->setRange(0, 100);
  bar_->setValue(0);
  layout->addWidget(log_);
  layout->addWidget(status_);
  layout->addWidget(bar_);
}

progress_page::~progress_page() { join(); }

void progress_page::join() {
  // A run waiting for the widgets would never end while this thread only waited.
  while (logic_.busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  logic_.join();
}

bool progress_page::page_init() { return logic_.page_init(); }

void progress_page::on_help() { wizard_shell::ref().display_help(); }

bool progress_page::on_cancel() {
  if (logic_.stopping()) return false;
  if (!logic_.running()) return wizard_page::on_cancel();
  tk_logger::log(tk_log_trace, "wizard_page::on_cancel");
  if (wizard_shell::question(L"Are you sure you want to exit the wizard?", mb_defbutton2)) logic_.cancel_confirmed();
  return false;
}

void progress_page::on_timer() { logic_.on_timer(conv_); }

void progress_page::disable_buttons() { wizard_shell::ref().set_wizard_buttons(0); }

void progress_page::set_position(uint32_t position) { bar_->setValue(static_cast<int>(position)); }

void progress_page::clear_lines() {
  log_->clear();
  log_->setReadOnly(true);
}

void progress_page::set_status(const std::wstring& text) { status_->setText(qs(text)); }

void progress_page::stop_timer() { wizard_shell::ref().stop_timer(); }

void progress_page::show_finish() { wizard_shell::ref().next(); }

void progress_page::close_wizard() {
  // Past the question: the user has answered it already.
  wizard_shell::ref().QWizard::reject();
}

void progress_page::disable_cancel() { wizard_shell::ref().enable_button(id_cancel_button, false); }

void progress_page::request_stop() {
  if (front_end_ != nullptr) front_end_->request_stop();
}
