# The compiled-in settings, the window framework (the only code that knows GTK and WebKit),
# the start-up with its hooks, and the executable morvel-pos.
set(MORVEL_SRC ${CMAKE_SOURCE_DIR}/shell/src)

# Settings: free of GTK, so the tests and the dev host can use them.
morvel_embed_icon(MORVEL_WINDOW_ICON_SOURCE
  INPUT ${CMAKE_SOURCE_DIR}/icons/32x32.png
  HEADER app/window_icon.h NAME morvel::WINDOW_ICON_RGBA SIZE 32 32)
add_library(morvel_settings STATIC
  ${MORVEL_SRC}/app/generated_context.cpp
  ${MORVEL_SRC}/app/settings_thread.cpp
  ${MORVEL_WINDOW_ICON_SOURCE})
morvel_warnings(morvel_settings)
target_include_directories(morvel_settings PUBLIC ${MORVEL_SRC})
target_compile_definitions(morvel_settings PRIVATE MORVEL_VERSION="${PROJECT_VERSION}")
target_link_libraries(morvel_settings PUBLIC morvel_embedded_files Threads::Threads)

if(MORVEL_BUILD_TESTS)
  morvel_add_test(shell_settings_test
    SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/shell_settings_test.cpp
    LIBS morvel_settings PkgConfig::PNG)
  target_compile_definitions(shell_settings_test PRIVATE
    MORVEL_ICONS_DIR="${CMAKE_SOURCE_DIR}/icons")
  morvel_add_test(settings_thread_test
    SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/settings_thread_test.cpp
    LIBS morvel_settings)
  # The framework is filled by the application, never the other way round.
  add_test(NAME framework_layering_test
    COMMAND ${CMAKE_COMMAND} -DFRAMEWORK_DIR=${MORVEL_SRC}/framework
            -P ${CMAKE_SOURCE_DIR}/cmake/check_framework_includes.cmake)
endif()

if(MORVEL_BUILD_WINDOW)
  # The framework layer; every file of shell/src/framework/ but the serving rules, which are
  # morvel_embedded_files (assets.cmake).
  file(GLOB MORVEL_FRAMEWORK_SOURCES CONFIGURE_DEPENDS ${MORVEL_SRC}/framework/*.cpp)
  list(REMOVE_ITEM MORVEL_FRAMEWORK_SOURCES ${MORVEL_SRC}/framework/embedded_assets.cpp)
  morvel_embed_text(MORVEL_INVOKE_SOURCE
    INPUT ${MORVEL_SRC}/framework/internal_invoke.js
    HEADER framework/internal_invoke_script.h NAME morvel::framework::INTERNAL_INVOKE_SCRIPT)
  add_library(morvel_framework STATIC ${MORVEL_FRAMEWORK_SOURCES} ${MORVEL_INVOKE_SOURCE})
  morvel_warnings(morvel_framework)
  target_include_directories(morvel_framework PUBLIC ${MORVEL_SRC})
  target_link_libraries(morvel_framework
    PUBLIC morvel_embedded_files nlohmann_json::nlohmann_json
    PRIVATE PkgConfig::WEBKIT morvel_platform)

  # Start-up and the hooks, with the bridge script compiled in.
  morvel_embed_text(MORVEL_BRIDGE_SOURCE
    INPUT ${MORVEL_SRC}/bridge/bridge.js
    HEADER app/bridge_script.h NAME morvel::BRIDGE_SCRIPT)
  add_library(morvel_app STATIC
    ${MORVEL_SRC}/app/hooks.cpp
    ${MORVEL_SRC}/app/startup.cpp
    ${MORVEL_BRIDGE_SOURCE})
  morvel_warnings(morvel_app)
  target_link_libraries(morvel_app PUBLIC morvel_framework morvel_commands morvel_settings
    morvel_assets)

  add_executable(morvel-pos ${MORVEL_SRC}/main.cpp)
  morvel_warnings(morvel-pos)
  target_link_libraries(morvel-pos PRIVATE morvel_app)

  if(MORVEL_BUILD_TESTS)
    morvel_add_test(asset_scheme_test
      SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/asset_scheme_test.cpp
      LIBS morvel_framework PkgConfig::WEBKIT)
  endif()
endif()

# Installation: the executable, its desktop entry and the icons under the name the entry uses.
if(MORVEL_BUILD_WINDOW)
  include(GNUInstallDirs)
  install(TARGETS morvel-pos RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/shell/morvel-pos.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(icon IN ITEMS "32x32.png;32x32" "128x128.png;128x128" "128x128@2x.png;256x256"
                        "icon.png;512x512")
    list(GET icon 0 file)
    list(GET icon 1 size)
    install(FILES ${CMAKE_SOURCE_DIR}/icons/${file}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps RENAME morvel-pos.png)
  endforeach()
endif()

# The yardstick window of scripts/bench-startup.
if(MORVEL_BUILD_WINDOW AND MORVEL_BUILD_BENCHMARKS)
  add_executable(bare-webview ${CMAKE_SOURCE_DIR}/shell/bench/bare_webview.c)
  target_link_libraries(bare-webview PRIVATE PkgConfig::WEBKIT)
endif()
