#!/bin/sh
# A program of a few MB in the style people write dBASE by hand, translated
# free form, then checked against the record of where each statement must
# be drawn: at least 98 % in place, none elsewhere, no decoy with a call.
#
#   placement_test.sh GEN_HANDWRITTEN KESTREL PLACEMENT_CHECK MEGABYTES
set -u
gen=${1:?usage: $0 gen_handwritten kestrel placement_check.py megabytes}
kestrel=$2
check=$3
megabytes=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-placement.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

"$gen" "$megabytes" HAND.PRG HAND.PLACES || exit 1
# Exit 0 or 120 (lines left for hand) is a run that went to its last line.
"$kestrel" --free-form HAND.PRG HAND.PAS 2>console.log
code=$?
if [ "$code" -ne 0 ] && [ "$code" -ne 120 ]; then
  echo "FAIL: kestrel --free-form exited with $code"
  cat console.log
  exit 1
fi
tail -n 2 console.log
python3 "$check" HAND.PRG HAND.PAS HAND.PLACES --at-least 0.98
