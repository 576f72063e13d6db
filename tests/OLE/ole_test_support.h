// Shared checks of the value tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TK/tk_excep.h"

// Runs the statement and expects the broken-invariant report of file and line.
#define EXPECT_OLE_ASSERTION(statement, file, line)                 \
  do {                                                              \
    try {                                                           \
      statement;                                                    \
      ADD_FAILURE() << "no assertion from " #statement;             \
    } catch (const tk_mail_assertion& error) {                      \
      EXPECT_EQ(error.message(), make_err_message(file, line));     \
      EXPECT_EQ(error.level(), 2);                                  \
    }                                                               \
  } while (false)
