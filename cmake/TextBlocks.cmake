# Blocks of lines that one form of a text leaves out: the other system's
# blocks of a man page (ManPages.cmake), the Linux blocks of NEWS.md
# (WindowsReadme.cmake).

# kestrel_drop_blocks(TEXT OPEN CLOSE WHERE OUT): TEXT without its blocks
# from a line OPEN to a line CLOSE, both lines included; WHERE names TEXT
# in the error for a block that is not closed.
function(kestrel_drop_blocks text open close where out)
  while(TRUE)
    string(FIND "${text}" "${open}\n" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" ${start} -1 rest)
    string(FIND "${rest}" "${close}\n" length)
    if(length EQUAL -1)
      message(FATAL_ERROR "${where}: a block opened by ${open} is not closed")
    endif()
    string(LENGTH "${close}\n" close_length)
    math(EXPR after "${start} + ${length} + ${close_length}")
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${text}" ${after} -1 rest)
    set(text "${before}${rest}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
