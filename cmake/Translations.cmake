# pcp_add_translations(<target> TS_FILES <file.ts>...)
#
# Compiles the .ts files with lrelease and embeds the .qm files in <target> as Qt resources
# under ":/i18n/<ts base name>.qm", where platform::i18n::LanguageDispatcher loads them.
# Only finished translations go in (-nounfinished): an entry still marked unfinished, or left
# empty, shows the Portuguese source text. lupdate is never run by the build; developers keep
# the .ts files (docs/translations.md).
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Core LinguistTools)

function(pcp_add_translations target)
  cmake_parse_arguments(T "" "" "TS_FILES" ${ARGN})
  if(NOT T_TS_FILES OR T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pcp_add_translations(${target} TS_FILES <file.ts>...)")
  endif()
  # Imported targets are per directory: make lrelease known where the function is called.
  if(NOT TARGET Qt6::lrelease)
    find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  endif()

  # One output folder per target, so two targets of a directory never share a .qm file.
  set(qm_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_qm")
  set(ts_files "")
  foreach(ts IN LISTS T_TS_FILES)
    get_filename_component(ts "${ts}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    # Qt's macro would otherwise add a build step running lupdate to create the file.
    if(NOT EXISTS "${ts}")
      message(FATAL_ERROR "Translation file ${ts} does not exist (see docs/translations.md)")
    endif()
    set_source_files_properties("${ts}" PROPERTIES OUTPUT_LOCATION "${qm_dir}")
    list(APPEND ts_files "${ts}")
  endforeach()

  qt_add_lrelease(${target}
    TS_FILES ${ts_files}
    OPTIONS -nounfinished -silent
    QM_FILES_OUTPUT_VARIABLE qm_files)
  qt_add_resources(${target} "${target}_translations"
    PREFIX "/i18n"
    BASE "${qm_dir}"
    FILES ${qm_files})
endfunction()
