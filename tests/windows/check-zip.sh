#!/usr/bin/env bash
# check-zip.sh BUILD_DIR CPACK WINE_RUN WINE_PREFIX
# The Windows ZIP, made afresh and read as a Windows user reads it: the
# three programs at its top with README.TXT, the manuals, NEWS.TXT and the
# examples, every text file CR LF; the documents written for Windows (cmd.exe
# and PowerShell, not a shell); each program's --help naming its manual
# beside it, --version the ZIP's version; a redirected console log naming an
# accented table in the code page, never "?"; and the example translated to
# the checked-in output, and the examples surveyed by README.TXT's command.
set -uo pipefail
build=$1 cpack=$2 wine_run=$3 prefix=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G ZIP failed"; exit 1; }
zip=$(ls "$work"/out/kestrel-*-win64.zip 2>/dev/null | head -n 1)
[ -n "$zip" ] || { fail "no kestrel-*-win64.zip made"; exit 1; }
mkdir "$work/unpacked" && (cd "$work/unpacked" && cmake -E tar xf "$zip") || fail "the ZIP does not unpack"
top=$(ls -d "$work"/unpacked/kestrel-*-win64)
texts=(README.TXT KESTREL.TXT SCREENS.TXT SURVEY.TXT NEWS.TXT examples/README.TXT)
for f in kestrel.exe kestrel-screens.exe kestrel-survey.exe "${texts[@]}" examples/CUSTENT.PRG examples/CUSTENT.PAS \
         examples/CUSTOMER.DBF examples/MENU.PRG examples/MENU.PAS; do
  [ -f "$top/$f" ] || fail "the ZIP has no $f"
done
[ ! -e "$top/examples/README.md" ] || fail "the ZIP has the repository's examples/README.md"
for f in "${texts[@]}" examples/CUSTENT.PRG examples/MENU.PRG examples/CUSTENT.PAS examples/MENU.PAS; do
  if [ -f "$top/$f" ] && { LC_ALL=C grep -q $'[^\r]$' "$top/$f" || LC_ALL=C grep -q $'\b' "$top/$f"; }; then
    fail "$f is not plain CR LF text"
  fi
done
for f in "${texts[@]}"; do
  wide=$(tr -d '\r' <"$top/$f" | awk 'length > 80')
  [ -z "$wide" ] || fail "$f has lines wider than an 80-column window: $wide"
done
# A document for Windows holds each of its cmd.exe and PowerShell phrases,
# and nothing of a shell on Linux.
expect_in() {  # FILE PHRASE...
  local f=$1 phrase
  shift
  for phrase in "$@"; do grep -qF -- "$phrase" "$top/$f" || fail "$f does not say: $phrase"; done
}
refuse_in() {  # FILE PHRASE...
  local f=$1 phrase
  shift
  for phrase in "$@"; do ! grep -qF -- "$phrase" "$top/$f" || fail "$f says, as for Linux: $phrase"; done
}
linux_only=('COUNTRY=49 kestrel' '/usr/share' 'man kestrel' 'apt-get' 'sudo' '$prg' 'TERM=dumb' 'TERM is' 'LC_ALL' 'cp -r')
expect_in README.TXT 'cmd.exe' 'PowerShell' 'set COUNTRY=49' 'for %f in (*.PRG) do' '$env:COUNTRY' \
  'KESTREL.TXT' 'SCREENS.TXT' 'SURVEY.TXT' '$LASTEXITCODE' '%errorlevel%' '    255' '    6 ' '    32' '    210' \
  'kestrel-survey.exe' 'kestrel-survey --html survey examples'
refuse_in README.TXT "${linux_only[@]}"
expect_in KESTREL.TXT 'EXIT STATUS' 'set COUNTRY=49' 'for %%f in (*.PRG) do (' '..\kestrel CUSTENT' 'NAMES ON WINDOWS'
refuse_in KESTREL.TXT "${linux_only[@]}" 'DOS NAMES ON LINUX'
expect_in SCREENS.TXT 'kestrel-screens' '..\kestrel-screens CUSTENT' 'KESTREL.TXT'
refuse_in SCREENS.TXT "${linux_only[@]}"
expect_in SURVEY.TXT 'kestrel-survey' 'EXIT STATUS' 'In a console window' 'set COUNTRY=49' '$env:COUNTRY' \
  '..\app-pas' 'start ..\app-survey\index.html' 'APP >NUL' 'findstr /v' 'ConvertFrom-Json' 'Ctrl-Break' \
  'KESTREL.TXT' 'SCREENS.TXT' 'SURVEY.TXT, beside kestrel-survey.exe'
