# cmake -DIN=FILE -DOUT=FILE [-DMAN=ON] -P TextForWindows.cmake
# A text file as a Windows user opens it: lines ended by CR LF. With MAN, IN
# is a man page, rendered to plain text first (mandoc, else man-db's man),
# without the overstrikes that make bold on a terminal.
if(MAN)
  find_program(mandoc mandoc)
  find_program(man man)
  if(mandoc)
    execute_process(COMMAND ${mandoc} -T ascii -O width=78 ${IN} OUTPUT_VARIABLE text
                    RESULT_VARIABLE rc)
  elseif(man)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=78 ${man} -E ascii -l ${IN}
                    OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  else()
    message(FATAL_ERROR "the manual as text needs mandoc or man-db's man (apt-get install mandoc)")
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not render ${IN}")
  endif()
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" text "${text}")
else()
  file(READ ${IN} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
