# The Windows package: one ZIP (cpack -G ZIP) holding kestrel.exe,
# kestrel-screens.exe and kestrel-survey.exe, the README and the three
# manuals as text, and the examples with their table and output.
set(KESTREL_MAN_PAGE ${PROJECT_BINARY_DIR}/docs/kestrel.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/kestrel.1.in ${KESTREL_MAN_PAGE} @ONLY)
set(KESTREL_SCREENS_MAN_PAGE ${PROJECT_BINARY_DIR}/docs/kestrel-screens.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/kestrel-screens.1.in ${KESTREL_SCREENS_MAN_PAGE} @ONLY)
set(KESTREL_SURVEY_MAN_PAGE ${PROJECT_BINARY_DIR}/docs/kestrel-survey.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/kestrel-survey.1.in ${KESTREL_SURVEY_MAN_PAGE} @ONLY)
set(text_dir ${PROJECT_BINARY_DIR}/package-text)
add_custom_command(OUTPUT ${text_dir}/KESTREL.TXT ${text_dir}/SCREENS.TXT ${text_dir}/SURVEY.TXT
                          ${text_dir}/README.TXT
  COMMAND ${CMAKE_COMMAND} -DIN=${KESTREL_MAN_PAGE} -DOUT=${text_dir}/KESTREL.TXT -DMAN=ON
          -P ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${KESTREL_SCREENS_MAN_PAGE} -DOUT=${text_dir}/SCREENS.TXT -DMAN=ON
          -P ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${KESTREL_SURVEY_MAN_PAGE} -DOUT=${text_dir}/SURVEY.TXT -DMAN=ON
          -P ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/README.md -DOUT=${text_dir}/README.TXT
          -P ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake
  DEPENDS ${KESTREL_MAN_PAGE} ${KESTREL_SCREENS_MAN_PAGE} ${KESTREL_SURVEY_MAN_PAGE}
          ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/cmake/TextForWindows.cmake)
add_custom_target(kestrel_package_text ALL
  DEPENDS ${text_dir}/KESTREL.TXT ${text_dir}/SCREENS.TXT ${text_dir}/SURVEY.TXT
          ${text_dir}/README.TXT)
install(FILES ${text_dir}/README.TXT ${text_dir}/KESTREL.TXT ${text_dir}/SCREENS.TXT
              ${text_dir}/SURVEY.TXT DESTINATION .)

file(GLOB KESTREL_EXAMPLE_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/examples/*.PRG
  ${PROJECT_SOURCE_DIR}/examples/*.PAS
  ${PROJECT_SOURCE_DIR}/examples/*.DBF
  ${PROJECT_SOURCE_DIR}/examples/README.md)
install(FILES ${KESTREL_EXAMPLE_FILES} DESTINATION examples)

set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "The Kestrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translate dBASE screen programs into Topaz Pascal")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
