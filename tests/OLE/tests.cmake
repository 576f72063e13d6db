# Test programs of this folder: pellador_test(name LIBRARIES ... SOURCES ...)
