// Helpers of the database model's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TK/tk_excep.h"

// Runs the action and checks that it raises the broken-invariant report of
// that source file and line.
inline void expect_assertion(const std::function<void()>& action, const char* file, int line) {
  try {
    action();
    ADD_FAILURE() << "no assertion from " << file << ":" << line;
  } catch (const tk_mail_assertion& e) {
    EXPECT_EQ(e.message(), make_err_message(file, line));
    EXPECT_EQ(e.level(), tk_level_internal);
  }
}
