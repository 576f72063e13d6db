// Same-file test of two paths, by device and inode.
#include "app/wizard/vdk_same_file.h"

#include <sys/stat.h>

#include "TK/tk_excep.h"
#include "TK/tk_utils.h"

const char vdk_dest_is_source_message[] =
    "Destination file is the source script itself.\nPlease give another destination file name.";

bool vdk_same_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool vdk_same_file(const std::wstring& a, const std::wstring& b) {
  return vdk_same_file(tk_wstring_to_ansi(a, -1), tk_wstring_to_ansi(b, -1));
}

void vdk_check_dest_not_source(const std::wstring& source, const std::wstring& destination) {
  if (!source.empty() && vdk_same_file(source, destination)) throw tk_exception(vdk_dest_is_source_message, 1);
}
