# libFuzzer targets (clang only; scripts/fuzz makes a separate clang build with
# -DMORVEL_BUILD_FUZZERS=ON and runs them). Adding one is a single call:
#   morvel_add_fuzzer(NAME SOURCES file.cpp... LIBS library...)
# The libraries named are instrumented for coverage and address checks as well.
if(MORVEL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MORVEL_BUILD_FUZZERS needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(MORVEL_FUZZ_LIST "${CMAKE_BINARY_DIR}/fuzzers.txt")
  file(WRITE "${MORVEL_FUZZ_LIST}" "")
  add_custom_target(morvel_fuzzers)

  function(morvel_fuzz_instrument target)
    get_property(done TARGET ${target} PROPERTY MORVEL_FUZZ_INSTRUMENTED)
    if(NOT done)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
      target_link_options(${target} INTERFACE -fsanitize=address)
      set_property(TARGET ${target} PROPERTY MORVEL_FUZZ_INSTRUMENTED TRUE)
    endif()
  endfunction()

  function(morvel_add_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    morvel_warnings(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    foreach(lib ${F_LIBS})
      if(TARGET ${lib} AND lib MATCHES "^morvel_")
        morvel_fuzz_instrument(${lib})
      endif()
    endforeach()
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    add_dependencies(morvel_fuzzers ${name})
    file(APPEND "${MORVEL_FUZZ_LIST}" "${name}\n")
  endfunction()

  morvel_add_fuzzer(dispatcher_args_fuzz SOURCES shell/fuzz/dispatcher_args_fuzz.cpp
    LIBS morvel_commands morvel_platform)
  morvel_add_fuzzer(devhost_request_fuzz SOURCES shell/fuzz/devhost_request_fuzz.cpp
    LIBS morvel_devhost_core morvel_commands morvel_platform morvel_assets
         morvel_embedded_files)
  morvel_add_fuzzer(sql_params_fuzz SOURCES shell/fuzz/sql_params_fuzz.cpp
    LIBS morvel_commands morvel_platform)
  morvel_add_fuzzer(sql_answer_fuzz SOURCES shell/fuzz/sql_answer_fuzz.cpp ${MORVEL_SQL_TREE_BUILDER}
    LIBS morvel_commands morvel_platform)
  target_include_directories(sql_answer_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests)

  # Fuzz targets an area defined itself (any target named *_fuzz) run with the others.
  get_property(MORVEL_ALL_TARGETS DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  file(STRINGS "${MORVEL_FUZZ_LIST}" MORVEL_LISTED_FUZZERS)
  foreach(target ${MORVEL_ALL_TARGETS})
    if(target MATCHES "_fuzz$" AND NOT target IN_LIST MORVEL_LISTED_FUZZERS)
      add_dependencies(morvel_fuzzers ${target})
      file(APPEND "${MORVEL_FUZZ_LIST}" "${target}\n")
    endif()
  endforeach()
endif()
