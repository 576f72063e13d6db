# Lets a test program start the TDS test server: pellador_use_tds_server(target)
find_program(PELLADOR_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PELLADOR_PYTHON3 NAMES python3 REQUIRED)
set(PELLADOR_TDS_SERVER_DIR "${CMAKE_SOURCE_DIR}/tests/MSS/tds_server")

function(pellador_use_tds_server target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/MSS/tds_fixture.cpp)
  target_compile_definitions(${target} PRIVATE
    TDS_PYTHON3="${PELLADOR_PYTHON3}"
    TDS_SERVER_SCRIPT="${PELLADOR_TDS_SERVER_DIR}/tds_server.py"
    TDS_SCENARIO_DIR="${PELLADOR_TDS_SERVER_DIR}/scenarios")
endfunction()
