# Test programs: pellador_test(name LIBRARIES pellador_direct SOURCES ...)
# The writer's tables and rows, and the create side of the database, over
# the recording writer connection, over ODBC with SQLite's driver and over
# FreeTDS against the TDS test server.
pellador_test(test_writer_rows LIBRARIES pellador_direct SOURCES
  tests/MSS/odb_test_env.cpp
  tests/MSS/mss_w_rows_db_test.cpp
  tests/MSS/mss_w_rows_index_test.cpp
  tests/MSS/mss_w_rows_odbc_test.cpp
  tests/MSS/mss_w_rows_table_test.cpp
  tests/MSS/mss_w_rows_tds_test.cpp
)
pellador_use_tds_server(test_writer_rows)
target_compile_definitions(test_writer_rows PRIVATE ODB_TEST_ODBC_DIR="${CMAKE_SOURCE_DIR}/tests/MSS/odbc")
