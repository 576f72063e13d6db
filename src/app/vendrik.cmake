# The wizard program vendrik and its entry point.
# vendrik_app: the entries, progress and finish pages, for the program and
# its tests.
add_library(vendrik_app STATIC
  src/app/vdk_entries_pg.cpp
  src/app/vdk_pages_b.cpp
  src/app/vdk_progress.cpp
  src/GUI2/g_finish.cpp
)
target_include_directories(vendrik_app PUBLIC src)
target_link_libraries(vendrik_app PUBLIC vendrik_pages vendrik_frame Qt6::Widgets pellador_core)

# The program: its entry point over the pages.
add_executable(vendrik src/app/vdk_shel.cpp)
target_link_libraries(vendrik PRIVATE vendrik_app)
if(COMMAND vendrik_help_beside)
  vendrik_help_beside(vendrik)
endif()
