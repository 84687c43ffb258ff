# pcp_layer(<target> SEES <folder>...)
#
# The library is built in layers, each folder using only those below it:
#   platform < session < framework, integration < screens (programming, program_editor,
#   program_dialogs) < host
# Sources include headers by their path from the source root ("session/u_telva.h"). Each target
# gets an include root of its own that holds links to the folders it may use and nothing else,
# so an include of a higher layer fails to compile instead of quietly turning the layering
# around. Tests, the host stand-in and the benchmarks see the whole tree.
include_guard(GLOBAL)

function(pcp_layer target)
  cmake_parse_arguments(L "" "" "SEES" ${ARGN})
  if(NOT L_SEES OR L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pcp_layer(<target> SEES <folder>...)")
  endif()
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  # Made anew at every configure, so a folder taken off the list is no longer seen.
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS L_SEES)
    if(NOT IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}")
      message(FATAL_ERROR "pcp_layer(${target}): no folder ${folder}")
    endif()
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE "${root}")
endfunction()
