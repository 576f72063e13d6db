# pellador_udb: the generic database model.
add_library(pellador_udb STATIC
  src/UDB/udb_db.cpp
  src/UDB/udb_field.cpp
  src/UDB/udb_idx.cpp
  src/UDB/udb_names.cpp
  src/UDB/udb_record.cpp
  src/UDB/udb_rs.cpp
  src/UDB/udb_rule.cpp
  src/UDB/udb_schema.cpp
  src/UDB/udb_vali.cpp
)
target_link_libraries(pellador_udb PUBLIC pellador_ole pellador_tk)
