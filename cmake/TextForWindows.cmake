# cmake -DIN=FILE -DOUT=FILE [-DMAN=ON | -DMARKDOWN=ON] -P TextForWindows.cmake
# A text file as a Windows user opens it: lines ended by CR LF. With
# MARKDOWN, IN is Markdown made plain text, its Windows cut
# (kestrel_markdown_for_windows in WindowsReadme.cmake). With MAN, IN
# is a man page, rendered to plain text first (mandoc, else man-db's man),
# without the overstrikes that make bold on a terminal and without the
# "(1)" of its header and footer.
cmake_minimum_required(VERSION 3.20)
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
  # The header and the footer name the page as a man page does, NAME(1):
  # here it is a text file, named by its name alone.
  string(REGEX REPLACE "^([^\n]*[A-Z])\\(1\\)( +[^\n]* )([A-Z][A-Z-]*)\\(1\\)\n" "\\1\\2\\3\n" text "${text}")
  string(REGEX REPLACE "([A-Z][A-Z-]*)\\(1\\)\n*$" "\\1\n" text "${text}")
elseif(MARKDOWN)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsReadme.cmake)
  file(READ ${IN} text)
  kestrel_markdown_for_windows("${text}" text)
else()
  file(READ ${IN} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
