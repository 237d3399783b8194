# The Windows package: one ZIP (cpack -G ZIP) holding the programs and the
# documents written for a Windows user, every text file with CR LF line
# ends: README.TXT (docs/windows/README.TXT.in: running the programs from
# cmd.exe and PowerShell, the exit codes), each program's manual as text with
# cmd.exe examples (the windows blocks of its man page, cmake/ManPages.cmake),
# NEWS.TXT (the Windows cut of NEWS.md), LICENSE.TXT and NOTICES.TXT, and the
# examples with their table, output and a README.TXT.
include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsReadme.cmake)
set(text_dir ${PROJECT_BINARY_DIR}/package-text)

# Each program's manual: the man page docs/NAME.1.in and the name of its
# text.
set(KESTREL_WINDOWS_MANUAL_PAGES "kestrel|KESTREL.TXT" "kestrel-screens|SCREENS.TXT" "kestrel-survey|SURVEY.TXT")

# What README.TXT lists: the files of the ZIP, and the manuals.
set(programs "kestrel.exe|the translator: a .PRG in, a .PAS out"
             "kestrel-screens.exe|the screens of a program, and of its Pascal beside them"
             "kestrel-survey.exe|the migration worklist of a whole folder of programs")
set(manuals "KESTREL.TXT|the manual of kestrel.exe, with every exit code and the console in detail"
            "SCREENS.TXT|the manual of kestrel-screens.exe"
            "SURVEY.TXT|the manual of kestrel-survey.exe")
list(APPEND programs ${manuals} "NEWS.TXT|what changed, version by version" "README.TXT|this file"
                     "LICENSE.TXT|the licence of Kestrel (MIT)"
                     "NOTICES.TXT|the notices of the runtime parts that the programs hold"
                     "examples|a folder: two programs, their table and what kestrel makes of them")
kestrel_windows_readme(${text_dir}/README.lf "${programs}" "${manuals}")

set(texts "")
set(commands "")
set(depends ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake)
foreach(pair IN LISTS KESTREL_WINDOWS_MANUAL_PAGES)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 page)
  list(GET pair 1 text)
  kestrel_man_page(${page} windows)
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_BINARY_DIR}/docs/${page}.1
       -DOUT=${text_dir}/${text} -DMAN=ON -P ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake)
  list(APPEND texts ${text_dir}/${text})
  list(APPEND depends ${PROJECT_BINARY_DIR}/docs/${page}.1)
endforeach()
# Each text: its source, its name in the ZIP, and how it is made text.
foreach(entry "${text_dir}/README.lf|README.TXT|" "${PROJECT_SOURCE_DIR}/NEWS.md|NEWS.TXT|-DMARKDOWN=ON"
              "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.TXT|"
              "${PROJECT_SOURCE_DIR}/docs/windows/NOTICES.TXT|NOTICES.TXT|"
              "${PROJECT_SOURCE_DIR}/docs/windows/EXAMPLES.TXT|examples/README.TXT|")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 in)
  list(GET entry 1 text)
  list(GET entry 2 how)
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${text_dir}/${text} ${how}
       -P ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake)
  list(APPEND texts ${text_dir}/${text})
  list(APPEND depends ${in})
endforeach()
list(APPEND depends ${PROJECT_SOURCE_DIR}/cmake/WindowsReadme.cmake)
add_custom_command(OUTPUT ${texts} ${commands} DEPENDS ${depends})
add_custom_target(kestrel_package_text ALL DEPENDS ${texts})
list(FILTER texts EXCLUDE REGEX "/examples/")
install(FILES ${texts} DESTINATION .)
install(FILES ${text_dir}/examples/README.TXT DESTINATION examples)

file(GLOB KESTREL_EXAMPLE_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/examples/*.PRG
  ${PROJECT_SOURCE_DIR}/examples/*.PAS
  ${PROJECT_SOURCE_DIR}/examples/*.DBF)
install(FILES ${KESTREL_EXAMPLE_FILES} DESTINATION examples)

set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "The Kestrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translate dBASE screen programs into Topaz Pascal")
set(CPACK_SYSTEM_NAME win64)
# The files stand at the top of the ZIP: unpacked to C:\Kestrel, the
# programs are C:\Kestrel\kestrel.exe and so on, as README.TXT has them.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
