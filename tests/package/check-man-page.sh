#!/usr/bin/env bash
# check-man-page.sh PAGE [KESTREL]
# The page renders without a single warning, by mandoc's lint and by man-db's
# man -l (groff), whichever of them are installed; rendered 80 wide, no line
# runs past the edge; it is one system's page, without the marks of the
# system blocks of its source. With KESTREL, the version in the page is the
# one the program's banner shows.
set -uo pipefail
page=$1 kestrel=${2:-}
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

marks=$(grep -n '^\.\\" [{}]\(posix\|windows\)$' "$page")
[ -z "$marks" ] || fail "the page holds both systems' blocks, marks and all: $(head -n 2 <<<"$marks" | tr '\n' ' ')"

if command -v mandoc >/dev/null 2>&1; then
  out=$(mandoc -T lint -W warning "$page" 2>&1) || true
  [ -z "$out" ] || fail "mandoc -T lint: $out"
  checked=mandoc
fi
if command -v man >/dev/null 2>&1 && man --help 2>&1 | grep -q -- '--warnings'; then
  warnings=$(mktemp)
  rendered=$(MANWIDTH=80 man --warnings -E ascii -l "$page" 2>"$warnings")
  [ ! -s "$warnings" ] || fail "man -l: $(cat "$warnings")"
  rm -f "$warnings"
  grep -q '^EXIT STATUS' <<<"$rendered" || fail "man -l rendered no EXIT STATUS section"
  wide=$(awk 'length > 80' <<<"$rendered")
  [ -z "$wide" ] || fail "lines wider than 80 columns:"$'\n'"$wide"
  checked="${checked:+$checked and }man"
fi
if [ -z "${checked:-}" ]; then
  echo "SKIP: neither mandoc nor man-db's man is installed (apt-get install mandoc man-db)"
  exit 77
fi

if [ -n "$kestrel" ]; then
  banner=$("$kestrel" 2>&1 >/dev/null </dev/null | head -n 1)
  version=${banner#Kestrel - V}
  [ "$version" != "$banner" ] || fail "unexpected banner: $banner"
  grep -q "^\.TH KESTREL 1 [^ ]* \"Kestrel $version\"" "$page" ||
    fail "the page's title line does not carry the version $version of the banner"
fi

[ "$status" = 0 ] && echo "the man page renders cleanly ($checked)"
exit "$status"
