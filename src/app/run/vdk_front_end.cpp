// The front end's default error report: the process's error handler.
#include "app/run/vdk_front_end.h"

#include "app/run/err_hand.h"

void vdk_front_end::report_error(const tk_exception& e, int final_level, const std::wstring& entry) {
  error_handler& handler = error_handler::ref();
  handler.set_prefix(entry);
  handler.handle(e, final_level);
  // An error reported after the run, by its host, names no entry.
  handler.set_prefix(L"");
}
