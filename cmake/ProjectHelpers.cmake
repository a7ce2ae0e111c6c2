# One helper per kind of target, so every area's CMakeLists.txt stays a short list of files.

# -Woverloaded-virtual is in clang's -Wall but not GCC 12's; asking for it keeps the GCC builds
# failing on what would break the clang fuzz build.
function(project_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
  if(PROJECT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The fuzz build's sanitizers. Any finding, undefined behaviour included, ends the run, so
# libFuzzer keeps the input that caused it. The function-type check is left out: clang 14 cannot
# assemble it for the transitions' inline step functions ("difference across sections").
set(PROJECT_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all)

# project_library(name SOURCES ... [DEPS ...])
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  project_warnings(${name})
  if(PROJECT_FUZZ)
    # Libraries under a harness need coverage instrumentation, or the fuzzer runs blind.
    target_compile_options(${name} PRIVATE ${PROJECT_FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link)
    target_link_options(${name} INTERFACE ${PROJECT_FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# project_unit_test(name SOURCES ... [DEPS ...]): one GoogleTest executable, registered with CTest.
function(project_unit_test name)
  if(WIN32 OR PROJECT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  project_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# project_benchmark(name SOURCES ... [DEPS ...]): a Google Benchmark executable, run on demand.
function(project_benchmark name)
  if(WIN32 OR PROJECT_FUZZ OR NOT PROJECT_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  project_warnings(${name})
endfunction()

# project_fuzzer(name SOURCES ... [DEPS ...] [DEFINITIONS ...] CORPUS folder): a libFuzzer harness,
# built in the fuzz preset. In the native build the same harness is linked with a replay driver
# and registered with CTest over its kept corpus (`folder`, relative to the calling directory).
function(project_fuzzer name)
  if(WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  if(PROJECT_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${PROJECT_FUZZ_SANITIZERS} -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE ${PROJECT_FUZZ_SANITIZERS} -fsanitize=fuzzer)
  else()
    set(name ${name}_replay)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/testsupport/fuzz_corpus_replay.cpp)
    add_test(NAME ${name} COMMAND ${name} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS unit)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  project_warnings(${name})
endfunction()

# project_windows_program(name OUTPUT file SOURCES ... [DEPS ...]): a static GUI PE32 program.
function(project_windows_program name)
  cmake_parse_arguments(ARG "" "OUTPUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} WIN32 ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++ -mwindows)
  project_warnings(${name})
  if(ARG_OUTPUT)
    get_filename_component(stem ${ARG_OUTPUT} NAME_WE)
    get_filename_component(ext ${ARG_OUTPUT} LAST_EXT)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${stem} SUFFIX ${ext})
  endif()
endfunction()
