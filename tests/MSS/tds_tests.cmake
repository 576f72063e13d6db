# Test programs of this folder: pellador_test(name LIBRARIES ... SOURCES ...)
# The TDS test server against FreeTDS's ODBC driver and tsql.
pellador_test(test_TDS LIBRARIES pellador_direct SOURCES tests/MSS/tds_server_test.cpp)
pellador_use_tds_server(test_TDS)
