#include "app/vdk_dest.h"

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"

namespace {
constexpr uint32_t kGenericWrite = 0x40000000;
}

void common_check_dest(const std::wstring& path) {
  tk_logger::wlog(1, L"common_check_dest(%s)", path.c_str());
  if (tk_is_path_exist(path)) throw tk_exception("Destination name should specify a file, not folder.", 1);
  if (tk_is_file_exist2(path, 0x4000) && !tk_is_file_exist2(path, 1))
    throw tk_exception("Destination name specifies an existing read-only file.", 1);
  std::wstring folder = tk_file_wname(path).get_dir();
  if (!tk_is_path_exist(folder))
    throw tk_exception("Destination path does not exist.\nPlease verify the correct path was given.", 1);
  if (!tk_check_access2(folder.c_str(), kGenericWrite))
    throw tk_exception(
        "Cannot create or write into the destination file.\nRun the program as Administrator or change folder.", 1);
}
