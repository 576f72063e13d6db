// The tests' ODBC driver list: tests/MSS/odbc/odbcinst.ini, set before the
// first ODBC call of the process (the driver manager reads it from then on).
#pragma once

#include <string>

// The folder of the private odbcinst.ini.
std::string odb_test_ini_dir();
