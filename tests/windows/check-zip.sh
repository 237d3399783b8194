#!/usr/bin/env bash
# check-zip.sh BUILD_DIR CPACK WINE_RUN WINE_PREFIX
# The Windows ZIP, made afresh and read as a Windows user reads it, unpacked
# where README.TXT has it: C:\Kestrel (of wine's drive C).
# - Its layout is README.TXT's: the programs at its top (no folder of the
#   ZIP's own around them) with README.TXT, the manuals, NEWS.TXT, the
#   licence and its notices, and the examples.
# - Its documents (zip_documents.py): every text file CR LF within 79
#   columns, naming nothing of Linux; NEWS.TXT plain text; every example
#   that runs a program putting the programs on PATH first, for cmd.exe and
#   PowerShell; each manual with its cmd.exe phrases. Each program's --help
#   within 79 columns, naming its manual beside it; --version the ZIP's.
# - README.TXT's cmd.exe examples, each run as written in a new cmd.exe,
#   in order: the example translated to the checked-in output; the batch
#   file's loop over a folder naming the program with a blank in its name
#   as skipped and the one whose table is missing as failed, its log naming
#   an accented table in the code page kestrel.exe writes a redirected
#   console in (started without a console under wine: the ANSI code page of
#   wine's C locale, 1252, where E acute is 0xC9); the survey ending with 1
#   for the reason README.TXT gives; the screens of MENU in ASCII stand-ins
#   for the frames, which code page 1252 lacks. Then every file of the ZIP is as it
#   was unpacked, and every C:\Kestrel path that README.TXT names is there.
set -uo pipefail
build=$1 cpack=$2 wine_run=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-zip.XXXXXX")
top=$prefix/drive_c/Kestrel
trap 'rm -rf "$work" "$top"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G ZIP failed"; exit 1; }
zip=$(ls "$work"/out/kestrel-*-win64.zip 2>/dev/null | head -n 1)
[ -n "$zip" ] || { fail "no kestrel-*-win64.zip made"; exit 1; }
zip_version=${zip##*/kestrel-}
zip_version=${zip_version%-win64.zip}

# Wine makes its prefix, and drive C, on its first run.
LC_ALL=C "$wine_run" "$prefix" cmd /c exit </dev/null >/dev/null 2>&1
[ -d "$prefix/drive_c" ] || { echo "SKIP: wine made no drive C in $prefix"; exit 77; }
rm -rf "$top" && mkdir "$top" && (cd "$top" && cmake -E tar xf "$zip") || fail "the ZIP does not unpack"
texts=(README.TXT KESTREL.TXT SCREENS.TXT SURVEY.TXT NEWS.TXT LICENSE.TXT NOTICES.TXT examples/README.TXT)
for f in kestrel.exe kestrel-screens.exe kestrel-survey.exe "${texts[@]}" examples/CUSTENT.PRG \
         examples/CUSTENT.PAS examples/CUSTOMER.DBF examples/MENU.PRG examples/MENU.PAS; do
  [ -f "$top/$f" ] || fail "the ZIP has no $f at its top: $(cd "$top" && find . | head -20)"
done
[ ! -e "$top/examples/README.md" ] || fail "the ZIP has the repository's examples/README.md"
cp -a "$top" "$work/as-unpacked"
sleep 1 && touch "$work/unpacked"

python3 "$here/zip_documents.py" check "$top" || status=1
for f in examples/CUSTENT.PRG examples/MENU.PRG examples/CUSTENT.PAS examples/MENU.PAS; do
  LC_ALL=C grep -q $'[^\r]$' "$top/$f" && fail "$f is not CR LF text"
done
cmp -s <(tr -d '\r' <"$top/LICENSE.TXT") "$source_dir/LICENSE" || fail "LICENSE.TXT is not the repository's LICENSE"

# Each document holds its cmd.exe and PowerShell phrases.
expect_in() {  # FILE PHRASE...
  local f=$1 phrase
  shift
  for phrase in "$@"; do grep -qF -- "$phrase" "$top/$f" || fail "$f does not say: $phrase"; done
}
expect_in README.TXT 'cmd.exe' 'PowerShell' 'set COUNTRY=49' 'for %%f in (*.PRG) do call :one' \
  '$env:COUNTRY' 'KESTREL.TXT' 'SCREENS.TXT' 'SURVEY.TXT' 'LICENSE.TXT' 'NOTICES.TXT' '$LASTEXITCODE' \
  '%errorlevel%' '    255' '    6 ' '    32' '    210' 'kestrel-survey.exe' 'C:\Kestrel\kestrel.exe' \
  '"1 drawn otherwise"'
expect_in KESTREL.TXT 'EXIT STATUS' 'set COUNTRY=49' 'for %%f in (*.PRG) do call :one' 'NAMES ON WINDOWS' \
  'set PATH=C:\Kestrel;%PATH%' 'administrator too)' 'sharing violation'
expect_in SCREENS.TXT 'kestrel-screens CUSTENT' 'KESTREL.TXT' "console's own code page"
expect_in SURVEY.TXT 'kestrel-survey' 'EXIT STATUS' 'In a console window' 'set COUNTRY=49' '$env:COUNTRY' \
  'start app-survey\index.html' 'examples >NUL' 'findstr /v' 'ConvertFrom-Json' 'Ctrl-Break' \
  'KESTREL.TXT' 'SCREENS.TXT' 'SURVEY.TXT, beside kestrel-survey.exe' 'not_windows_name'
expect_in examples/README.TXT 'kestrel CUSTENT' 'kestrel-survey C:\Kestrel\examples'
expect_in NEWS.TXT '1.0.0' 'Windows'
! grep -q 'DOS NAMES ON LINUX' "$top/KESTREL.TXT" || fail "KESTREL.TXT holds the Linux names section"

# What each program tells a user: its manual beside it, the ZIP's version,
# all within 79 columns.
for pair in kestrel.exe:KESTREL.TXT kestrel-screens.exe:SCREENS.TXT kestrel-survey.exe:SURVEY.TXT; do
  exe=${pair%%:*} manual=${pair#*:}
  help=$(cd "$top" && "$wine_run" "$prefix" "$top/$exe" --help 2>/dev/null </dev/null | tr -d '\r')
  grep -qF "$manual, beside $exe" <<<"$help" || fail "$exe --help does not name $manual beside it: $help"
  ! grep -q 'man kestrel' <<<"$help" || fail "$exe --help names a man page"
  wide=$(awk 'length > 79' <<<"$help")
  [ -z "$wide" ] || fail "$exe --help has lines wider than 79 columns: $wide"
  version=$(cd "$top" && "$wine_run" "$prefix" "$top/$exe" --version 2>/dev/null </dev/null | tr -d '\r')
  grep -qF "(release $zip_version)" <<<"$version" || fail "$exe --version says [$version], the ZIP is $zip_version"
done

# README.TXT's cmd.exe examples, in order, each typed into a new cmd.exe
# (its lines on standard input; "start", which opens a browser, left out),
# and its batch file saved as EACH.CMD and run in the copy of the examples,
# beside a program with a blank in its name and one whose table has an
# accented name (CAFE with E acute, code page 437's 0x90). Each run's exit
# code is the last line it prints.
run_cmd() {  # LINES...: what the window shows
  printf '%s\r\n' "$@" 'echo exit=%errorlevel%' >"$work/typed"
  LC_ALL=C "$wine_run" "$prefix" cmd /q <"$work/typed" 2>&1 | tr -d '\r'
}
n=0
while IFS=$'\t' read -r -a block; do
  kind=${block[0]} lines=("${block[@]:1}")
  n=$((n + 1))
  case $kind in
    cmd)
      typed=()
      for line in "${lines[@]}"; do [[ $line == start\ * ]] || typed+=("$line"); done
      shown=$(run_cmd "${typed[@]}")
      ;;
    batch)
      printf '%s\r\n' "${lines[@]}" >"$top/work/EACH.CMD"
      cp "$source_dir/examples/MENU.PRG" "$top/work/OLD MENU.PRG"
      printf 'USE CAF\x90\r\n' >"$top/work/ACCENT.PRG"
      shown=$(run_cmd 'cd /d C:\Kestrel\work' 'EACH')
      each=$shown
      ;;
    *) continue ;;
  esac
  printf '%s\n' "$shown" >"$work/shown.$n"
  [[ "${lines[*]}" != *kestrel-screens* ]] || screens=$shown
  code=$(sed -n 's/^exit=//p' <<<"$shown" | tail -n 1)
  # The survey and the screens of MENU end with 1: line 15 is drawn
  # otherwise, as README.TXT says.
  case $kind:${lines[*]} in
    batch:*) want=$code ;;
    *kestrel-survey* | *kestrel-screens*) want=1 ;;
    *) want=0 ;;
  esac
  [ "$code" = "$want" ] || fail "README.TXT's example [${lines[*]}] ended with [$code], not $want: $shown"
