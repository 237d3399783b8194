#!/usr/bin/env bash
# console_ctrl_c_test.sh KESTREL_EXE WINE_RUN WINE_PREFIX
# kestrel.exe in a console (wine gives a program started on a terminal a
# console of its own; tmux is that terminal), reading a FIFO that sends two
# lines and then waits. Ctrl-C goes to the console: the control handler
# notes it, and the run ends as on Linux at its next look: the exact count
# and "^C" on the progress row, 255, both lines written. Wine does not cut
# short a read blocked on a FIFO (CancelSynchronousIo), so the FIFO is then
# closed to let the read return; Windows itself cuts the read short. What
# wine's console shows of the report window is its own re-rendering, so the
# window is checked in-process (RunTest) instead. Then, in a console again,
# in cmd.exe after chcp 437 with LC_ALL, LC_CTYPE and LANG naming UTF-8
# (as the shells of MSYS and Cygwin set them), which change nothing on
# Windows: standard error redirected to a file (kestrel A 2>log) names a
# table with an accented name in code page 437 (E acute 0x90), never "?";
# kestrel-screens and kestrel-survey, each with both streams redirected to
# one file (2>&1), write their messages, screens and rows in that one code
# page, never a byte of UTF-8.
set -u
exe=$(realpath "$1") wine_run=$(realpath "$2") prefix=$(realpath -m "$3")
screens_exe=$(realpath "$4") survey_exe=$(realpath "$5")
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed (apt-get install tmux)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-winc.XXXXXX")
sock="kestrel-winc-$$-$RANDOM"
cleanup() { tmux -L "$sock" kill-server 2>/dev/null; exec 3>&- 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
pane() { tmux -L "$sock" capture-pane -p -t k; }

cd "$work" && mkfifo T.PRG
tmux -L "$sock" new-session -d -s k -x 80 -y 25 \
  "env TERM=xterm KESTREL_WINE_TIMEOUT=0 '$wine_run' '$prefix' '$exe' T; echo \"rc=\$?\"; sleep 600"
exec 3>T.PRG
printf 'CLEAR\r\nREAD\r\n' >&3
for _ in $(seq 1 100); do pane | grep -q '^ *2' && break; sleep 0.2; done
pane | grep -q '^    2' || fail "the count 2 is not on the console: $(pane)"
tmux -L "$sock" send-keys -t k C-c
sleep 2
exec 3>&-
for _ in $(seq 1 150); do pane | grep -q '^rc=' && break; sleep 0.2; done
shown=$(pane)
grep -qx 'rc=255' <<<"$shown" || fail "the run did not end with 255: $shown"
# Wine's console may echo the key itself before the run's own "^C".
grep -Eq '^(\^C)?    2\^C$' <<<"$shown" || fail "the progress row is not the count and ^C: $shown"
[ "$(tail -c 20 T.PAS 2>/dev/null | tr -d '\r')" = $'ClrScr;\nReadGets;' ] ||
  fail "the two lines are not the end of T.PAS"

tmux -L "$sock" kill-server 2>/dev/null
# The first run's wineserver lingers a few seconds after its last program;
# a program that starts while it shuts down dies with "server exited
# unexpectedly". Wait for it to be gone.
for server in /usr/lib/wine/wineserver /usr/lib/x86_64-linux-gnu/wine/wineserver "$(command -v wineserver || true)"; do
  if [ -n "$server" ] && [ -x "$server" ]; then
    WINEPREFIX=$prefix timeout 30 "$server" -w 2>/dev/null || true
    break
  fi
done
rm -f T.PRG T.PAS
printf 'USE CAF\x90\r\n' >A.PRG
printf 'USE CAF\x90\r\nCLEAR\r\n@ 01,10,20,69 BOX "\xc9\xcd\xbb\xba\xbc\xcd\xc8\xba "\r\n@ 04,28 SAY "Caf\x82"\r\n' >B.PRG
windows() { printf 'Z:%s' "$1" | tr '/' '\\'; }
utf8='set LC_ALL=C.UTF-8& set LC_CTYPE=C.UTF-8& set LANG=en_US.UTF-8'
runs="$utf8& chcp 437 >NUL& $(windows "$exe") A 2>A.log& echo %errorlevel% >A.rc&"
runs+=" $(windows "$screens_exe") B >B.TXT 2>&1& $(windows "$survey_exe") . >S.TXT 2>&1& echo done >ran"
tmux -L "$sock" new-session -d -s k -x 80 -y 25 \
  "env TERM=xterm LC_ALL=C KESTREL_WINE_TIMEOUT=0 '$wine_run' '$prefix' cmd /c '$runs'; sleep 600"
for _ in $(seq 1 300); do [ -s ran ] && break; sleep 0.2; done
[ "$(tr -d '\r ' <A.rc 2>/dev/null)" = 2 ] || fail "the run on a missing table did not end with 2: $(cat A.rc 2>/dev/null)"
LC_ALL=C grep -q $'CAF\x90.DBF' A.log ||
  fail "the log is not in the console's code page 437: $(od -c A.log | head -20)"
# Each file holds the code page's bytes: E acute (0x90) in a message, and
# in the screens the frame (0xC9 0xCD) and e acute (0x82); and no UTF-8.
expect_bytes() {  # FILE WHAT BYTES
  LC_ALL=C grep -aq "$3" "$1" || fail "$1 holds no $2 in code page 437: $(od -c "$1" | head -20)"
}
expect_bytes B.TXT "message naming CAF\x90.DBF" $'CAF\x90.DBF'
expect_bytes B.TXT "frame" $'\xc9\xcd\xcd'
expect_bytes B.TXT "SAY text" $'Caf\x82'
expect_bytes S.TXT "row naming CAF\x90.DBF" $'^A.PRG: .*CAF\x90.DBF'
for f in A.log B.TXT S.TXT; do
  ! LC_ALL=C grep -aq -e $'\xc3\x89' -e $'\xe2\x95' -e $'\xc3\xa9' "$f" ||
    fail "$f holds UTF-8 beside code page 437: $(od -c "$f" | head -20)"
done
exit $status
