#include "MSS/odb_test_env.h"

#include <cstdlib>

std::string odb_test_ini_dir() { return ODB_TEST_ODBC_DIR; }

namespace {

// Runs before main, so before any test opens the ODBC environment.
struct private_ini {
  private_ini() {
    setenv("ODBCSYSINI", ODB_TEST_ODBC_DIR, 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
  }
} const private_ini_instance;

}  // namespace
