// Console options: applied in order over the settings loaded from the
// previous run, then the choice between a server and a script source.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "TK/tk_cmdli.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/app_utf8.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"
#include "app/run/vdk_conv.h"

namespace {

constexpr size_t kMessageBufferSize = 16384;

const char kUsage[] =
    "KORVELT v%d.%d%s, Copyright (C) Corvantis. All rights reserved.\n"
    "Usage: KORVELT OPTIONS\n"
    "\n"
    "   --dest=...     PostgreSQL database name\n"
    "   --help         display this help message and exit\n"
    "   --logfile=...  path to the file where execution trace will be written\n"
    "   --mssqlh=...   MS SQL server IP address or network name\n"
    "   --mssqlu=...   MS SQL user name\n"
    "   --mssqlp=...   MS SQL user password\n"
    "   --profile=...  path to the file to load conversion settings from\n"
    "   --silent       disable program output\n"
    "   --src=...      MS SQL database or T-SQL script\n"
    "\n"
    "NOTES:\n"
    "   1) You can omit 'mssqlh' to connect local database server.\n"
    "   2) You can omit 'mssqlu' and 'mssqlp' parameters to connect to MS SQL\n"
    "      server using Windows authentication.\n"
    "   3) If all of 'mssqlh', 'mssqlu' and 'mssqlp' parameters are empty,\n"
    "      it is assumed that the source is T-SQL script.\n"
    "   4) Command line parameters that contain spaces should be enclosed in\n"
    "      quotes (for example --src=\"my database\").";

const char kPasswordOption[] = "--mssqlp=";

enum korvelt_option : int32_t {
  option_dest,
  option_help,
  option_logfile,
  option_mssql_host,
  option_mssql_user,
  option_mssql_password,
  option_profile,
  option_silent,
  option_src,
};

const option_entry kOptions[] = {
    {option_dest, "--dest="},
    {option_help, "--help"},
    {option_logfile, "--logfile="},
    {option_mssql_host, "--mssqlh="},
    {option_mssql_user, "--mssqlu="},
    {option_mssql_password, kPasswordOption},
    {option_profile, "--profile="},
    {option_silent, "--silent"},
    {option_src, "--src="},
    {TCmdLine::positional_id, ""},
};

// The option's value as wide text. A value that is no UTF-8 is a level-1
// error naming the option: taken otherwise, it would silently leave a
// remembered path (the destination of an earlier run) in force.
std::wstring to_wide(const char* option, const char* value) {
  wchar_t* wide = nullptr;
  bool ok = tk_ansi_to_unicode(value, &wide);
  std::unique_ptr<wchar_t[]> owned(wide);
  if (!ok) throw tk_exception(std::string("The value of ") + option + " is not valid UTF-8", tk_level_fail);
  return wide;
}

}  // namespace

std::string korvelt_usage_text() {
  char buffer[kMessageBufferSize];
  std::snprintf(buffer, sizeof buffer, kUsage, 1, 3, "");
  return buffer;
}

std::string korvelt_unknown_argument_text(const char* argument) {
  std::string text = argument;
  if (text.rfind('-', 0) != 0) return "Unknown argument '" + text + "'";
  std::string name = text.substr(0, text.find('='));
  // "--src a.sql": a known option without its '='.
  for (const option_entry& row : kOptions) {
    if (row.prefix[0] != '\0' && name + "=" == row.prefix)
      return "Option '" + name + "' takes its value after '=': " + name + "=...";
  }
  return "Unknown option '" + name + "'";
}

