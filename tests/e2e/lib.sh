# Shared by the end-to-end scripts, which take the kestrel binary as their
# one argument. Sourcing this moves into a fresh directory that is removed at
# exit. A failed check is reported and the script goes on, so one run shows
# every failure; `finish` then exits 1 if any check failed. A script whose
# outside tool is missing calls `skip` (exit 77, which ctest reports as
# skipped).
set -u
export LC_ALL=C

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
KESTREL=$(realpath "${1:?usage: $0 path/to/kestrel}")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-e2e.XXXXXX")
cd "$WORK" || exit 1
# The physical path: the one kestrel's messages name.
WORK=$(pwd -P)

EXIT_HOOKS=()
on_exit() { EXIT_HOOKS+=("$1"); }
run_exit_hooks() {
  local hook
  for hook in "${EXIT_HOOKS[@]}"; do eval "$hook"; done
  cd / && rm -rf "$WORK"
}
trap run_exit_hooks EXIT

FAILED=0
fail() { printf 'FAIL: %s\n' "$*" >&2; FAILED=1; }
skip() { printf 'SKIP: %s\n' "$*"; exit 77; }
finish() { exit "$FAILED"; }

# The console's fixed lines.
BANNER="Kestrel - V01.00"
NOTICE="The Kestrel developers - dBASE screen programs to Topaz Pascal"
HYPHENS=$(printf '%80s' '' | tr ' ' '-')

# Each argument as a line ended by CR LF, or by LF alone.
crlf() { [ $# -eq 0 ] || printf '%s\r\n' "$@"; }
lf() { [ $# -eq 0 ] || printf '%s\n' "$@"; }

# The 16-line comment block that opens every output file.
header_block() {
  crlf "{" " ***" " *** $1" ' *** "Stripped" by KESTREL V01.00' " ***" "" \
    " Modifications:" "" \
    " 1.  Modify or remove excess UI template code." \
    " 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)" \
    " 3.  Include proper Topaz data structure code." \
    " 4.  Place With ... Do around SayGet section." \
    "" " No further modification clues." "}" ""
}

# The console log up to the first line count: banner, notice, names.
log_start() { lf "$BANNER" "$NOTICE" "" "$1 -> $2" ""; }

# run_kestrel ARG...: stdout to stdout.bin, stderr (the console) to
# stderr.bin, the exit code in RC.
run_kestrel() {
  "$KESTREL" "$@" >stdout.bin 2>stderr.bin
  RC=$?
}

expect_eq() {  # LABEL WANT GOT
  [ "$2" = "$3" ] || fail "$1: want [$2], got [$3]"
}

# expect_output LABEL FILE COMMAND...: FILE holds exactly what COMMAND
# prints; a difference is shown as characters.
expect_output() {
  local label=$1 file=$2
  shift 2
  "$@" >"$WORK/.expected"
  if [ ! -f "$file" ]; then
    fail "$label: $file does not exist"
  elif ! cmp -s "$WORK/.expected" "$file"; then
    fail "$label: $file differs (< expected, > actual)"
    diff <(od -An -c "$WORK/.expected") <(od -An -c "$file") | head -20 >&2
  fi
}

# The run-time error line for CODE, alone in FILE: "Runtime error NNN at
# XXXX:XXXX." and CR LF.
expect_runtime_error() {  # LABEL CODE FILE
  local text want
  text=$(cat "$3"; printf x)
  text=${text%x}
  want=$(printf '^Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}[.]\r\n$' "$2")
  [[ $text =~ $want ]] || fail "$1: standard output is not the line for $2: $(printf %q "$text")"
}
