# Sources of pellador_direct in this folder: the generic database model.
target_sources(pellador_direct PRIVATE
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
