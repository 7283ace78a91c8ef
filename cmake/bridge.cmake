# What the web view does for the bridge script's helpers (new windows, downloads, the print
# dialog, the camera): the rules alone, and the policies in a real web view. The second test
# starts a private Xvfb when there is no display.
if(TARGET morvel_framework AND MORVEL_BUILD_TESTS)
  morvel_add_test(web_view_rules_test
    SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/web_view_rules_test.cpp
    LIBS morvel_framework PkgConfig::WEBKIT)

  morvel_add_test(web_view_policies_test
    SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/web_view_policies_test.cpp
            ${CMAKE_SOURCE_DIR}/shell/tests/support/test_display.cpp
    LIBS morvel_framework PkgConfig::WEBKIT)
  target_include_directories(web_view_policies_test PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests)
  target_compile_definitions(web_view_policies_test PRIVATE
    MORVEL_BRIDGE_JS="${CMAKE_SOURCE_DIR}/shell/src/bridge/bridge.js")
  set_tests_properties(web_view_policies_test PROPERTIES TIMEOUT 120)
endif()
