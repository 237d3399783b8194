# A real terminal for the end-to-end scripts: a private tmux server whose one
# 80 by 25 pane runs a shell line with TERM and a UTF-8 locale set, and
# writes that line's exit code to $WORK/pane.rc. Source after lib.sh.
command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"
unset TMUX
# The socket's path has a length limit, and a report row names this path.
[ "${#WORK}" -le 48 ] || skip "the work directory $WORK is too long a path for these checks"

# Waits below are a guard against a hung run, not a measure of speed.
WAIT_TENTHS=600

# Each pane has a server of its own: a new server on the socket of one that
# is still shutting down could reach the old one.
PANES=0
tmx() { tmux -u -S "$WORK/tmux.$PANES.sock" -f /dev/null "$@"; }
on_exit 'pane_stop'

pane_stop() { tmx kill-server >/dev/null 2>&1; rm -f "$WORK/pane.rc"; }

# pane_start LINE: a new pane that runs LINE in $WORK and then stays open.
pane_start() {
  pane_stop
  PANES=$((PANES + 1))
  cat >"$WORK/pane.sh" <<EOF
unset LC_ALL
export TERM=screen LANG=C.UTF-8
cd "$WORK" || exit 1
$1
echo \$? >pane.rc.new && mv pane.rc.new pane.rc
exec sleep 3600
EOF
  tmx new-session -d -x 80 -y 25 "bash --norc --noprofile $WORK/pane.sh" || {
    fail "tmux could not start a pane"
    finish
  }
  local size
  size=$(tmx display-message -p '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"
}

pane_text() { tmx capture-pane -p "$@" 2>/dev/null; }
pane_row() { pane_text | sed -n "$1p"; }
pane_cursor() { tmx display-message -p '#{e|+:#{cursor_x},1},#{e|+:#{cursor_y},1}'; }

# pane_exit_code: waits for the pane's line to end and prints its exit code.
pane_exit_code() {
  local i
  for ((i = 0; i < WAIT_TENTHS; i++)); do
    [ -f "$WORK/pane.rc" ] && break
    sleep 0.1
  done
  cat "$WORK/pane.rc" 2>/dev/null || echo "none: the run did not end"
}

# pane_wait_for REGEX: waits until the pane shows a line matching REGEX.
pane_wait_for() {
  local i
  for ((i = 0; i < WAIT_TENTHS; i++)); do
    pane_text | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  fail "the pane never showed /$1/"
  pane_text >&2
  return 1
}

# expect_pane LABEL COMMAND...: the pane's 25 rows are what COMMAND prints
# (one line per row, trailing blanks dropped), once the terminal has taken in
# all that the run wrote.
expect_pane() {
  local label=$1 i
  shift
  "$@" >"$WORK/.pane.want"
  for ((i = 0; i < WAIT_TENTHS; i++)); do
    pane_text >"$WORK/.pane.got"
    cmp -s "$WORK/.pane.want" "$WORK/.pane.got" && return 0
    sleep 0.1
  done
  fail "$label: the pane differs (< expected, > actual)"
  diff "$WORK/.pane.want" "$WORK/.pane.got" >&2
}

# rows TEXT...: the 25 rows of a pane whose first rows are the lines of
# TEXT... and the rest empty.
rows() { printf '%s\n' "$@" | awk '{ print } END { for (i = NR; i < 25; i++) print "" }'; }
