# Test programs of the wizard: pellador_test(name LIBRARIES ... SOURCES ...)

# A stand-in user for the program tests: a Qt generic plugin that answers
# boxes and presses Finish, loaded through QT_QPA_GENERIC_PLUGINS.
add_library(vendrik_autoclick MODULE tests/app/wizard/vendrik_autoclick_plugin.cpp)
set_target_properties(vendrik_autoclick PROPERTIES AUTOMOC ON
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/autoclick_plugins/generic)
target_link_libraries(vendrik_autoclick PRIVATE Qt6::Widgets)

find_package(Qt6 REQUIRED COMPONENTS Test)
pellador_test(test_vendrik LIBRARIES vendrik_pages Qt6::Test SOURCES
  tests/app/wizard/vendrik_pages_logic_test.cpp
  tests/app/wizard/vendrik_flow_test.cpp
  tests/app/wizard/vendrik_pages_qt_test.cpp
  tests/app/wizard/vendrik_program_test.cpp
)
target_compile_definitions(test_vendrik PRIVATE
  VENDRIK_PATH="$<TARGET_FILE:vendrik>"
  KORVELT_PATH="$<TARGET_FILE:KORVELT>"
  VENDRIK_AUTOCLICK_DIR="${CMAKE_BINARY_DIR}/autoclick_plugins"
  PELLADOR_ODBC_DIR="${CMAKE_SOURCE_DIR}/tests/MSS/odbc"
  VENDRIK_SHOTS_DIR="${CMAKE_BINARY_DIR}/vendrik_shots")
add_dependencies(test_vendrik vendrik KORVELT vendrik_autoclick)
pellador_use_tds_server(test_vendrik)
