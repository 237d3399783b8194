# The README.TXT of the Windows ZIP, made at configure time from
# docs/windows/README.TXT.in: the table of docs/exit-codes.txt as plain text
# (the one list of exit codes), and the programs and manuals the ZIP holds.
# TextForWindows.cmake then gives it CR LF line ends.
include(${CMAKE_CURRENT_LIST_DIR}/TextBlocks.cmake)

# kestrel_wrap(TEXT FIRST INDENT WIDTH OUT): TEXT's words in lines of at
# most WIDTH characters, the first starting with FIRST, the others with
# INDENT blanks.
function(kestrel_wrap text first indent width out)
  string(REGEX REPLACE "[ \t\n]+" ";" words "${text}")
  string(REPEAT " " ${indent} pad)
  set(result "")
  set(line "${first}")
  set(fresh TRUE)
  foreach(word IN LISTS words)
    if(word STREQUAL "")
      continue()
    endif()
    string(LENGTH "${line} ${word}" n)
    if(NOT fresh AND n GREATER width)
      string(APPEND result "${line}\n")
      set(line "${pad}${word}")
    elseif(fresh)
      string(APPEND line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
    set(fresh FALSE)
  endforeach()
  set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

# kestrel_column_entry(NAME TEXT COLUMN OUT): NAME indented by four in a
# column COLUMN wide, TEXT wrapped beside it to 78 characters.
function(kestrel_column_entry name text column out)
  string(LENGTH "${name}" n)
  math(EXPR gap "${column} - ${n}")
  math(EXPR indent "${column} + 4")
  string(REPEAT " " ${gap} spaces)
  kestrel_wrap("${text}" "    ${name}${spaces}" ${indent} 78 entry)
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()

# kestrel_exit_code_text(TABLE OUT): the rows "code<TAB>meaning" of
# docs/exit-codes.txt as Windows has them, one entry each, the meaning
# wrapped beside the code: the {windows:...} parts kept, the {posix:...}
# parts and the rows made of one (the POSIX signals, which do not reach a
# Windows program) left out.
function(kestrel_exit_code_text table out)
  file(STRINGS ${table} rows REGEX "^[0-9]+(-[0-9]+)?\t")
  set(text "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "{posix:[^{}]*}" "" row "${row}")
    string(REGEX REPLACE "{windows:([^{}]*)}" "\\1" row "${row}")
    if(NOT row MATCHES "^([0-9-]+)\t(.*[^ ]) *$")
      continue()
    endif()
    set(code "${CMAKE_MATCH_1}")
    string(REPLACE "`" "" meaning "${CMAKE_MATCH_2}")
    kestrel_column_entry("${code}" "${meaning}" 12 entry)
    string(APPEND text "${entry}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# kestrel_name_list(PAIRS OUT): "name|what it is" pairs as lines of a list,
# each name in a column of 21, what it is wrapped beside it.
function(kestrel_name_list pairs out)
  set(text "")
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 what)
    kestrel_column_entry("${name}" "${what}" 21 entry)
    string(APPEND text "${entry}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# kestrel_windows_readme(OUT PROGRAMS MANUALS): PROGRAMS and MANUALS are
# lists of "name|what it is" pairs.
function(kestrel_windows_readme out programs manuals)
  kestrel_name_list("${programs}" KESTREL_WINDOWS_CONTENTS)
  kestrel_name_list("${manuals}" KESTREL_WINDOWS_MANUALS)
  set(codes ${PROJECT_SOURCE_DIR}/docs/exit-codes.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${codes})
  kestrel_exit_code_text(${codes} KESTREL_EXIT_CODES)
  configure_file(${PROJECT_SOURCE_DIR}/docs/windows/README.TXT.in ${out} @ONLY)
endfunction()

# kestrel_markdown_for_windows(TEXT OUT): the release notes (NEWS.md) as a
# Windows user reads them. What only Linux has stands between the lines
# "<!-- {posix -->" and "<!-- }posix -->" and is left out; what only Windows
# has stands between "<!-- {windows" and "}windows -->", hidden from the
# Markdown, and is kept. Headings are underlined, `code` marks dropped, and
# paragraphs and list items ("- ", continued by indented lines) wrapped to
# 78 columns.
function(kestrel_markdown_for_windows text out)
  kestrel_drop_blocks("${text}" "<!-- {posix -->" "<!-- }posix -->" "the release notes" text)
  string(REPLACE "<!-- {windows\n" "" text "${text}")
  string(REPLACE "}windows -->\n" "" text "${text}")
  string(REPLACE "`" "" text "${text}")
  # Characters of their own stand in for ";" and "\", which a CMake list
  # would take for its own, while lines are lists.
  string(ASCII 1 semicolon)
  string(ASCII 2 backslash)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\\" "${backslash}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(result "")
  set(pending "")
  set(first "")
  set(indent 0)
  list(APPEND lines "")
  foreach(line IN LISTS lines)
    if(NOT pending STREQUAL "" AND (line STREQUAL "" OR line MATCHES "^(#|- )"))
      kestrel_wrap("${pending}" "${first}" ${indent} 78 block)
      string(APPEND result "${block}")
      set(pending "")
    endif()
    if(line STREQUAL "")
      string(APPEND result "\n")
    elseif(line MATCHES "^(#+) +(.*)$")
      set(heading "${CMAKE_MATCH_2}")
      string(LENGTH "${CMAKE_MATCH_1}" level)
      string(LENGTH "${heading}" n)
      set(marks "=;-;~")
      math(EXPR at "${level} - 1")
      list(GET marks ${at} mark)
      string(REPEAT "${mark}" ${n} rule)
      string(APPEND result "${heading}\n${rule}\n")
    elseif(line MATCHES "^- (.*)$")
      set(pending "${CMAKE_MATCH_1}")
      set(first "- ")
      set(indent 2)
    else()
      if(pending STREQUAL "")
        set(first "")
        set(indent 0)
      endif()
      string(APPEND pending " ${line}")
    endif()
  endforeach()
  string(REGEX REPLACE "\n\n\n+" "\n\n" result "${result}")
  string(REGEX REPLACE "\n+$" "\n" result "${result}")
  string(REPLACE "${semicolon}" ";" result "${result}")
  string(REPLACE "${backslash}" "\\" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
