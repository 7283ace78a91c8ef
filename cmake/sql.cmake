# Tests, benchmark and fuzzer of the SQL commands (the commands themselves are part of
# morvel_commands).

# The former JSON-tree way of answering a query, kept only to check the answer writer
# against (the differential test and the fuzzer).
set(MORVEL_SQL_TREE_BUILDER ${CMAKE_SOURCE_DIR}/shell/tests/support/json_row_builder.cpp)

if(MORVEL_BUILD_TESTS)
  morvel_add_test(sql_params_test SOURCES shell/tests/sql_params_test.cpp LIBS morvel_commands)
  morvel_add_test(sql_rows_test SOURCES shell/tests/sql_rows_test.cpp LIBS morvel_commands)
  morvel_add_test(sql_answer_writer_test
    SOURCES shell/tests/sql_answer_writer_test.cpp ${MORVEL_SQL_TREE_BUILDER} LIBS morvel_commands)
  target_include_directories(sql_answer_writer_test PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests)
  morvel_add_test(sql_commands_test SOURCES shell/tests/sql_commands_test.cpp LIBS morvel_commands)
  # Other processes on the same file: a held write lock (about 5 s per case) and a crash.
  morvel_add_test(sql_process_test SOURCES shell/tests/sql_process_test.cpp LIBS morvel_commands)
endif()

if(MORVEL_BUILD_BENCHMARKS)
  add_executable(sql_bench shell/bench/sql_bench.cpp)
  morvel_warnings(sql_bench)
  target_link_libraries(sql_bench PRIVATE morvel_commands benchmark::benchmark)
  # One wide read of 100,000 rows beside the sqlite3 tool's -json output (scripts/bench-sql).
  add_executable(sql_read_bench shell/bench/sql_read_bench.cpp)
  morvel_warnings(sql_read_bench)
  target_link_libraries(sql_read_bench PRIVATE morvel_devhost_core)
endif()

# The fuzzers (shell/fuzz/sql_params_fuzz.cpp, shell/fuzz/sql_answer_fuzz.cpp) are registered
# in cmake/fuzzers.cmake.