done < <(python3 "$here/zip_documents.py" blocks "$top/README.TXT")
[ "$n" -ge 6 ] || fail "README.TXT shows only $n cmd.exe examples"

cmp -s "$top/work/CUSTENT.PAS" "$source_dir/examples/CUSTENT.PAS" ||
  fail "README.TXT's first example does not make the checked-in CUSTENT.PAS"
[ -f "$top/work/MENU.TXT" ] || fail "README.TXT's example wrote no MENU.TXT"
expected_each=$'failed: "ACCENT.PRG" 2\nskipped, a blank in its name: "OLD MENU.PRG"'
[ "$(grep -E '^(failed|skipped)' <<<"${each:-}")" = "$expected_each" ] ||
  fail "README.TXT's batch file did not name ACCENT.PRG as failed and OLD MENU.PRG as skipped: ${each:-}"
log=$top/work/kestrel.log
grep -q '^CUSTENT.PRG -> CUSTENT.PAS$' "$log" || fail "kestrel.log holds no run of CUSTENT: $(cat "$log")"
LC_ALL=C grep -q $'CAF\xc9.DBF' "$log" ||
  fail "kestrel.log does not name CAF\xc9.DBF in code page 1252: $(od -c "$log" | head -20)"
[ ! -e "$top/work/OLD.PAS" ] && [ ! -e "$top/work/OLD" ] || fail "the batch file ran kestrel on OLD MENU.PRG"
grep -q '^MENU.PRG: complete; .*, 1 drawn otherwise$' "$top/worklist.txt" ||
  fail "the survey's row of MENU.PRG is not the reason README.TXT gives: $(cat "$top/worklist.txt")"
