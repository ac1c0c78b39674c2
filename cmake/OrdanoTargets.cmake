# Helpers so that each folder's CMakeLists.txt stays a few lines.

# ordano_library(NAME SOURCES ... DEPS ...): a static library rooted at the repo
# so that includes read "winsys/dos/dos_path.h".
function(ordano_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# ordano_test(NAME SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(ordano_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ordano_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30)
endfunction()

# ordano_fuzzer(NAME SOURCES ... DEPS ...): a libFuzzer target, built only with ORDANO_FUZZ.
function(ordano_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ORDANO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# ordano_benchmark(NAME SOURCES ... DEPS ...): a program run on demand by `make bench`,
# timed with tests/bench/support/bench_timing.h.
function(ordano_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ORDANO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ordano_test_support ordano_bench_support)
endfunction()

# ordano_add_folders(DIR ...): adds each folder; a folder without a
# CMakeLists.txt stops the configuration, naming it.
macro(ordano_add_folders)
  foreach(folder ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      message(FATAL_ERROR "ordano_add_folders: ${CMAKE_CURRENT_SOURCE_DIR}/${folder} has no CMakeLists.txt")
    endif()
    add_subdirectory(${folder})
  endforeach()
endmacro()

# ordano_module_stub(FILE CLOCK.EXE MODULE CLOCK KIND program|library [SET platform|system]
#                    [DESCRIPTION text]): writes the module's New Executable stub into
# ${CMAKE_BINARY_DIR}/stubs/SET at build time. A new machine gets the platform set
# in C:\WINDOWS and, with --with-system, the system set in C:\ORDANO; stubs of
# other sets (the default, "test") are for tests only.
function(ordano_module_stub)
  cmake_parse_arguments(ARG "" "FILE;MODULE;KIND;SET;DESCRIPTION" "" ${ARGN})
  if(NOT ARG_SET)
    set(ARG_SET test)
  endif()
  set(dir ${CMAKE_BINARY_DIR}/stubs/${ARG_SET})
  set(out ${dir}/${ARG_FILE})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ordano-stub --module ${ARG_MODULE} --kind ${ARG_KIND}
            --description "${ARG_DESCRIPTION}" --output ${out}
    DEPENDS ordano-stub VERBATIM)
  add_custom_target(stub_${ARG_SET}_${ARG_MODULE} ALL DEPENDS ${out})
  set_property(GLOBAL APPEND PROPERTY ORDANO_STUBS_${ARG_SET} stub_${ARG_SET}_${ARG_MODULE})
endfunction()
