# The dev host: the program over loopback HTTP (embedded files + the same dispatcher), for
# an ordinary browser and the whole-program tests. No GTK.

# The bridge script as BRIDGE_SCRIPT (app/bridge_script.h). The window's fragment may provide
# it as the target morvel_bridge_script; otherwise it is compiled here under its own name.
if(NOT TARGET morvel_bridge_script)
  set(MORVEL_DEVHOST_BRIDGE_SOURCE "${MORVEL_GENERATED_DIR}/devhost_bridge_script.cpp")
  add_custom_command(
    OUTPUT "${MORVEL_DEVHOST_BRIDGE_SOURCE}"
    COMMAND morvel-text-embedder "${CMAKE_SOURCE_DIR}/shell/src/bridge/bridge.js"
            "${MORVEL_DEVHOST_BRIDGE_SOURCE}" "app/bridge_script.h" "morvel::BRIDGE_SCRIPT"
    DEPENDS morvel-text-embedder "${CMAKE_SOURCE_DIR}/shell/src/bridge/bridge.js"
    COMMENT "Embedding the bridge script for the dev host"
    VERBATIM)
  morvel_generated_source("${MORVEL_DEVHOST_BRIDGE_SOURCE}")
  add_library(morvel_devhost_bridge STATIC "${MORVEL_DEVHOST_BRIDGE_SOURCE}")
  target_include_directories(morvel_devhost_bridge PUBLIC ${CMAKE_SOURCE_DIR}/shell/src)
  set(MORVEL_DEVHOST_BRIDGE_TARGET morvel_devhost_bridge)
else()
  set(MORVEL_DEVHOST_BRIDGE_TARGET morvel_bridge_script)
endif()

# Everything but main(): the HTTP server, the routes and the main lane (tested directly).
add_library(morvel_devhost_core STATIC
  ${CMAKE_SOURCE_DIR}/shell/devhost/http_message.cpp
  ${CMAKE_SOURCE_DIR}/shell/devhost/http_server.cpp
  ${CMAKE_SOURCE_DIR}/shell/devhost/main_lane.cpp
  ${CMAKE_SOURCE_DIR}/shell/devhost/invoke_script.cpp
  ${CMAKE_SOURCE_DIR}/shell/devhost/devhost_options.cpp
  ${CMAKE_SOURCE_DIR}/shell/devhost/devhost_service.cpp)
morvel_warnings(morvel_devhost_core)
target_include_directories(morvel_devhost_core PUBLIC ${CMAKE_SOURCE_DIR}/shell/devhost)
target_link_libraries(morvel_devhost_core PUBLIC morvel_assets morvel_commands
  nlohmann_json::nlohmann_json Threads::Threads)

add_executable(morvel-pos-devhost ${CMAKE_SOURCE_DIR}/shell/devhost/main.cpp)
morvel_warnings(morvel-pos-devhost)
target_link_libraries(morvel-pos-devhost PRIVATE morvel_devhost_core ${MORVEL_DEVHOST_BRIDGE_TARGET})

if(MORVEL_BUILD_TESTS)
  morvel_add_test(devhost_test SOURCES shell/tests/devhost_test.cpp
    LIBS morvel_devhost_core PkgConfig::BROTLI)
  target_compile_definitions(devhost_test PRIVATE
    MORVEL_DEVHOST_EXE="$<TARGET_FILE:morvel-pos-devhost>")
  add_dependencies(devhost_test morvel-pos-devhost)
  morvel_add_test(devhost_http_test SOURCES shell/tests/devhost_http_test.cpp LIBS morvel_devhost_core)
  morvel_add_test(devhost_send_test SOURCES shell/tests/devhost_send_test.cpp LIBS morvel_devhost_core)
  target_compile_definitions(devhost_send_test PRIVATE
    MORVEL_DEVHOST_EXE="$<TARGET_FILE:morvel-pos-devhost>")
  add_dependencies(devhost_send_test morvel-pos-devhost)
endif()

if(MORVEL_BUILD_BENCHMARKS)
  # The dispatcher's cost per call and the dev host's round trip.
  add_executable(dispatcher_bench ${CMAKE_SOURCE_DIR}/shell/bench/dispatcher_bench.cpp)
  morvel_warnings(dispatcher_bench)
  target_link_libraries(dispatcher_bench PRIVATE morvel_devhost_core benchmark::benchmark)
endif()