# Redirected without a console, in code page 1252, which lacks the frame
# glyphs: the screens are drawn with ASCII stand-ins, never "?".
grep -q '^ *+-----.*-+ *|' <<<"${screens:-}" && ! grep -q '?' <<<"${screens:-}" ||
  fail "README.TXT's kestrel-screens example drew no ASCII frames in code page 1252: ${screens:-}"
[ -f "$top/survey/index.html" ] || fail "README.TXT's survey wrote no page survey\\index.html to open"

# No example wrote over a file of the ZIP, and what README.TXT names is there.
(cd "$work/as-unpacked" && find . -type f) | while read -r f; do
  # A file written again with the same bytes counts too.
  cmp -s "$work/as-unpacked/$f" "$top/$f" && [ ! "$top/$f" -nt "$work/unpacked" ] ||
    echo "FAIL: README.TXT's examples wrote over ${f#./} of the ZIP"
done | tee "$work/changed"
[ ! -s "$work/changed" ] || status=1
tr -d '\r' <"$top/README.TXT" | grep -o 'C:\\Kestrel\(\\[A-Za-z0-9._-]*\)*' | sort -u | while read -r path; do
  rel=${path#C:\\Kestrel}
  rel=${rel%.}
  rel=${rel//\\//}
  [ -e "$top$rel" ] || echo "FAIL: README.TXT names $path, which is not there"
done | tee "$work/missing"
[ ! -s "$work/missing" ] || status=1
exit $status
