# kestrel_windows_resources(TARGET DESCRIPTION): the Windows program TARGET
# gets a version resource (the version --version shows, from
# project(VERSION), and the copyright line of LICENSE) and an application
# manifest that declares it aware of
# long paths, so that a path beyond 260 characters works where the system
# allows long paths. No active code page is declared: the program calls only
# the system's UTF-16 functions, and a console redirected without a console
# window is written in the user's own ANSI code page.
function(kestrel_windows_resources target description)
  set(KESTREL_RC_NAME ${target})
  set(KESTREL_RC_FILE ${target}.exe)
  set(KESTREL_RC_DESCRIPTION "${description}")
  # The copyright line of the licence, as the file's properties show it.
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KESTREL_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources/${target})
  set(KESTREL_RC_MANIFEST ${dir}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${KESTREL_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${dir}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
  set_source_files_properties(${dir}/${target}.rc PROPERTIES OBJECT_DEPENDS ${KESTREL_RC_MANIFEST})
endfunction()
