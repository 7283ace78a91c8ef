# The web build compiled into the shell. The embedder tool turns every file of
# MORVEL_WEB_DIST into one Brotli-compressed table entry; `morvel_assets` is that table, served
# by the framework's rules (`morvel_embedded_files`, free of GTK), linked by the window and by
# the dev host.

if(NOT EXISTS "${MORVEL_WEB_DIST}/index.html")
  message(FATAL_ERROR
    "The web build is missing: ${MORVEL_WEB_DIST}/index.html does not exist.\n"
    "Run `npm run build` in ${CMAKE_SOURCE_DIR} first (scripts/build does it for you), "
    "then configure again.")
endif()

set(MORVEL_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

# Build-time tools (run on the build machine).
add_executable(morvel-web-embedder ${CMAKE_SOURCE_DIR}/shell/tools/web_embedder.cpp)
morvel_warnings(morvel-web-embedder)
target_link_libraries(morvel-web-embedder PRIVATE PkgConfig::BROTLI Threads::Threads)

add_executable(morvel-text-embedder ${CMAKE_SOURCE_DIR}/shell/tools/text_embedder.cpp)
morvel_warnings(morvel-text-embedder)

add_executable(morvel-icon-embedder ${CMAKE_SOURCE_DIR}/shell/tools/icon_embedder.cpp)
morvel_warnings(morvel-icon-embedder)
target_link_libraries(morvel-icon-embedder PRIVATE PkgConfig::PNG)

# Every file of the web build is a dependency. CONFIGURE_DEPENDS re-checks the list on each
# build, so a new web build with new hashed names re-configures by itself and the table
# follows with no hand edit.
file(GLOB_RECURSE MORVEL_WEB_FILES CONFIGURE_DEPENDS "${MORVEL_WEB_DIST}/*")
# The list itself is a dependency too (rewritten only when it changes), so a file that is
# removed from the build also leaves the table.
string(REPLACE ";" "\n" MORVEL_WEB_FILE_LIST "${MORVEL_WEB_FILES}")
file(CONFIGURE OUTPUT "${MORVEL_GENERATED_DIR}/web_files.txt" CONTENT "${MORVEL_WEB_FILE_LIST}\n")
set(MORVEL_ASSET_TABLE "${MORVEL_GENERATED_DIR}/embedded_asset_table.cpp")
add_custom_command(
  OUTPUT "${MORVEL_ASSET_TABLE}"
  COMMAND morvel-web-embedder "${MORVEL_WEB_DIST}" "${MORVEL_ASSET_TABLE}"
  DEPENDS morvel-web-embedder ${MORVEL_WEB_FILES} "${MORVEL_GENERATED_DIR}/web_files.txt"
  COMMENT "Embedding the web build ${MORVEL_WEB_DIST}"
  VERBATIM)

# Generated sources are long string literals; the length limit of -Wpedantic is a note on
# portability to other compilers, not a fault here.
function(morvel_generated_source path)
  set_source_files_properties("${path}" PROPERTIES GENERATED TRUE
    COMPILE_OPTIONS "-Wno-overlength-strings")
endfunction()
morvel_generated_source("${MORVEL_ASSET_TABLE}")

# morvel_embed_text(OUTPUT_VAR INPUT file HEADER include NAME qualified::name)
function(morvel_embed_text out_var)
  cmake_parse_arguments(E "" "INPUT;HEADER;NAME" "" ${ARGN})
  get_filename_component(base "${E_INPUT}" NAME_WE)
  set(output "${MORVEL_GENERATED_DIR}/${base}_text.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND morvel-text-embedder "${E_INPUT}" "${output}" "${E_HEADER}" "${E_NAME}"
    DEPENDS morvel-text-embedder "${E_INPUT}"
    COMMENT "Embedding ${E_INPUT}"
    VERBATIM)
  morvel_generated_source("${output}")
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# morvel_embed_icon(OUTPUT_VAR INPUT file.png HEADER include NAME qualified::name SIZE w h)
function(morvel_embed_icon out_var)
  cmake_parse_arguments(E "" "INPUT;HEADER;NAME" "SIZE" ${ARGN})
  get_filename_component(base "${E_INPUT}" NAME_WE)
  set(output "${MORVEL_GENERATED_DIR}/${base}_pixels.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND morvel-icon-embedder "${E_INPUT}" "${output}" "${E_HEADER}" "${E_NAME}" ${E_SIZE}
    DEPENDS morvel-icon-embedder "${E_INPUT}"
    COMMENT "Embedding ${E_INPUT}"
    VERBATIM)
  morvel_generated_source("${output}")
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# The serving rules: part of the framework, but free of GTK, so the dev host builds without it.
add_library(morvel_embedded_files STATIC ${CMAKE_SOURCE_DIR}/shell/src/framework/embedded_assets.cpp)
morvel_warnings(morvel_embedded_files)
target_include_directories(morvel_embedded_files PUBLIC ${CMAKE_SOURCE_DIR}/shell/src)
target_link_libraries(morvel_embedded_files PRIVATE PkgConfig::BROTLI)

add_library(morvel_assets STATIC "${MORVEL_ASSET_TABLE}")
morvel_warnings(morvel_assets)
target_include_directories(morvel_assets PUBLIC ${CMAKE_SOURCE_DIR}/shell/src)
target_link_libraries(morvel_assets PUBLIC morvel_embedded_files)

if(MORVEL_BUILD_TESTS)
  morvel_add_test(embedded_assets_test
    SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/embedded_assets_test.cpp
    LIBS morvel_assets PkgConfig::BROTLI)
  target_compile_definitions(embedded_assets_test PRIVATE
    MORVEL_WEB_DIST_DIR="${MORVEL_WEB_DIST}")
endif()
