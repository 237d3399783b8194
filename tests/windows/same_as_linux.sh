#!/usr/bin/env bash
# same_as_linux.sh KESTREL_EXE LINUX_KESTREL WINE_RUN WINE_PREFIX EXAMPLES_DIR
# Every case runs twice, in two fresh copies of the same files: through the
# Linux build and through kestrel.exe under wine. The output files, the
# console log, standard output and the exit code must be the same, byte for
# byte; the only thing allowed to differ is how a path is spelled in a
# message (/tmp/x/A/B against Z:\tmp\x\A\B). The console logs are
# compared in one encoding: the code page kestrel.exe writes a redirected
# console in under wine (no console: the ANSI code page of wine's C locale),
# into which the Linux build's UTF-8 log is put, "?" for what it lacks.
set -u
exe=$(realpath "$1") linux=$(realpath -m "$2") wine_run=$(realpath "$3") prefix=$(realpath -m "$4")
examples=$(realpath "$5")
[ -x "$linux" ] || { echo "SKIP: no Linux build at $linux (cmake --preset release && cmake --build --preset release)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-win.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

crlf() { printf '%s\r\n' "$@"; }

code_page=cp1252
in_code_page() {
  python3 -c "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode('utf-8').encode('$code_page', 'replace'))"
}

# Files of a case, made in the current directory.
setup() {
  case $1 in
    examples_*) cp -R "$examples"/. . && rm -f ./*.PAS ;;
    missing_input | no_argument | three_arguments) ;;
    missing_table) crlf 'USE NOSUCH' '@ 05,10 GET CUSTNO' >T.PRG ;;
    not_a_table) crlf 'USE JUNK' >T.PRG && printf 'not a table at all, but long enough to be read as a header.....' >JUNK.DBF ;;
    get_before_use) crlf '* x' '@ 01,01 GET NAME' >T.PRG ;;
    no_such_field) cp "$examples/CUSTOMER.DBF" . && crlf 'USE customer' '@ 02,03 GET NOFIELD' >T.PRG ;;
    comma_country | point_country) crlf '@ 5,5 SAY "a"' '@ 1,5,10 SAY "b"' '@ 2.5,3 SAY "c"' '@ 01,02,03,04 BOX "x"' >T.PRG ;;
    lf_lines) printf 'SELECT 1\nCLEAR\nREAD\n' >T.PRG ;;
    bytes) { printf '* \x01\x1b[31m\x7f\x80\xb0\xdb\xff "q"\r\n'; head -c 300 /dev/zero | tr '\0' 'x'; printf '\r\nREAD\x1aSKIPPED\r\n'; } >T.PRG ;;
    name_case) mkdir Sub && crlf 'CLEAR' >Sub/Prog.Prg ;;
    backslash_out) mkdir OUT && crlf 'READ' >T.PRG ;;
    empty_input) : >T.PRG ;;
    same_file) crlf 'READ' >T.PRG ;;
    read_only_table) cp "$examples/CUSTOMER.DBF" . && chmod a-w CUSTOMER.DBF && crlf 'USE CUSTOMER' >T.PRG ;;
    longer_output) crlf 'READ' >T.PRG && head -c 5000 /dev/zero | tr '\0' 'o' >T.PAS ;;
    read_only_output) crlf 'READ' >T.PRG && printf 'old\r\n' >T.PAS && chmod a-w T.PAS ;;
    glyph_name) printf 'USE CAF\x90\x1b[2J\x07\r\n' >T.PRG ;;
    use_backslash) mkdir DATA && cp "$examples/CUSTOMER.DBF" DATA/ &&
      crlf 'USE data\customer' '@ 02,03 GET CITY' 'USE DATA/CUSTOMER.' >T.PRG ;;
  esac
}

# The command line of a case, and its environment.
args_of() {
  case $1 in
    examples_*) echo "${1#examples_}" ;;
    missing_input) echo NOSUCH ;;
    no_argument) ;;
    three_arguments) echo "A B C" ;;
    name_case) echo 'sub\PROG.prg' ;;
    backslash_out) echo 'T OUT\T.TXT' ;;
    same_file) echo 'T t.prg' ;;
    *) echo T ;;
  esac
}
env_of() {
  case $1 in
    comma_country) echo COUNTRY=049 ;;
    point_country) echo COUNTRY=1 ;;
    *) echo COUNTRY= ;;
  esac
}

# What a case leaves: its files (tables included), its streams, its code.
collect() {  # DIR
  (cd "$1" && find . -type f ! -name '*.stream' | LC_ALL=C sort | while read -r f; do
    printf '== %s\n' "$f"; od -An -c "$f"; done) >"$1.files"
}

# The Windows spelling of a directory of the run, as wine shows it.
windows_dir() { printf 'Z:%s\\' "$(printf '%s' "$1" | tr '/' '\\')"; }

run_case() {
  local name=$1 lin=$work/$1/linux win=$work/$1/windows args
  mkdir -p "$lin" "$win"
  (cd "$lin" && setup "$name") && (cd "$win" && setup "$name")
  args=$(args_of "$name")
  # shellcheck disable=SC2086
  (cd "$lin" && env LC_ALL=C.UTF-8 TERM=dumb $(env_of "$name") "$linux" $args \
     >stdout.stream 2>console.utf8 </dev/null; echo $? >rc.stream)
  in_code_page <"$lin/console.utf8" >"$lin/console.stream" && rm "$lin/console.utf8"
  # shellcheck disable=SC2086
  (cd "$win" && env LC_ALL=C TERM=dumb $(env_of "$name") "$wine_run" "$prefix" "$exe" $args \
     >stdout.stream 2>console.stream </dev/null; echo $? >rc.stream)
  for stream in stdout console rc; do
    sed -e "s|$(windows_dir "$(cd "$win" && pwd -P)" | sed 's/[\\]/\\\\/g')|<DIR>/|g" \
      -e ':a' -e 's|\(<DIR>/[^ \\]*\)\\|\1/|' -e 'ta' "$win/$stream.stream" >"$win/$stream.seen"
    sed -e "s|$(cd "$lin" && pwd -P)/|<DIR>/|g" "$lin/$stream.stream" >"$lin/$stream.seen"
    if ! cmp -s "$lin/$stream.seen" "$win/$stream.seen"; then
      echo "FAIL: $name: $stream differs (Linux, then Windows):"
      diff <(od -An -c "$lin/$stream.seen") <(od -An -c "$win/$stream.seen") | head -20
      failed=1
    fi
  done
  if [[ $name == examples_* ]] && ! cmp -s "$win/${name#examples_}.PAS" "$examples/${name#examples_}.PAS"; then
    echo "FAIL: $name: the output is not the checked-in ${name#examples_}.PAS"
    failed=1
  fi
  rm -f "$lin"/*.stream "$lin"/*.seen "$win"/*.stream "$win"/*.seen
  collect "$lin" && collect "$win"
  if ! cmp -s "$lin.files" "$win.files"; then
    echo "FAIL: $name: the files differ (Linux, then Windows):"
    diff "$lin.files" "$win.files" | head -20
    failed=1
  fi
}

cases=(no_argument three_arguments missing_input missing_table not_a_table get_before_use
       no_such_field comma_country point_country lf_lines bytes name_case backslash_out empty_input
       same_file use_backslash glyph_name read_only_table longer_output read_only_output)
for program in "$examples"/*.PRG; do
  stem=${program##*/}
  cases+=("examples_${stem%.PRG}")
done
for name in "${cases[@]}"; do run_case "$name"; done
[ "$failed" = 0 ] && echo "all ${#cases[@]} cases the same"
exit "$failed"