refuse_in SURVEY.TXT "${linux_only[@]}" '/dev/null' 'grep -v' 'kestrel(1)' 'On a terminal'
expect_in examples/README.TXT '..\kestrel CUSTENT' 'kestrel-survey examples'
refuse_in examples/README.TXT '../build' '/usr/share'
expect_in NEWS.TXT '## 1.0.0'

# What each program tells a user: its manual beside it, the ZIP's version.
run_exe() { (cd "$top/examples" && "$wine_run" "$prefix" "$top/kestrel.exe" "$@" </dev/null); }
zip_version=${top##*/kestrel-}
zip_version=${zip_version%-win64}
for pair in kestrel.exe:KESTREL.TXT kestrel-screens.exe:SCREENS.TXT kestrel-survey.exe:SURVEY.TXT; do
  exe=${pair%%:*} manual=${pair#*:}
  help=$(cd "$top/examples" && "$wine_run" "$prefix" "$top/$exe" --help 2>/dev/null </dev/null | tr -d '\r')
  grep -qF "$manual, beside $exe" <<<"$help" || fail "$exe --help does not name $manual beside it: $help"
  ! grep -q 'man kestrel' <<<"$help" || fail "$exe --help names a man page"
  version=$(cd "$top/examples" && "$wine_run" "$prefix" "$top/$exe" --version 2>/dev/null </dev/null | tr -d '\r')
  grep -qF "(release $zip_version)" <<<"$version" || fail "$exe --version says [$version], the ZIP is $zip_version"
done

# README.TXT's loop over a folder, run by cmd.exe in the examples beside a
# program whose table has an accented name (CAFE with E acute, code page
# 437's 0x90): that one program is named as failed, and kestrel.log names its
# table in the code page kestrel.exe writes a redirected console in. Under
# wine, started without a console, that is the ANSI code page of wine's C
# locale, 1252, where E acute is 0xC9.
loop=$(tr -d '\r' <"$top/README.TXT" | sed -n 's/^ *\(for %f in (\*\.PRG) do .*\)$/\1/p' | head -n 1)
[ -n "$loop" ] || fail "README.TXT shows no for %f loop"
printf 'USE CAF\x90\r\n' >"$top/examples/ACCENT.PRG"
windows_top="Z:$(printf '%s' "$top" | tr '/' '\\')"
looped=$(cd "$top/examples" && LC_ALL=C "$wine_run" "$prefix" cmd /c "set PATH=$windows_top;%PATH%& $loop" \
  </dev/null 2>&1 | tr -d '\r')
[ "$(grep -v '^$' <<<"$looped")" = "ACCENT.PRG" ] ||
  fail "README.TXT's loop did not name ACCENT.PRG alone as failed: $looped"
log=$top/examples/kestrel.log
grep -q '^CUSTENT.PRG -> CUSTENT.PAS$' "$log" || fail "kestrel.log holds no run of CUSTENT: $(cat "$log")"
LC_ALL=C grep -q $'CAF\xc9.DBF' "$log" ||
  fail "kestrel.log does not name CAF\xc9.DBF in code page 1252: $(od -c "$log" | head -20)"
rm -f "$top/examples/ACCENT.PRG" "$top/examples/ACCENT.PAS" "$log"

(cd "$top/examples" && rm -f CUSTENT.PAS) && run_exe CUSTENT >/dev/null 2>&1 || fail "kestrel.exe from the ZIP did not run"
cmp -s "$top/examples/CUSTENT.PAS" "$(dirname "$0")/../../examples/CUSTENT.PAS" ||
  fail "kestrel.exe from the ZIP does not make the checked-in CUSTENT.PAS"

# README.TXT's survey of the examples, run by cmd.exe at the ZIP's top: a
# line per program, and the page it says to open.
survey_command=$(tr -d '\r' <"$top/README.TXT" | sed -n 's/^ *\(kestrel-survey --html .*\)$/\1/p' | head -n 1)
[ -n "$survey_command" ] || fail "README.TXT shows no kestrel-survey command"
survey=$(cd "$top" && "$wine_run" "$prefix" cmd /c "$survey_command" 2>/dev/null </dev/null | tr -d '\r')
grep -q '^CUSTENT.PRG: complete' <<<"$survey" ||
  fail "README.TXT's kestrel-survey command did not survey the examples: $survey"
page=$(tr -d '\r' <"$top/README.TXT" | sed -n 's/^ *start \(survey\\.*\)$/\1/p' | head -n 1)
[ -n "$page" ] && [ -f "$top/${page//\\//}" ] || fail "README.TXT's survey wrote no page $page to open"
rm -rf "$top/survey"
exit $status
