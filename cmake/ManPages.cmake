# kestrel_man_page(NAME SYSTEM): docs/NAME.1.in configured into
# docs/NAME.1 of the build, for SYSTEM (posix or windows). A manual says
# what differs between the systems in blocks of its own, each between the
# roff comments
#   .\" {windows        and   .\" }windows
#   .\" {posix          and   .\" }posix
# and keeps only its own system's: the Windows manual's examples are cmd.exe
# commands, the Linux one's shell commands.
include(${CMAKE_CURRENT_LIST_DIR}/TextBlocks.cmake)
function(kestrel_man_page name system)
  set(in ${PROJECT_SOURCE_DIR}/docs/${name}.1.in)
  set(configured ${PROJECT_BINARY_DIR}/docs/${name}.1.configured)
  configure_file(${in} ${configured} @ONLY)
  file(READ ${configured} text)
  foreach(other posix windows)
    if(other STREQUAL system)
      string(REPLACE ".\\\" {${other}\n" "" text "${text}")
      string(REPLACE ".\\\" }${other}\n" "" text "${text}")
      continue()
    endif()
    kestrel_drop_blocks("${text}" ".\\\" {${other}" ".\\\" }${other}" "${in}" text)
  endforeach()
  # Written only when it changed, so that what is made of it is not remade.
  set(out ${PROJECT_BINARY_DIR}/docs/${name}.1)
  set(old "")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${out} "${text}")
  endif()
endfunction()
