// Command-line iteration: each argument is matched against a table of option
// prefixes; whatever matches no prefix is kept as a positional argument.
#pragma once

#include <cstdint>

#include "TK/tk_excep.h"

// One row of an option table. A table ends with a row whose prefix is "".
struct option_entry {
  int32_t id;
  const char* prefix;
};

// The iterator holds pointers into the argument array and owns no text.
class TCmdLine {
 public:
  static constexpr uint32_t max_positional = 20;
  // The identifier of an argument that matches no row.
  enum : int32_t { positional_id = -1 };

  explicit TCmdLine(const option_entry* options) : options_(options) {}
  virtual ~TCmdLine();
  TCmdLine(const TCmdLine&) = delete;
  TCmdLine& operator=(const TCmdLine&) = delete;

  virtual void next() = 0;
  virtual bool has_more() const = 0;

  // The matched row's identifier, or positional_id.
  int32_t id() const {
    if (!has_more()) throw tk_mail_assertion("..\\TK/tk_cmdli", 140);
    return id_;
  }
  // The argument after the matched prefix (the whole of a positional one).
  const char* value() const {
    if (!has_more()) throw tk_mail_assertion("..\\TK/tk_cmdli", 147);
    return value_;
  }
  uint32_t positional_count() const { return positional_count_; }
  // Null past the count.
  const char* positional(uint32_t index) const {
    return index < positional_count_ ? positionals_[index] : nullptr;
  }

 protected:
  // Matches the current argument; the first row whose prefix starts it wins.
  void match(const char* argument);

  void add_positional(const char* argument) {
    if (positional_count_ >= max_positional) throw tk_mail_assertion("..\\TK/tk_cmdli", 52);
    positionals_[positional_count_++] = argument;
  }

  const option_entry* options_;
  const char* value_ = nullptr;
  int32_t id_ = positional_id;
  uint32_t positional_count_ = 0;
  const char* positionals_[max_positional] = {};
};

// Walks the 8-bit arguments of main, the program name skipped.
class ansi_cmd_line : public TCmdLine {
 public:
  ansi_cmd_line(int argc, const char* const* argv, const option_entry* options);
  ~ansi_cmd_line() override;

  void next() override;
  bool has_more() const override { return remaining_ > 0; }

 private:
  const char* const* cursor_;
  int32_t remaining_;
};
