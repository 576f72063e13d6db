# The wizard pages: library vendrik_pages (links vendrik_frame).
# vendrik_page_logic: what the welcome, connection and source and destination
# pages do, over small view interfaces, free of Qt; vendrik_pages adds their
# Qt views and the wait dialog.
add_library(vendrik_page_logic STATIC
  src/app/vdk_connect.cpp
  src/app/vdk_same_file.cpp
  src/app/vdk_srcdst.cpp
  src/app/vdk_welcome.cpp
  src/common/page_host.cpp
)
target_include_directories(vendrik_page_logic PUBLIC src)
target_link_libraries(vendrik_page_logic PUBLIC pellador_core)

add_library(vendrik_pages STATIC
  src/app/vdk_pages_a.cpp
  src/app/vdk_pages_a.h
  src/common/dlg_anim.cpp
  src/common/dlg_anim.h
)
set_target_properties(vendrik_pages PROPERTIES AUTOMOC ON)
target_link_libraries(vendrik_pages PUBLIC vendrik_page_logic vendrik_frame)
