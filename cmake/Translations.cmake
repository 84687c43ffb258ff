# pcp_add_translations(<target> TS_FILES <file.ts>...)
#
# Compiles the .ts files with lrelease and embeds the .qm files in <target> as Qt resources
# under ":/i18n/<ts base name>.qm", where platform::i18n::LanguageDispatcher loads them.
# Only finished translations go in (-nounfinished): an entry still marked unfinished, or left
# empty, shows the Portuguese source text. The .ts files are kept by pcp_add_translation_update
# below (docs/translations.md).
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

# The options of every lupdate run over the library's sources. No line numbers: the .ts files
# then change only when a text does, and merge cleanly while several people change the code.
set(PCP_LUPDATE_OPTIONS -locations none -source-language pt_BR)

# pcp_add_translation_update(TS_FILES <file.ts>... TARGETS <target>...)
#
# Keeps the .ts files in step with the tr() texts of the targets. Builds the target
# "update_translations" (Qt's qt_add_lupdate): lupdate over the targets' sources and the headers
# beside them, so new texts come in unfinished and texts gone from the code leave the files.
# Writes the list of scanned files to ${CMAKE_BINARY_DIR}/i18n/lupdate_sources.lst, which the
# test "translations_complete" scans again. Call it once every target has all its sources
# (the root CMakeLists.txt defers the call to its end).
function(pcp_add_translation_update)
  cmake_parse_arguments(T "" "" "TS_FILES;TARGETS" ${ARGN})
  if(NOT T_TS_FILES OR NOT T_TARGETS OR T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pcp_add_translation_update(TS_FILES <file.ts>... TARGETS <target>...)")
  endif()
  set(sources "")
  set(folders "")
  foreach(target IN LISTS T_TARGETS)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(files ${target} SOURCES)
    foreach(file IN LISTS files)
      get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${dir}")
      string(FIND "${file}" "${CMAKE_BINARY_DIR}/" generated)
      if(generated EQUAL 0 OR NOT file MATCHES "\\.(cpp|h)$")
        continue() # moc, resources and other generated files carry no texts of ours
      endif()
      list(APPEND sources "${file}")
      get_filename_component(folder "${file}" DIRECTORY)
      list(APPEND folders "${folder}")
    endforeach()
  endforeach()
  # lupdate reads texts only from the files it is given, not from the headers they include.
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    file(GLOB headers CONFIGURE_DEPENDS "${folder}/*.h")
    list(APPEND sources ${headers})
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)

  qt_add_lupdate(pcp_core
    TS_FILES ${T_TS_FILES}
    SOURCES ${sources}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
    OPTIONS ${PCP_LUPDATE_OPTIONS} -no-obsolete)

  list(JOIN sources "\n" lines)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/i18n/lupdate_sources.lst" CONTENT "${lines}\n" @ONLY)
endfunction()
