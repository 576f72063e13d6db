# Sources of pellador_direct in this folder: the engine and its catalogue.
target_sources(pellador_direct PRIVATE
  src/MSS/mss_cata.cpp
  src/MSS/mss_connect.cpp
  src/MSS/mss_names.cpp
  src/MSS/mss_odbc.cpp
)
