# Tests and benchmark of the printing commands: CUPS raw jobs, the PNG raster, raw TCP
# printing and the printer listing. The CUPS suite starts a private cupsd of its own.
if(MORVEL_BUILD_TESTS)
  add_library(morvel_print_test_support STATIC
    ${CMAKE_SOURCE_DIR}/shell/tests/support/cups_server.cpp
    ${CMAKE_SOURCE_DIR}/shell/tests/support/escpos_decoder.cpp
    ${CMAKE_SOURCE_DIR}/shell/tests/support/png_fixture.cpp
    ${CMAKE_SOURCE_DIR}/shell/tests/support/tcp_recorder.cpp)
  morvel_warnings(morvel_print_test_support)
  target_include_directories(morvel_print_test_support PUBLIC ${CMAKE_SOURCE_DIR}/shell/tests ${CUPS_INCLUDE_DIR})
  target_link_libraries(morvel_print_test_support PUBLIC morvel_commands ${CUPS_LIBRARY} PkgConfig::PNG Threads::Threads)

  foreach(unit print_data print_payload escpos_raster print_spooler print_native print_listing print_network
      print_cups)
    set(test_name ${unit}_test)
    morvel_add_test(${test_name} SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/${test_name}.cpp
      LIBS morvel_print_test_support morvel_commands)
  endforeach()
  # Each starts its own server and listeners; the time-out cases wait seconds by design.
  set_tests_properties(print_cups_test print_network_test PROPERTIES TIMEOUT 180)
endif()

if(MORVEL_BUILD_BENCHMARKS AND MORVEL_BUILD_TESTS)
  add_executable(print_bench ${CMAKE_SOURCE_DIR}/shell/bench/print_bench.cpp)
  morvel_warnings(print_bench)
  target_link_libraries(print_bench PRIVATE morvel_print_test_support morvel_commands benchmark::benchmark)
endif()
