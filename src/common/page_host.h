// What the logic of a wizard page asks of the wizard around it: the message
// boxes, the wait dialog and the end of the process. The wizard answers
// through its shell; tests answer with fakes.
#pragma once

#include <functional>
#include <string>

class tk_exception;

class page_host {
 public:
  virtual ~page_host() = default;
  // An error box (OK only).
  virtual void error(const std::wstring& text) = 0;
  // An information box.
  virtual void message(const std::wstring& text) = 0;
  // A Yes/No question with No the default; true for Yes.
  virtual bool question(const std::wstring& text) = 0;
  // Ends the process at once with the status, storing no settings.
  virtual void end_process(int status) = 0;
};

// Runs a job on a worker thread while the modal wait dialog is up, and
// returns once the job has ended, the dialog has closed and the worker has
// been joined. The job must not throw.
class wait_runner {
 public:
  virtual ~wait_runner() = default;
  virtual void run_waiting(const std::function<void()>& job) = 0;
};

// The text a page shows for a toolkit error: the database code table's text
// for its code, or else its own message.
std::wstring page_error_text(const tk_exception& e);

// 8-bit text as shown in a box; bytes that are no UTF-8 become U+FFFD.
std::wstring page_text(const std::string& text);
