# ordano_resources(TARGET SCRIPT file.rc [more.rc ...] SYMBOL name): compiles
# the module's resource script at build time with ordano-rc and adds the
# generated source (defining `const unsigned char name[]` and `name_size`) to
# the target. A script may be split over several files (menus and dialogs in
# one, icons in another): they are read in the order given, as one script.
function(ordano_resources target)
  cmake_parse_arguments(ARG "" "SYMBOL" "SCRIPT" ${ARGN})
  if(NOT ARG_SCRIPT OR NOT ARG_SYMBOL)
    message(FATAL_ERROR "ordano_resources(${target} SCRIPT file... SYMBOL name): both are required")
  endif()
  set(scripts "")
  foreach(file IN LISTS ARG_SCRIPT)
    get_filename_component(script "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND scripts "${script}")
  endforeach()
  string(REPLACE "::" "_" file_stem "${ARG_SYMBOL}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${file_stem}_resources.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ordano-rc ${scripts} --output "${output}" --symbol "${ARG_SYMBOL}"
    DEPENDS ${scripts} ordano-rc
    COMMENT "Compiling resources ${ARG_SCRIPT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
