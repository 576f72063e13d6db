// The connection page: the fields of mss_settings_page, and Next, which
// connects to the server while the wait dialog turns.
#pragma once

#include "app/run/vdk_conv.h"
#include "common/mss_set.h"
#include "common/page_host.h"


// The connect job: connects the converter's engine with the settings the
// page stored, to the database named on the page. Runs on a worker thread;
// shows its own failures and never throws.
class connect_job {
 public:
  connect_job(page_host& host, vendrik_convertor& conv) : host_(host), conv_(conv) {}
  void operator()();

  bool connected = false;

 private:
  page_host& host_;
  vendrik_convertor& conv_;
};

class mssql_settings_logic : public mss_settings_page<vendrik_convertor> {
 public:
  mssql_settings_logic(mss_settings_view& view, page_host& host, wait_runner& waiter, vendrik_convertor& conv);

  // Every activation: the database field takes the converter's source.
  bool page_init();
  // Stores the fields, makes the database the converter's source and
  // connects: 0 when connected, -1 to stay.
  int on_next();

  connect_job animation;

 private:
  page_host& host_;
  wait_runner& waiter_;
};
