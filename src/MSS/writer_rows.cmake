# Sources of pellador_direct: target_sources(pellador_direct PRIVATE ...)
# The writer's tables and rows, and the create side of the database.
target_sources(pellador_direct PRIVATE
  src/MSS/mss_db.cpp
  src/MSS/mss_index.cpp
  src/MSS/mss_rows.cpp
  src/MSS/mss_seqv.cpp
  src/MSS/mss_table.cpp
)
