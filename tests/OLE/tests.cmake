# Test programs of this folder: pellador_test(name LIBRARIES ... SOURCES ...)
pellador_test(test_OLE LIBRARIES pellador_ole SOURCES
  tests/OLE/ole_auto_test.cpp
  tests/OLE/ole_conv_test.cpp
  tests/OLE/ole_date_test.cpp
  tests/OLE/ole_guid_test.cpp
  tests/OLE/ole_var_test.cpp
)
