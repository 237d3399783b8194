#!/usr/bin/env bash
# A small program through the real binary: the output file byte for byte
# (header block, then one CR LF line per input line), the exit code, the
# console in its log form and nothing on standard output; under each way of
# naming the files.
source "$(dirname "$0")/lib.sh" || exit 1

# Input line | output line. Nothing after the Ctrl-Z that follows is read.
PROGRAM=$(cat <<'EOF'
* MENU.PRG - "main" menu|{* MENU.PRG - 'main' menu}
SELECT 1|Select(1);
CLEAR|ClrScr;
@ 05,10 SAY "Name:"|AT(11,  6, 'Name:');
|
x = "It's"|x = 'It's'
READ|ReadGets;
EOF
)

program_lines() { while IFS='|' read -r in _; do printf '%s\n' "$in"; done <<<"$PROGRAM"; }
translated_lines() { while IFS='|' read -r _ out; do printf '%s\n' "$out"; done <<<"$PROGRAM"; }
LINES=$(program_lines | wc -l)

write_program() {  # FILE crlf|lf
  local end=$'\r\n'
  [ "$2" = lf ] && end=$'\n'
  program_lines | while IFS= read -r line; do printf '%s%s' "$line" "$end"; done >"$1"
  printf '\032IGNORED\r\n' >>"$1"
}

expected_output() {  # OUTNAME
  header_block "$1"
  translated_lines | while IFS= read -r line; do crlf "$line"; done
}

expected_console() {  # INNAME OUTNAME
  log_start "$1" "$2"
  lf "$(printf '%5d' "$LINES") lines processed."
}

# label | input on disk | line ends | file there before | arguments | InName | OutName
while IFS='|' read -r label input ends before args in_name out_name; do
  mkdir "$WORK/case" && cd "$WORK/case" || exit 1
  write_program "$input" "$ends"
  [ "$before" = - ] || printf 'stale\r\n' >"$before"
  mkdir -p "$(dirname "$out_name")"
  read -ra argv <<<"$args"

  run_kestrel "${argv[@]}"
  expect_eq "$label: exit code" 0 "$RC"
  expect_output "$label: console" stderr.bin expected_console "$in_name" "$out_name"
  expect_output "$label: standard output" stdout.bin true
  # One output file, whatever the case of a file that stood there before.
  mapfile -t outputs < <(find . -ipath "./$out_name")
  expect_eq "$label: output files" 1 "${#outputs[@]}"
  expect_output "$label: output" "${outputs[0]:-./$out_name}" expected_output "$out_name"

  cd "$WORK" && rm -rf "$WORK/case"
done <<'EOF'
default names|FOO.PRG|crlf|-|FOO|FOO.PRG|FOO.PAS
second name taken as typed|FOO.PRG|crlf|-|FOO.PRG sub/Result|FOO.PRG|sub/Result
names found whatever their case|foo.prg|crlf|foo.pas|FOO|FOO.PRG|FOO.PAS
lines ended by LF alone|FOO.PRG|lf|-|FOO|FOO.PRG|FOO.PAS
EOF

finish
