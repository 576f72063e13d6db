# Sources of pellador_direct: target_sources(pellador_direct PRIVATE ...)
# The writer's connection, type names and value texts, name validation,
# table creation, column details and keys.
target_sources(pellador_direct PRIVATE
  src/MSS/mss_cdet.cpp
  src/MSS/mss_keys.cpp
  src/MSS/mss_tdef.cpp
  src/MSS/mss_types.cpp
  src/MSS/mss_vali.cpp
  src/MSS/mss_wconn.cpp
)
