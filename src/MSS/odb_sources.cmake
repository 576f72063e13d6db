# Sources of pellador_direct in this folder: the ODBC client layer.
target_sources(pellador_direct PRIVATE
  src/MSS/odb_text.cpp
  src/MSS/odb_errs.cpp
  src/MSS/odb_conn.cpp
  src/MSS/odb_bind.cpp
  src/MSS/odb_recs.cpp
  src/MSS/odb_mdat.cpp
)
# FreeTDS's ODBC library, the last step of the driver cascade.
find_file(PELLADOR_TDSODBC_LIBRARY libtdsodbc.so
  PATHS /usr/lib/x86_64-linux-gnu/odbc /usr/lib/aarch64-linux-gnu/odbc /usr/lib/odbc /usr/lib64 /usr/local/lib
  NO_DEFAULT_PATH)
if(NOT PELLADOR_TDSODBC_LIBRARY)
  set(PELLADOR_TDSODBC_LIBRARY /usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so)
endif()
set_property(SOURCE src/MSS/odb_conn.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS ODB_FREETDS_LIBRARY="${PELLADOR_TDSODBC_LIBRARY}")
