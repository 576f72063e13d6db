// Exceptions of the toolkit: every failure of the system is reported by one.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// Levels read by the catch sites of the front ends.
enum error_level {
  tk_level_continue = 0,  // the entry or action fails, the run goes on
  tk_level_fail = 1,      // the current operation fails with a message
  tk_level_internal = 2,  // internal error that ends the process
};

class tk_exception : public std::exception {
 public:
  tk_exception(const std::string& message, int level);
  tk_exception(const std::wstring& message, int level);
  explicit tk_exception(int level);
  ~tk_exception() override = default;

  const char* what() const noexcept override { return message_.c_str(); }

  const std::string& message() const { return message_; }
  uint32_t code() const { return code_; }
  int level() const { return level_; }

  // Subclasses and throwers may replace message and code after construction.
  void set_message(const std::string& message) { message_ = message; }
  void set_code(uint32_t code) { code_ = code; }
  void set_level(int level) { level_ = level; }

 private:
  std::string message_;
  uint32_t code_ = 0;
  int level_ = 0;
};

// Carries errno of the calling thread and its system text.
class tk_exception_ex : public tk_exception {
 public:
  tk_exception_ex(const std::string& prefix, int level);
  tk_exception_ex();

 private:
  // The public constructors read errno in their argument list, before any call.
  tk_exception_ex(int error, const std::string& prefix, int level);
  void format_last_error(int error, const std::string& prefix, int level);
};

// A broken invariant, reported by source file name and line.
class tk_mail_assertion : public tk_exception {
 public:
  tk_mail_assertion(const char* file, int line);
};

// Ends a conversion run quietly; deliberately outside the tk_exception family.
class tk_final_exception : public std::exception {
 public:
  tk_final_exception();
};

// "Internal error: \ncode=" followed by the hex coding of "<file>\<line>".
std::string make_err_message(const char* file, int line);
