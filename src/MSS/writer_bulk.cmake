# Sources of pellador_direct: target_sources(pellador_direct PRIVATE ...)
# Bulk load: sinks (recording and FreeTDS bulk copy) and bulk append.
target_sources(pellador_direct PRIVATE
  src/MSS/mss_bulk.cpp
  src/MSS/mss_bapp.cpp
)
