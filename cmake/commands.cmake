# The dispatcher and the sixteen commands. Free of GTK and WebKit: the window and the dev
# host both link this library.
file(GLOB MORVEL_COMMAND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/src/commands/*.cpp)
add_library(morvel_commands STATIC ${MORVEL_COMMAND_SOURCES})
morvel_warnings(morvel_commands)
target_include_directories(morvel_commands PUBLIC ${CMAKE_SOURCE_DIR}/shell/src)
target_link_libraries(morvel_commands PUBLIC morvel_platform nlohmann_json::nlohmann_json
  PkgConfig::SQLITE3 PkgConfig::PNG Threads::Threads)
