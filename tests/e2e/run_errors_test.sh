#!/usr/bin/env bash
# Runs that fail, through the real binary with standard output redirected to
# a file: a failed file operation leaves the run-time error line there and
# nothing of it on the console; a table failure shows the report (in the
# console's log form) and leaves standard output empty. The console is
# compared whole (so no summary slips in), except for the full disk, which
# may show only at the final close; the input is never touched, and only the
# files named are left.
source "$(dirname "$0")/lib.sh" || exit 1

PLAIN=$'* one\r\n* two\r\n'
LONG=$(printf 'N%.0s' {1..256})

plain() { printf '%s' "$PLAIN" >FOO.PRG; }
missing_table_program() { printf '* one\r\nUSE NOSUCH\r\n* never\r\n' >T.PRG; }
names_only() { lf "$BANNER" "$NOTICE" ""; }
missing_table_log() {
  log_start T.PRG T.PAS
  lf "    2" "Program halted." "Error #   2 (File not found)" \
    "Failure to open $WORK/case/NOSUCH.DBF [OpenDbf]" "$HYPHENS"
}
# The output keeps the lines before the failing one.
missing_table_output() { header_block T.PAS; crlf "{* one}"; }

# label | setup | arguments | exit code | run-time error code, or - for
# none | console: exact or prefix | expected console | files left | output
# file: expected content
while IFS='|' read -r label setup args rc code match console files output; do
  mkdir "$WORK/case" && cd "$WORK/case" || exit 1
  eval "$setup"
  eval "argv=($args)"

  run_kestrel "${argv[@]}"
  expect_eq "$label: exit code" "$rc" "$RC"
  if [ "$code" = - ]; then
    expect_output "$label: standard output" stdout.bin true
  else
    expect_runtime_error "$label" "$code" stdout.bin
  fi
  if grep -q 'Runtime error' stderr.bin; then fail "$label: the run-time error line reached the console"; fi
  if [ "$match" = prefix ]; then
    head -c "$(eval "$console" | wc -c)" stderr.bin >console.bin
  else
    cp stderr.bin console.bin
  fi
  expect_output "$label: console" console.bin eval "$console"
  expect_eq "$label: files left" "$files" "$(ls -A | grep -v '\.bin$' | tr '\n' ' ')"
  [ ! -f FOO.PRG ] || expect_output "$label: input untouched" FOO.PRG printf '%s' "$PLAIN"
  [ -z "$output" ] || expect_output "$label: output kept" "${output%%:*}" "${output#*:}"

  cd "$WORK" && rm -rf "$WORK/case"
done <<'EOF'
missing input|:|NOSUCH|2|2|exact|log_start NOSUCH.PRG NOSUCH.PAS||
missing output directory|plain|FOO.PRG nodir/FOO.PAS|3|3|exact|log_start FOO.PRG nodir/FOO.PAS|FOO.PRG |
name longer than 255|plain|FOO.PRG $LONG|3|3|exact|names_only|FOO.PRG |
input is a directory|mkdir DIR.PRG|DIR|5|5|exact|log_start DIR.PRG DIR.PAS|DIR.PRG |
output onto the input|plain|FOO.PRG foo.prg|5|5|exact|log_start FOO.PRG foo.prg|FOO.PRG |
disk full|plain|FOO.PRG /dev/full|101|101|prefix|log_start FOO.PRG /dev/full|FOO.PRG |
missing table|missing_table_program|T|2|-|exact|missing_table_log|T.PAS T.PRG |T.PAS:missing_table_output
EOF

# The run-time error line names the failing site: the same failure, the same
# line.
run_kestrel NOSUCH && cp stdout.bin first.bin
run_kestrel NOSUCH
expect_output "same failure, same location" stdout.bin cat first.bin

finish
