# Most sources are small files that each pull in the same heavy headers (the
# standard library, Dear ImGui, fmt, GoogleTest), and under the sanitizers the
# inline code of those headers costs more to generate than the file's own. Two
# things cut that work:
# - unity batches: the sources of one folder compile together, a few at a
#   time. A batch never spans folders, so a file's private names (anonymous
#   namespace, `static`) need only differ from its folder neighbours', and an
#   edit rebuilds one batch. A file that cannot share a batch (one that leaves
#   macros behind, say) sets SKIP_UNITY_BUILD_INCLUSION before its target is
#   made. A batch size of 0 or 1 compiles every file on its own.
# - precompiled headers for the heavy headers, made once and shared by the
#   targets whose compile flags agree.
set(INKVALE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources of one folder compiled together")
option(INKVALE_PRECOMPILED_HEADERS "Precompile the heavy library headers" ON)

function(inkvale_unity_batches target)
  if(INKVALE_UNITY_BATCH_SIZE LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders)
  foreach(source IN LISTS sources)
    get_source_file_property(alone "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(source MATCHES "\\.cpp$" AND NOT alone)
      get_filename_component(folder "${source}" DIRECTORY)
      list(APPEND folders "${folder}")
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(APPEND members_${key} "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(LENGTH members_${key} count)
    if(count LESS 2)
      continue()
    endif()
    # Batches of even size: a folder of 9 becomes 5 + 4, not 8 + 1.
    math(EXPR batches "(${count} + ${INKVALE_UNITY_BATCH_SIZE} - 1) / ${INKVALE_UNITY_BATCH_SIZE}")
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${folder}")
    set(index 0)
    foreach(source IN LISTS members_${key})
      math(EXPR batch "${index} * ${batches} / ${count}")
      string(MAKE_C_IDENTIFIER "${name}_${batch}" group)
      set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${group}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The standard headers most sources include.
set(INKVALE_STD_HEADERS <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <expected> <filesystem>
  <functional> <memory> <optional> <span> <string> <string_view> <utility> <variant> <vector>)

# Precompiles `headers` for `target`, or takes the precompiled headers of
# `owner` when that is given (and itself a target with the same flags).
function(inkvale_precompile target)
  cmake_parse_arguments(ARG "" "FROM" "HEADERS" ${ARGN})
  if(NOT INKVALE_PRECOMPILED_HEADERS)
    return()
  endif()
  if(ARG_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
  endif()
endfunction()

# One static library per subsystem, made of every source below the given folders of src/.
function(inkvale_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A subsystem whose folders are still empty builds as an empty library.
    set(sources "${CMAKE_BINARY_DIR}/generated/empty_${name}.cpp")
    file(CONFIGURE OUTPUT "${sources}" CONTENT "// no sources yet\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  inkvale_unity_batches(${name})
endfunction()

# One test executable per library, from every test source below the given folders of tests/.
# COST ranks its tests for a parallel run that has no timings of its own yet:
# ctest starts the costliest first, so that long tests do not end the run alone.
function(inkvale_test_executable name)
  cmake_parse_arguments(ARG "" "COST" "DIRS;LIBS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  inkvale_unity_batches(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "INKVALE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data" COST ${ARG_COST})
endfunction()
