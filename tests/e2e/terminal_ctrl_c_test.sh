#!/usr/bin/env bash
# Ctrl-C on a real terminal, sent while the run reads an input that never
# ends: while the input stalls (the run waits in a read), while lines flow
# (the run is busy in its line loop) and while one endless line flows (the
# run writes nothing at all). Each time the pane shows one "^C", right after
# the exact count of the progress field, the exit code is 255, the terminal's
# settings are as before the run, and the output holds the header block and
# whole translated lines only. An end signal (SIGTERM) sent to the stalled
# run instead: its sentence on a row of its own below the count, 143.
source "$(dirname "$0")/lib.sh" || exit 1
source "$E2E_DIR/tmux_lib.sh"

# The pane runs kestrel on a FIFO, noting the terminal settings around it;
# this script holds the FIFO open on fd 3, so that the input never ends.
start_run() {  # NAME
  exec 3>&-
  rm -f "$1.PRG" "$1.PAS" && mkfifo "$1.PRG" && exec 3<>"$1.PRG"
  # kestrel takes the pid of the shell that notes it.
  local run="sh -c 'echo \$\$ >kestrel.pid; exec \"\$0\" \"\$@\"' \"$KESTREL\" $1"
  pane_start "stty -a >stty.before; $run; rc=\$?; stty -a >stty.after; (exit \$rc)"
}

# Waits until the run sleeps (in its read of the stalled input).
wait_until_asleep() {
  local pid i
  pid=$(cat kestrel.pid)
  for ((i = 0; i < WAIT_TENTHS; i++)); do
    [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = S ] && return
    sleep 0.1
  done
}

# The first N output lines of each input.
numbered_lines() { seq -f '{* line %g}' "$1" | sed 's/$/\r/'; }
say_lines() { yes "AT(11,  6, 'x');"$'\r' | head -n "$1"; }
no_lines() { :; }

# expect_interrupted LABEL NAME LINES: the end of a run on NAME.PRG cut
# short by Ctrl-C; LINES prints the first N lines of its translation.
expect_interrupted() {
  local label=$1 name=$2 lines count
  expect_eq "$label: exit code" 255 "$(pane_exit_code)"
  pane_wait_for '\^C'
  expect_eq "$label: times ^C is shown" 1 "$(pane_text | grep -o '\^C' | wc -l)"
  expect_output "$label: terminal settings" stty.after cat stty.before
  lines=$(($(tail -c +"$(($(header_block "$name.PAS" | wc -c) + 1))" "$name.PAS" | wc -l)))
  expect_output "$label: output" "$name.PAS" eval "header_block $name.PAS; $3 $lines"
  # "^C" follows the count of the line the run stopped on: the last one
  # written, or the one after it, read but not yet translated.
  count=$(pane_row 6 | sed -n 's/\^C$//p')
  [ "$count" = "$(printf '%5d' "$lines")" ] ||
    [ "$count" = "$(printf '%5d' $((lines + 1)))" ] ||
    fail "$label: row 6 shows [$(pane_row 6)] after $lines lines"
}

# Stalled: 100 lines, then nothing; the run waits in a read.
start_run S
seq -f '* line %g' 100 | sed 's/$/\r/' >&3
pane_wait_for '^  100$'
wait_until_asleep
tmx send-keys C-c
expect_interrupted "stalled input" S numbered_lines
expect_pane "stalled input" rows "$BANNER" "$NOTICE" "" "S.PRG -> S.PAS" "" "  100^C"
expect_eq "stalled input: cursor" 1,7 "$(pane_cursor)"

# An end signal, stalled: the count stays on its row, the sentence below it.
start_run T
seq -f '* line %g' 100 | sed 's/$/\r/' >&3
pane_wait_for '^  100$'
wait_until_asleep
kill -TERM "$(cat kestrel.pid)"
expect_eq "SIGTERM: exit code" 143 "$(pane_exit_code)"
expect_pane "SIGTERM" rows "$BANNER" "$NOTICE" "" "T.PRG -> T.PAS" "" "  100" \
  "Stopped by SIGTERM: the output is incomplete."
expect_eq "SIGTERM: cursor" 1,8 "$(pane_cursor)"

# Busy: two million lines (unless the run is through them when the key
# arrives, it is stopped in its line loop).
start_run L
yes '@ 05,10 SAY "x"'$'\r' | head -n 2000000 >&3 &
on_exit "kill $! 2>/dev/null"
pane_wait_for '^ *[0-9]+$'
tmx send-keys C-c
expect_interrupted "busy input" L say_lines

# One endless line: the run skips it block by block, writing nothing.
start_run Z
cat /dev/zero >&3 &
on_exit "kill $! 2>/dev/null"
pane_wait_for '^Z.PRG -> Z.PAS$'
tmx send-keys C-c
expect_interrupted "endless line" Z no_lines

exec 3>&-
finish