bool parse_cmd_line(int argc, const char* const* argv, korvelt_remembered_paths* remembered, std::string* unknown) {
  tk_logger::log(tk_log_trace, "parse_cmd_line");
  for (int i = 0; i < argc; ++i) {
    // The password stays out of the log.
    bool password = std::strncmp(argv[i], kPasswordOption, sizeof kPasswordOption - 1) == 0;
    tk_logger::log(tk_log_detail, "parameter #%d: %s", i, password ? "--mssqlp=***" : argv[i]);
  }

  vendrik_convertor& conv = vendrik_convertor::ref();
  std::wstring host, user, password;
  bool profile = false;
  // Named by an option or a profile; else the remembered settings'.
  bool source_given = false, destination_given = false;

  ansi_cmd_line cmd(argc, argv, kOptions);
  for (; cmd.has_more(); cmd.next()) {
    std::wstring wide;
    switch (cmd.id()) {
      case option_dest:
        wide = to_wide("--dest=", cmd.value());
        tk_logger::wlog(tk_log_trace, L"\tgot dest %s", wide.c_str());
        conv.destination = wide;
        destination_given = true;
        break;
      case option_help:
        exit_with_message(korvelt_usage_text());
      case option_logfile:
        to_wide("--logfile=", cmd.value());  // the path itself is used as given
        tk_logger::log(tk_log_detail, "parse_cmd_line - got logfile %s", cmd.value());
        conv.set_logfile(cmd.value());
        break;
      case option_mssql_host:
        host = to_wide("--mssqlh=", cmd.value());
        break;
      case option_mssql_user:
        user = to_wide("--mssqlu=", cmd.value());
        break;
      case option_mssql_password:
        password = to_wide(kPasswordOption, cmd.value());
        break;
      case option_profile:
        wide = to_wide("--profile=", cmd.value());
        tk_logger::wlog(tk_log_detail, L"parse_cmd_line - got profile %s", wide.c_str());
        {
          // What the profile names counts as given; a path it leaves out stays.
          const std::wstring unset(1, L'\x01'), source = conv.source, destination = conv.destination;
          conv.source = conv.destination = unset;
          try {
            profile = conv.load_profile_file(wide);
          } catch (...) {
            conv.source = source;
            conv.destination = destination;
            throw;
          }
          source_given = source_given || conv.source != unset;
          destination_given = destination_given || conv.destination != unset;
          if (conv.source == unset) conv.source = source;
          if (conv.destination == unset) conv.destination = destination;
        }
        break;
      case option_silent:
        tk_logger::log(tk_log_detail, "parse_cmd_line - silent mode is ON");
        conv.set_silent(true);
        error_handler::ref().silent = true;
        break;
      case option_src:
        wide = to_wide("--src=", cmd.value());
        tk_logger::wlog(tk_log_trace, L"\tparse_cmd_line - got src %s", wide.c_str());
        conv.source = wide;
        source_given = true;
        break;
      case TCmdLine::positional_id:  // held by the iterator
        break;
    }
  }
  if (cmd.positional_count() > 0) {
    if (unknown != nullptr) *unknown = korvelt_unknown_argument_text(cmd.positional(0));
    return false;
  }

  if (conv.source.empty()) exit_with_message("You should enter source MS SQL database or T-SQL script");
  if (conv.destination.empty()) exit_with_message("You should enter destination file name");
  if (remembered != nullptr) {
    remembered->source = !source_given;
    remembered->destination = !destination_given;
  }
  // Before anything is read or written: a FIFO or a device as the settings
  // file would be waited on or replaced at the end.
  conv.check_settings();

  // A loaded profile decides the mode and the connection itself.
  if (profile) return true;
  if (host.empty() && user.empty() && password.empty()) {
    conv.direct_mode = false;
    return true;
  }
  conv.direct_mode = true;
  conv.host = host;
  conv.user = user;
  conv.password = password;
  // A login on the command line means it is to be used, as the usage notes say.
  if (!user.empty()) conv.windows_auth = false;
  return true;
}

std::wstring korvelt_remembered_text(const korvelt_remembered_paths& remembered, const std::wstring& source,
                                     const std::wstring& destination) {
  std::wstring text;
  if (remembered.source) text += L"Source from the last run: '" + source + L"'\n";
  if (remembered.destination) text += L"Destination from the last run, written over: '" + destination + L"'\n";
  return text;
}

void korvelt_store_settings() {
  vendrik_convertor& conv = vendrik_convertor::ref();
  std::string problem = conv.store_settings();  // logged there
  if (problem.empty() || conv.is_silent()) return;
  std::fflush(stdout);
  std::fwrite(problem.data(), 1, problem.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::string korvelt_console_text(const std::wstring& text) {
  return app_wstring_to_utf8_shown(text);
}
