/*
 * Builds exceptions whose message is the caller's text, the system's text for an errno value, or a
 * coded source position. The errno constructors hand the number on as an argument, and
 * format_last_error() then sets message, level and code. An assertion has its message made by
 * make_err_message() before its base is constructed.
 */
#include "TK/tk_excep.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// strerror_r comes in two shapes; the overloads take whichever this libc has.
[[maybe_unused]] const char* error_text(int rc, const char* buffer) { return rc == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* error_text(const char* text, const char*) { return text; }

// The system's text for an error, or empty when it has none: glibc then
// answers "Unknown error N" (and the XSI form may fail outright).
std::string system_text(int error) {
  char buffer[256] = "";
  const char* text = error_text(strerror_r(error, buffer, sizeof buffer), buffer);
  if (text == nullptr || std::strncmp(text, "Unknown error", 13) == 0) return std::string();
  return text;
}

}  // namespace

tk_exception::tk_exception(const std::string& message, int level)
    : message_(message.empty() ? "Unknown exception" : message), level_(level) {}

tk_exception::tk_exception(const std::wstring& message, int level) : level_(level) {
  // Starts as null so that delete[] does nothing if the conversion allocates no buffer.
  char* text = nullptr;
  // A failed conversion leaves the message empty, as an empty text does.
  if (tk_unicode_to_ansi2(message.c_str(), &text)) message_ = text;
  delete[] text;
}

tk_exception::tk_exception(int level) : message_("Unknown exception"), level_(level) {}

tk_exception_ex::tk_exception_ex(const std::string& prefix, int level) : tk_exception_ex(errno, prefix, level) {}

tk_exception_ex::tk_exception_ex() : tk_exception_ex(errno, std::string(), tk_level_fail) {}

tk_exception_ex::tk_exception_ex(int error, const std::string& prefix, int level) : tk_exception(tk_level_fail) {
  format_last_error(error, prefix, level);
}

void tk_exception_ex::format_last_error(int error, const std::string& prefix, int level) {
  // The fallback message, level and code are set before the lookup, so they hold even when the
  // system has no text. In that case the prefix is not used.
  set_message("Unknown exception");
  set_level(level);
  set_code(static_cast<uint32_t>(error));
  std::string text = system_text(error);
  if (text.empty()) return;
  set_message(prefix + text);
  tk_logger::log(tk_log_trace, "GetLastError: %s", text.c_str());
}

tk_mail_assertion::tk_mail_assertion(const char* file, int line)
    : tk_exception(make_err_message(file, line), tk_level_internal) {
  tk_logger::log(tk_log_trace, "tk_mail_assertion::ctor(%s)", file != nullptr ? file : "");
}

tk_final_exception::tk_final_exception() { tk_logger::log(tk_log_trace, "tk_final_exception::ctor"); }

std::string make_err_message(const char* file, int line) {
  if (file == nullptr) file = "";
  tk_logger::log(tk_log_trace, "make_err_message(%s, %d)", file, line);
  std::string text = std::string(file) + '\\' + std::to_string(line);
  tk_logger::log(tk_log_trace, "result=%s", text.c_str());
  static const char digits[] = "0123456789abcdef";
  std::string message = "Internal error: \ncode=";
  for (char c : text) {
    // A plain char may be negative and would then index outside digits; as an unsigned byte both
    // halves lie in 0..15.
    auto byte = static_cast<unsigned char>(c);
    message += digits[byte >> 4];
    message += digits[byte & 0x0F];
  }
  return message;
}
