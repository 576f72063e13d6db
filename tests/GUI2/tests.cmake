# Test programs of the wizard: pellador_test(name LIBRARIES ... SOURCES ...)
find_package(Qt6 REQUIRED COMPONENTS Test)
pellador_test(test_GUI2 LIBRARIES vendrik_frame Qt6::Test SOURCES
  tests/GUI2/g_err_dlg_test.cpp
  tests/GUI2/g_f_dlg_test.cpp
  tests/GUI2/g_init_test.cpp
  tests/GUI2/g_wiz_sh_test.cpp
)
set_target_properties(test_GUI2 PROPERTIES AUTOMOC ON)
target_compile_definitions(test_GUI2 PRIVATE GUI_SHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
