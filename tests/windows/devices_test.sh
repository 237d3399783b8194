#!/usr/bin/env bash
# devices_test.sh KESTREL_EXE WINE_RUN WINE_PREFIX
# What only Windows names: the output NUL is the null device, written to the
# end (exit 0, the summary) and never made a file; and a FIFO input whose
# writer goes away mid-line is at its end, its last piece a line of its own.
set -u
exe=$(realpath "$1") wine_run=$(realpath "$2") prefix=$(realpath -m "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-wind.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
cd "$work" || exit 1

printf '* a\r\n@ 05,10 SAY "x"\r\n' >IN.PRG
env LC_ALL=C TERM=dumb "$wine_run" "$prefix" "$exe" IN.PRG NUL >stdout 2>console </dev/null
rc=$?
[ "$rc" = 77 ] && { echo "SKIP: wine is missing"; exit 77; }
[ "$rc" = 0 ] || fail "IN.PRG NUL: exit $rc: $(tail -c 200 console)"
grep -q '    2 lines processed\.' console || fail "IN.PRG NUL: no summary: $(tail -c 200 console)"
[ ! -s stdout ] || fail "IN.PRG NUL: standard output $(cat stdout)"
ls | grep -qi '^nul$' && fail "IN.PRG NUL: a file NUL was made"

mkfifo PIPE.PRG
{ printf '* one\r\n* tw'; } >PIPE.PRG &
env LC_ALL=C TERM=dumb "$wine_run" "$prefix" "$exe" PIPE.PRG >stdout 2>console </dev/null
rc=$?
wait
[ "$rc" = 0 ] || fail "FIFO input: exit $rc: $(tail -c 200 console)"
[ "$(tail -c 17 PIPE.PAS 2>/dev/null | tr -d '\r')" = $'{* one}\n{* tw}' ] ||
  fail "FIFO input: the output does not end with both lines: $(tail -c 40 PIPE.PAS | od -c)"
exit $status
