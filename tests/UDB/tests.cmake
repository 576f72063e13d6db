# The generic database model.
pellador_test(test_UDB LIBRARIES pellador_udb SOURCES
  tests/UDB/udb_db_test.cpp
  tests/UDB/udb_idx_test.cpp
  tests/UDB/udb_names_test.cpp
  tests/UDB/udb_record_test.cpp
  tests/UDB/udb_rs_test.cpp
  tests/UDB/udb_rule_test.cpp
  tests/UDB/udb_schema_test.cpp
  tests/UDB/udb_vali_test.cpp
)
