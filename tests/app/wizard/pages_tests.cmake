# Test programs of the wizard: pellador_test(name LIBRARIES ... SOURCES ...)
# test_pages: the logic of the welcome, connection and source and destination
# pages without widgets, and the pages as widgets offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)
pellador_test(test_pages LIBRARIES vendrik_pages Qt6::Test SOURCES
  tests/app/wizard/connect_logic_test.cpp
  tests/app/wizard/pages_qt_test.cpp
  tests/app/wizard/srcdst_logic_test.cpp
  tests/app/wizard/welcome_logic_test.cpp
)
set_target_properties(test_pages PROPERTIES AUTOMOC ON)
target_compile_definitions(test_pages PRIVATE
  GUI_SHOT_DIR="${CMAKE_BINARY_DIR}/screenshots"
  PELLADOR_ODBC_DIR="${CMAKE_SOURCE_DIR}/tests/MSS/odbc")
pellador_use_tds_server(test_pages)
