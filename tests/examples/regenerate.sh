#!/usr/bin/env bash
# regenerate.sh KESTREL EXAMPLES_DIR STEM
# Translates STEM.PRG in a copy of EXAMPLES_DIR (so that its tables are found
# in the current directory of the run, as they are when the checked-in files
# were made) and compares the result with the checked-in STEM.PAS.
set -euo pipefail
kestrel=$1 examples=$2 stem=$3

fail() { echo "examples/$stem: $*" >&2; exit 1; }

[ -f "$examples/$stem.PAS" ] ||
  fail "no $stem.PAS beside $stem.PRG; make it with: cd examples && kestrel $stem"

# An editor that saved the program with LF line ends would change what it
# tests: every line of an example ends in CR LF.
if LC_ALL=C grep -qv $'\r$' "$examples/$stem.PRG" ||
   [ "$(tail -c 2 "$examples/$stem.PRG" | od -An -tx1 | tr -d ' \n')" != 0d0a ]; then
  fail "$stem.PRG has a line that does not end in CR LF"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cp -R "$examples"/. "$work/run"/
rm -f "$work/run/$stem.PAS"

rc=0
(cd "$work/run" && env -u COUNTRY LC_ALL=C TERM=dumb "$kestrel" "$stem" \
   >"$work/stdout" 2>"$work/console") || rc=$?
[ "$rc" = 0 ] || { cat "$work/console" "$work/stdout" >&2; fail "kestrel exited with $rc"; }
[ ! -s "$work/stdout" ] || fail "standard output is not empty: $(cat "$work/stdout")"
if LC_ALL=C grep -q $'\e' "$work/console"; then fail "the console log holds an escape sequence"; fi
tail -n 1 "$work/console" | grep -q ' lines processed\.$' ||
  fail "the console log does not end with the summary line"

for table in "$examples"/*.DBF; do
  [ -e "$table" ] || continue
  cmp -s "$table" "$work/run/${table##*/}" || fail "the run changed ${table##*/}"
done

if ! cmp -s "$examples/$stem.PAS" "$work/run/$stem.PAS"; then
  if diff <(tr -d '\r' <"$examples/$stem.PAS") <(tr -d '\r' <"$work/run/$stem.PAS") >&2; then
    echo "(only the line ends differ)" >&2
  fi
  fail "$stem.PAS differs from what kestrel makes now (cd examples && kestrel $stem)"
fi
