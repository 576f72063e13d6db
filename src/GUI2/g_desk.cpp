#include "GUI2/g_desk.h"

#include <spawn.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "GUI2/g_call.h"
#include "TK/tk_log.h"
#include "TK/tk_regk.h"
#include "GUI2/g_text.h"
#include "TK/tk_utils.h"

extern char** environ;

namespace {

tk_launcher& mail_launcher() {
  static tk_launcher launcher;
  return launcher;
}

bool spawn_detached(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  tk_logger::log(tk_log_trace, "posix_spawnp(%s) returns %d", argv[0], rc);
  return rc == 0;
}

// "year/month/day hour:minute" without leading zeros; empty without a clock.
std::string report_date() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return text;
}

// Writes the report file (mode 0600); its path, or empty on failure.
std::string save_report(const std::string& text) {
  std::string path = tk_report_path();
  if (path.empty()) return std::string();
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::string();
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               error);
  out << text;
  out.close();
  return out ? path : std::string();
}

// The address as the only recipient of a mailto URL: every byte but ASCII
// letters, digits, "-._~" and "@" is percent-encoded, so that the address
// adds no header field ("?", "&"), no second recipient (",") and, starting
// with "mailto:", never reads as an option of the composer.
std::string support_mailto_url(const std::string& address) {
  static const char hex[] = "0123456789ABCDEF";
  std::string url = "mailto:";
  for (unsigned char c : address) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       (c != '\0' && std::strchr("-._~@", c) != nullptr);
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 0xF];
    }
  }
  return url;
}

}  // namespace

std::string tk_support_address() {
  tk_serializer settings(tk_settings_key);
  std::string address;
  if (settings.open_key() == 0) settings.serialize(tk_support_address_name, address, false);
  const char* blanks = " \t\r\n";
  const size_t first = address.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return address.substr(first, address.find_last_not_of(blanks) - first + 1);
}

void tk_set_mail_launcher(tk_launcher launcher) { mail_launcher() = std::move(launcher); }

std::string tk_report_path() {
  std::string settings = tk_settings_path();
  if (settings.empty()) return std::string();
  return (std::filesystem::path(settings).parent_path() / "bug-report.txt").string();
}

std::string tk_copy_to_clipboard2(const std::wstring& text) {
  tk_logger::wlog(tk_log_trace, L"tk_copy_to_clipboard2(%s)", text.c_str());
  gui_call([&] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    clipboard->setText(QString::fromStdWString(text));
    tk_logger::log(tk_log_trace, "OpenClipboard succeeded");
  });
  return save_report(to_narrow(text) + "\n");
}

tk_mail_result tk_send_bug(const std::string& title, const std::string& body) {
  tk_logger::log(tk_log_trace, "tk_send_bug(%s|%s)", title.c_str(), body.c_str());
  std::string subject = "Bug report on " + title;
  tk_mail_result result;
  result.saved_path = save_report("Subject: " + subject + "\nDate: " + report_date() + "\n\n" + body + "\n");
  std::vector<std::string> argv = {"xdg-email", "--utf8", "--subject", subject, "--body", body};
  // xdg-email adds the subject and the body to the recipient's URL.
  const std::string recipient = tk_support_address();
  if (!recipient.empty()) argv.push_back(support_mailto_url(recipient));
  tk_logger::log(tk_log_trace, "Recipient: %s", recipient.empty() ? "none" : recipient.c_str());
  const tk_launcher& launcher = mail_launcher();
  result.launched = launcher ? launcher(argv) : spawn_detached(argv);
  tk_logger::log(tk_log_trace, "xdg-email %s", result.launched ? "started" : "failed to start");
  return result;
}

uint32_t get_dll_version(const wchar_t* library) {
  if (library == nullptr || std::wcsncmp(library, L"Qt", 2) != 0) {
    tk_logger::log(tk_log_detail, "get_dll_version failed to load DLL");
    return 0;
  }
  const char* version = qVersion();
  unsigned major = 0;
  unsigned minor = 0;
  if (version == nullptr || std::sscanf(version, "%u.%u", &major, &minor) != 2) return 0;
  return major << 16 | (minor & 0xFFFF);
}
