#!/usr/bin/env bash
# Both forms of the failure report on a real terminal. The report window,
# for a table that does not exist: rows 1 to 6 at the top of the pane in
# yellow on black, the rows below kept as they were (the count of the
# failing line included), the bell, the cursor at column 1 of row 7 and exit
# code 2; bytes of names show as their code page 437 glyphs, so that none
# reaches the terminal as a control. The run-time error line, for a disk
# that fills during the line loop: written over the count, exit code 101.
source "$(dirname "$0")/lib.sh" || exit 1
source "$E2E_DIR/tmux_lib.sh"

# The parameters of the colour sequences in TEXT, sorted, once each.
sgr_params() { grep -o $'\e\\[[0-9;]*m' <<<"$1" | tr -d '\033[m' | tr ';' '\n' | sort -u | tr '\n' ' '; }

# The window's rows all in bright yellow (SGR 93) on black (40), the rows
# below in the terminal's own colours (39, 49), and no escape sequence other
# than colours anywhere in the pane.
expect_report_colours() {  # LABEL
  local pane
  pane=$(pane_text -e)
  expect_eq "$1: colours of the window" "40 93 " "$(sgr_params "$(sed -n 1,6p <<<"$pane")")"
  [[ $(sgr_params "$(sed -n '7,$p' <<<"$pane")") =~ ^(39 )?(49 )?$ ]] ||
    fail "$1: colours changed below the window"
  if sed $'s/\e\\[[0-9;]*m//g' <<<"$pane" | grep -q $'\e'; then
    fail "$1: an escape sequence other than colours reached the pane"
  fi
}

# The window's rows but the last, which is empty.
window() {  # MESSAGE
  printf '%s\n' "" "Program halted." "Error #   2 (File not found)" "$1" "$HYPHENS"
}

# A fresh pane: the window covers the banner, the names and the count.
printf 'USE NOSUCH\r\n' >T.PRG
pane_start "\"$KESTREL\" T"
expect_eq "fresh pane: exit code" 2 "$(pane_exit_code)"
expect_pane "fresh pane" rows "$(window "Failure to open $WORK/NOSUCH.DBF [OpenDbf]")" ""
expect_eq "fresh pane: cursor" 1,7 "$(pane_cursor)"
expect_eq "fresh pane: bell" 1 "$(tmx display-message -p '#{window_bell_flag}')"
expect_report_colours "fresh pane"

# A pane with text above the run: what lies below the window stays. The
# input's name is CP437 box drawing (DA C4 BF), the table's more box
# drawing (C9 CD BB) and an escape sequence (1B "[31m"), shown as a glyph.
printf '* one\r\nUSE \xc9\xcd\xbb\033[31m\r\n' >$'\xda\xc4\xbf.PRG'
pane_start "printf 'before %d\n' {1..9}; \"$KESTREL\" \$'\\xda\\xc4\\xbf'"
expect_eq "text above: exit code" 2 "$(pane_exit_code)"
expect_pane "text above" rows "$(window "Failure to open $WORK/╔═╗←[31M.DBF [OpenDbf]")" "" \
  "before 7" "before 8" "before 9" \
  "$BANNER" "$NOTICE" "" "┌─┐.PRG -> ┌─┐.PAS" "" "    2"
expect_eq "text above: cursor" 1,7 "$(pane_cursor)"
expect_report_colours "text above"

# Far more output than is held back before a write.
seq -f '* line %g' 500000 | sed 's/$/\r/' >B.PRG
pane_start "\"$KESTREL\" B /dev/full"
expect_eq "full disk: exit code" 101 "$(pane_exit_code)"
pane_wait_for '^Runtime error'
expect_pane "full disk" rows "$BANNER" "$NOTICE" "" "B.PRG -> /dev/full" "" "$(pane_row 6)"
[[ $(pane_row 6) =~ ^Runtime\ error\ 101\ at\ [0-9A-F]{4}:[0-9A-F]{4}[.]$ ]] ||
  fail "full disk: row 6 is not the run-time error line: [$(pane_row 6)]"
expect_eq "full disk: cursor" 1,7 "$(pane_cursor)"

finish
