# The SQL Server engine and its catalogue: the logic over fakes of the
# model's interfaces, the ODBC road against the TDS test server.
pellador_test(test_MSS LIBRARIES pellador_direct SOURCES
  tests/MSS/mss_cata_test.cpp
  tests/MSS/mss_engine_test.cpp
  tests/MSS/mss_server_test.cpp
)
pellador_use_tds_server(test_MSS)
