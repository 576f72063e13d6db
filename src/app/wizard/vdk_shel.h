// The wizard program's command line: empty for the wizard, otherwise the
// path of a profile to convert at once.
#pragma once

#include <string>

// The arguments after the program's name joined with one blank: the whole
// text is the profile's path, blanks and quotation marks included.
inline std::string vdk_quick_launch_path(int argc, const char* const* argv) {
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) path += ' ';
    path += argv[i];
  }
  return path;
}
