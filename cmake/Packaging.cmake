# For a Windows build, the ZIP of PackagingWindows.cmake instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()

# Install rules beyond the binary, and the Debian package. The version comes
# from project(VERSION) alone: the man page shows it as the banner does
# (KESTREL_VERSION_TEXT, set by src/), the package carries it in full.
include(GNUInstallDirs)

include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
foreach(page kestrel kestrel-screens kestrel-survey)
  kestrel_man_page(${page} posix)
  install(FILES ${PROJECT_BINARY_DIR}/docs/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The examples, with the tables they need and the output made of them.
file(GLOB KESTREL_EXAMPLE_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/examples/*.PRG
  ${PROJECT_SOURCE_DIR}/examples/*.PAS
  ${PROJECT_SOURCE_DIR}/examples/*.DBF
  ${PROJECT_SOURCE_DIR}/examples/README.md)
install(FILES ${KESTREL_EXAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence, where Debian keeps a package's: /usr/share/doc/kestrel/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "The Kestrel developers")
set(CPACK_PACKAGE_CONTACT "The Kestrel developers <kestrel@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translate dBASE screen programs into Topaz Pascal")
set(CPACK_PACKAGE_DESCRIPTION
  "Kestrel reads a dBASE program in the fixed layout of code generated from\n"
  "screen templates and writes a Pascal source for the Topaz toolkit, taking\n"
  "the type, length and decimals of each GET field from the dBASE table.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries are found from the binary where dpkg-dev is there to
# do it; without it the package names the ones a g++ build links.
find_program(KESTREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KESTREL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
