// The error reporter: shows a caught tk_exception according to its level,
// with the name of the entry at hand in front of the message.
#pragma once

#include <cstdint>
#include <string>

#include "TK/tk_errco.h"
#include "TK/tk_excep.h"
#include "TK/tk_singl.h"

class error_handler : public tk_singleton<error_handler> {
 public:
  error_handler(uint32_t count, const tk_error_entry* table);
  ~error_handler() override;

  void set_prefix(const std::wstring& prefix);
  const std::string& prefix() const { return prefix_; }

  // Reports the exception. Each front end derives its own presentation: the
  // console prints and may end the process, the GUI shows dialogs.
  virtual void handle(const tk_exception& e, int final) = 0;

  // The text shown for a level 0 or 1 error: prefix, ": ", then the code
  // table's text for the exception's code or else its own message. An ODBC
  // failure of a refused access adds its own message (the server's text) on
  // a line after the table's.
  std::string compose(const tk_exception& e);

  bool silent = false;

 private:
  std::string prefix_;
  tk_error_converter messages_;
};

// The codes that database errors carry, with the texts the user sees.
extern const tk_error_entry k_error_table[];
extern const uint32_t k_error_table_size;
