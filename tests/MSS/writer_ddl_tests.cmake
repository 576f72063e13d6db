# Test programs: pellador_test(name LIBRARIES pellador_direct SOURCES ...)
# The writer's type names, value texts, names, table creation, column
# details and keys over the recording connection; the ODBC connection
# against the TDS test server.
pellador_test(test_writer_ddl LIBRARIES pellador_direct SOURCES
  tests/MSS/mss_w_ddl_cdet_test.cpp
  tests/MSS/mss_w_ddl_keys_test.cpp
  tests/MSS/mss_w_ddl_server_test.cpp
  tests/MSS/mss_w_ddl_tdef_test.cpp
  tests/MSS/mss_w_ddl_types_test.cpp
  tests/MSS/mss_w_ddl_vali_test.cpp
)
pellador_use_tds_server(test_writer_ddl)
