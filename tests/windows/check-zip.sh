#!/usr/bin/env bash
# check-zip.sh BUILD_DIR CPACK WINE_RUN WINE_PREFIX
# The Windows ZIP, made afresh: kestrel.exe, kestrel-screens.exe and
# kestrel-survey.exe at its top with README.TXT, KESTREL.TXT, SCREENS.TXT and
# SURVEY.TXT (CR LF text), the examples beside them; unpacked, its kestrel.exe
# translates the example to the checked-in output, and its kestrel-survey.exe
# surveys the examples.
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
for f in kestrel.exe kestrel-screens.exe kestrel-survey.exe README.TXT KESTREL.TXT SCREENS.TXT \
         SURVEY.TXT examples/CUSTENT.PRG examples/CUSTENT.PAS examples/CUSTOMER.DBF \
         examples/MENU.PRG examples/MENU.PAS; do
  [ -f "$top/$f" ] || fail "the ZIP has no $f"
done
for f in README.TXT KESTREL.TXT SCREENS.TXT SURVEY.TXT; do
  if LC_ALL=C grep -q $'[^\r]$' "$top/$f" || LC_ALL=C grep -q $'\b' "$top/$f"; then
    fail "$f is not plain CR LF text"
  fi
done
grep -q 'EXIT STATUS' "$top/KESTREL.TXT" || fail "KESTREL.TXT is not the manual"
grep -q 'kestrel-screens' "$top/SCREENS.TXT" || fail "SCREENS.TXT is not the manual of kestrel-screens"
grep -q 'kestrel-survey' "$top/SURVEY.TXT" || fail "SURVEY.TXT is not the manual of kestrel-survey"

(cd "$top/examples" && rm -f CUSTENT.PAS && "$wine_run" "$prefix" "$top/kestrel.exe" CUSTENT \
   >/dev/null 2>&1 </dev/null) || fail "kestrel.exe from the ZIP did not run"
cmp -s "$top/examples/CUSTENT.PAS" "$(dirname "$0")/../../examples/CUSTENT.PAS" ||
  fail "kestrel.exe from the ZIP does not make the checked-in CUSTENT.PAS"
survey=$(cd "$top" && "$wine_run" "$prefix" "$top/kestrel-survey.exe" examples 2>/dev/null </dev/null)
grep -q '^CUSTENT.PRG: complete' <<<"${survey//$'\r'/}" ||
  fail "kestrel-survey.exe from the ZIP did not survey the examples: $survey"
exit $status
