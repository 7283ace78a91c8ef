# Tests, benchmark and fuzzer of the SQL commands (the commands themselves are part of
# morvel_commands).
if(MORVEL_BUILD_TESTS)
  morvel_add_test(sql_params_test SOURCES shell/tests/sql_params_test.cpp LIBS morvel_commands)
  morvel_add_test(sql_rows_test SOURCES shell/tests/sql_rows_test.cpp LIBS morvel_commands)
  morvel_add_test(sql_commands_test SOURCES shell/tests/sql_commands_test.cpp LIBS morvel_commands)
  # Other processes on the same file: a held write lock (about 5 s per case) and a crash.
  morvel_add_test(sql_process_test SOURCES shell/tests/sql_process_test.cpp LIBS morvel_commands)
endif()

if(MORVEL_BUILD_BENCHMARKS)
  add_executable(sql_bench shell/bench/sql_bench.cpp)
  morvel_warnings(sql_bench)
  target_link_libraries(sql_bench PRIVATE morvel_commands benchmark::benchmark)
endif()

# The fuzzer (shell/fuzz/sql_params_fuzz.cpp) is registered in cmake/fuzzers.cmake.
