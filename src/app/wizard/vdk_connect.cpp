#include "app/wizard/vdk_connect.h"

#include "MSS/odb_errs.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"

void connect_job::operator()() {
  tk_logger::log(tk_log_trace, "mssql_settings_page::animation::operator()");
  connected = false;
  try {
    try {
      conv_.connect_server(conv_.source);
      connected = true;
    } catch (const odb_exception& e) {
      host_.error(page_error_text(e));
    } catch (const tk_exception& e) {
      if (error_handler::exists())
        error_handler::ref().handle(e, 0);
      else
        host_.error(page_error_text(e));
    }
  } catch (const tk_final_exception&) {
    // Abort in the error dialog: the connect failed, the page stays.
  } catch (const std::exception& e) {
    host_.error(page_text(e.what()));
    host_.end_process(255);
  } catch (...) {
    host_.end_process(255);
  }
}

mssql_settings_logic::mssql_settings_logic(mss_settings_view& view, page_host& host, wait_runner& waiter,
                                           vendrik_convertor& conv)
    : mss_settings_page<vendrik_convertor>(view, conv), animation(host, conv), host_(host), waiter_(waiter) {}

bool mssql_settings_logic::page_init() {
  tk_logger::log(tk_log_detail, "mssql_settings_page::page_init");
  database = conv_.source;
  tk_logger::wlog(tk_log_detail, L"mss_db=%s", database.c_str());
  return mss_settings_page<vendrik_convertor>::page_init();
}

int mssql_settings_logic::on_next() {
  try {
    read_back();
    conv_.source = database;
    waiter_.run_waiting([this] { animation(); });
    return animation.connected ? 0 : -1;
  } catch (const tk_exception& e) {
    host_.error(page_error_text(e));
    return -1;
  }
}
