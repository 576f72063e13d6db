# Sources of pellador_direct in this folder:
# target_sources(pellador_direct PRIVATE ...)
