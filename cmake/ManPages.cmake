# kestrel_man_page(NAME SYSTEM): docs/NAME.1.in configured into
# docs/NAME.1 of the build, for SYSTEM (posix or windows). A manual says
# what differs between the systems in blocks of its own, each between the
# roff comments
#   .\" {windows        and   .\" }windows
#   .\" {posix          and   .\" }posix
# and keeps only its own system's: the Windows manual's examples are cmd.exe
# commands, the Linux one's shell commands.
function(kestrel_man_page name system)
  set(in ${PROJECT_SOURCE_DIR}/docs/${name}.1.in)
  set(configured ${PROJECT_BINARY_DIR}/docs/${name}.1.configured)
  configure_file(${in} ${configured} @ONLY)
  file(READ ${configured} text)
  foreach(other posix windows)
    set(open ".\\\" {${other}\n")
    set(close ".\\\" }${other}\n")
    if(other STREQUAL system)
      string(REPLACE "${open}" "" text "${text}")
      string(REPLACE "${close}" "" text "${text}")
      continue()
    endif()
    while(TRUE)
      string(FIND "${text}" "${open}" start)
      if(start EQUAL -1)
        break()
      endif()
      string(SUBSTRING "${text}" ${start} -1 rest)
      string(FIND "${rest}" "${close}" length)
      if(length EQUAL -1)
        message(FATAL_ERROR "${in}: a {${other} block is not closed")
      endif()
      string(LENGTH "${close}" close_length)
      math(EXPR after "${start} + ${length} + ${close_length}")
      string(SUBSTRING "${text}" 0 ${start} before)
      string(SUBSTRING "${text}" ${after} -1 rest)
      set(text "${before}${rest}")
    endwhile()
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
