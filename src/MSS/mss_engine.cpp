#include "MSS/mss_engine.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {
const char kNoDirectMode[] =
    "Direct mode is not available: this build cannot connect to SQL Server.\n"
    "Export the routines to a T-SQL script and convert the script instead.";
}

mss_engine::mss_engine(int32_t no_co_init_arg) : no_co_init(no_co_init_arg) {}

mss_engine::~mss_engine() = default;

void mss_engine::set_as_dbo(bool value) {
  tk_logger::log(tk_log_detail, "mss_engine::set_as_dbo(%d)", value ? 1 : 0);
  as_dbo = value;
}

void mss_engine::connect(const std::wstring&, const std::wstring&, const std::wstring&) {
  throw tk_exception(kNoDirectMode, 1);
}

void mss_engine::connect_windows_auth(const std::wstring&) { throw tk_exception(kNoDirectMode, 1); }

bool mss_engine::database_exists(const std::wstring&) { throw tk_exception(kNoDirectMode, 1); }

mss_dump_options::mss_dump_options() { tk_logger::log(tk_log_trace, "mss_dump_options::ctor1"); }
