# The wizard framework: library vendrik_frame (Qt), sources of src/GUI2 and the
# desktop services.
add_library(vendrik_frame STATIC
  src/GUI2/g_call.cpp
  src/GUI2/g_desk.cpp
  src/GUI2/g_err_dlg.cpp
  src/GUI2/g_f_dlg.cpp
  src/GUI2/g_front.cpp
  src/GUI2/g_help.cpp
  src/GUI2/g_init.cpp
  src/GUI2/g_wiz_pg.cpp
  src/GUI2/g_wiz_sh.cpp
  src/GUI2/g_call.h
  src/GUI2/g_desk.h
  src/GUI2/g_err_dlg.h
  src/GUI2/g_f_dlg.h
  src/GUI2/g_front.h
  src/GUI2/g_help.h
  src/GUI2/g_init.h
  src/GUI2/g_text.h
  src/GUI2/g_wiz_pg.h
  src/GUI2/g_wiz_sh.h
  src/GUI2/res/vendrik_frame.qrc
)
set_target_properties(vendrik_frame PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(vendrik_frame PUBLIC src)
target_link_libraries(vendrik_frame PUBLIC pellador_core Qt6::Widgets)

# Puts the help file beside a program: <program>.html.
function(vendrik_help_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
      ${CMAKE_SOURCE_DIR}/src/GUI2/res/vendrik.html $<TARGET_FILE:${target}>.html
    VERBATIM)
endfunction()
