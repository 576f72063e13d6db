# Test programs of this folder: the ODBC client layer.
pellador_test(test_ODB LIBRARIES pellador_direct SOURCES
  tests/MSS/odb_test_env.cpp
  tests/MSS/odb_text_test.cpp
  tests/MSS/odb_errs_test.cpp
  tests/MSS/odb_conn_test.cpp
  tests/MSS/odb_recs_test.cpp
  tests/MSS/odb_bind_test.cpp
  tests/MSS/odb_mdat_test.cpp
  tests/MSS/odb_tds_test.cpp
)
pellador_use_tds_server(test_ODB)
target_compile_definitions(test_ODB PRIVATE ODB_TEST_ODBC_DIR="${CMAKE_SOURCE_DIR}/tests/MSS/odbc")
