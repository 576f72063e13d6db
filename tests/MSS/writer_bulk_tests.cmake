# Test programs: pellador_test(name LIBRARIES pellador_direct SOURCES ...)
# Bulk load: value forms, sinks, and the FreeTDS bulk copy against the TDS test server.
pellador_test(test_writer_bulk LIBRARIES pellador_direct SOURCES
  tests/MSS/odb_test_env.cpp
  tests/MSS/mss_w_bulk_append_test.cpp
  tests/MSS/mss_w_bulk_sink_test.cpp
  tests/MSS/mss_w_bulk_tds_test.cpp
)
pellador_use_tds_server(test_writer_bulk)
target_compile_definitions(test_writer_bulk PRIVATE ODB_TEST_ODBC_DIR="${CMAKE_SOURCE_DIR}/tests/MSS/odbc")
