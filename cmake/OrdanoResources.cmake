# ordano_resources(TARGET SCRIPT file.rc SYMBOL name): compiles the module's
# resource script at build time with ordano-rc and adds the generated source
# (defining `const unsigned char name[]` and `name_size`) to the target.
function(ordano_resources target)
  cmake_parse_arguments(ARG "" "SCRIPT;SYMBOL" "" ${ARGN})
  if(NOT ARG_SCRIPT OR NOT ARG_SYMBOL)
    message(FATAL_ERROR "ordano_resources(${target} SCRIPT file SYMBOL name): both are required")
  endif()
  get_filename_component(script "${ARG_SCRIPT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "::" "_" file_stem "${ARG_SYMBOL}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${file_stem}_resources.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ordano-rc "${script}" --output "${output}" --symbol "${ARG_SYMBOL}"
    DEPENDS "${script}" ordano-rc
    COMMENT "Compiling resources ${ARG_SCRIPT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
