# Embeds read-only data files into a target. Each symbol becomes a function
#   std::span<const unsigned char> <namespace>::<symbol>()
# declared in the generated header <header_name>. The bytes are pulled in by the
# assembler's .incbin, so nothing large passes through the compiler.
function(inkvale_embed target header_name namespace)
  set(gen_dir "${CMAKE_BINARY_DIR}/generated")
  get_filename_component(stem "${header_name}" NAME_WE)
  set(header "${gen_dir}/${header_name}")
  set(source "${gen_dir}/${stem}.cpp")
  set(decls "")
  set(defs "")
  set(deps "")
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 symbol)
    list(GET parts 1 path)
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "Embedded data file missing: ${path} (run scripts/setup.sh)")
    endif()
    list(APPEND deps "${path}")
    set(label "inkvale_embed_${namespace}_${symbol}")
    string(REPLACE "::" "_" label "${label}")
    string(APPEND decls "std::span<const unsigned char> ${symbol}();\n")
    string(APPEND defs
"extern \"C\" const unsigned char ${label}_begin[];
extern \"C\" const unsigned char ${label}_end[];
__asm__(\".section .rodata\\n.balign 16\\n.global ${label}_begin\\n${label}_begin:\\n.incbin \\\"${path}\\\"\\n.global ${label}_end\\n${label}_end:\\n.byte 0\\n.previous\\n\");
std::span<const unsigned char> ${symbol}() {
    return {${label}_begin, static_cast<std::size_t>(${label}_end - ${label}_begin)};
}
")
  endforeach()
  file(CONFIGURE OUTPUT "${header}" CONTENT
"#pragma once
#include <span>
namespace ${namespace} {
${decls}}
")
  file(CONFIGURE OUTPUT "${source}" CONTENT
"#include \"${header_name}\"
#include <cstddef>
namespace ${namespace} {
${defs}}
")
  target_sources(${target} PRIVATE "${source}")
  set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${deps}")
  target_include_directories(${target} PUBLIC "${gen_dir}")
endfunction()
