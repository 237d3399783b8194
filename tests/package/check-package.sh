#!/usr/bin/env bash
# check-package.sh BUILD_DIR SOURCE_DIR [CPACK]
# Builds the Debian package from BUILD_DIR, installs it with dpkg -i, runs the
# installed kestrel on the packaged example, checks the installed man page
# and licence and removes the package again. It changes the system it runs
# on, so it runs only where CI=true and as root.
set -euo pipefail
build=$1 source=$2 cpack=${3:-cpack}

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "${CI:-}" = true ] || skip "installs a package into this system; runs only with CI=true"
[ "$(id -u)" = 0 ] || skip "installing with dpkg -i needs root"
for tool in dpkg dpkg-deb man "$cpack"; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
if dpkg-query -W -f='${Status}' kestrel 2>/dev/null | grep -q ' installed$'; then
  skip "a kestrel package is installed already; this test leaves it alone"
fi
[ ! -e /usr/bin/kestrel ] || skip "/usr/bin/kestrel exists outside any package; this test leaves it alone"

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then dpkg -r kestrel >/dev/null 2>&1 || echo "could not remove kestrel" >&2; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The package.
(cd "$build" && "$cpack" -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/deb/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = kestrel ] || fail "the package is not called kestrel"
version=$(dpkg-deb -f "$deb" Version)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kestrel ./usr/share/man/man1/kestrel.1 ./usr/share/doc/kestrel/examples/CUSTENT.PRG \
            ./usr/bin/kestrel-screens ./usr/share/man/man1/kestrel-screens.1 \
            ./usr/bin/kestrel-survey ./usr/share/man/man1/kestrel-survey.1 \
            ./usr/share/doc/kestrel/NEWS.md ./usr/share/doc/kestrel/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "the package holds no $path"
done

# Installed.
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
installed=1
[ -x /usr/bin/kestrel ] || fail "dpkg -i installed no /usr/bin/kestrel"

# One version: the package's x.y.z is the banner's Vxx.yy.
IFS=. read -r major minor _ <<<"$version"
expected=$(printf 'Kestrel - V%02d.%02d' "$major" "$minor")
banner=$(/usr/bin/kestrel 2>&1 >/dev/null </dev/null | head -n 1)
[ "$banner" = "$expected" ] || fail "package version $version, but the banner is: $banner"
shown=$(/usr/bin/kestrel --version)
[ "$shown" = "$expected (release $version)" ] || fail "package version $version, but --version says: $shown"

# The licence, as Debian keeps it.
if [ -f /usr/share/doc/kestrel/copyright ]; then
  cmp -s /usr/share/doc/kestrel/copyright "$source/LICENSE" ||
    fail "/usr/share/doc/kestrel/copyright is not the repository's LICENSE"
fi

# The packaged example; where dpkg is told to leave out /usr/share/doc, the
# one from the source tree.
examples=/usr/share/doc/kestrel/examples
if [ ! -f "$examples/CUSTENT.PRG" ]; then
  echo "note: $examples is not installed (dpkg path-exclude?); using the source tree's examples"
  examples=$source/examples
fi
[ "$(command -v kestrel)" = /usr/bin/kestrel ] || fail "kestrel on PATH is $(command -v kestrel)"
python3 "$source/tests/golden/run_cases.py" --bin /usr/bin --examples "$examples" ||
  fail "the installed kestrel translates an example differently from its checked-in .PAS"

# The installed kestrel-screens draws the packaged example's screen.
screens_out=$(cd "$examples" && /usr/bin/kestrel-screens CUSTENT) ||
  fail "the installed kestrel-screens failed on CUSTENT"
grep -q "Enter a new customer" <<<"$screens_out" || fail "the installed kestrel-screens drew no CUSTENT screen"

# The installed kestrel-survey surveys the packaged examples, writing only
# where it is told.
survey_work=$(mktemp -d)
survey_out=$(/usr/bin/kestrel-survey --json "$survey_work/s.json" "$examples") ||
  [ $? = 1 ] || fail "the installed kestrel-survey failed on the examples"
grep -q '^CUSTENT.PRG: complete' <<<"$survey_out" || fail "the installed kestrel-survey gave no CUSTENT row"
grep -q '"path":"MENU.PRG"' "$survey_work/s.json" || fail "the installed kestrel-survey wrote no MENU record"
rm -rf "$survey_work"

# The installed man page: found on the man path, and rendered without a warning.
[ -f /usr/share/man/man1/kestrel.1 ] ||
  fail "/usr/share/man/man1/kestrel.1 is missing after dpkg -i (dpkg path-exclude for /usr/share/man?)"
[ "$(man -w kestrel)" = /usr/share/man/man1/kestrel.1 ] || fail "man -w kestrel gives $(man -w kestrel)"
warnings=$(MANWIDTH=80 man --warnings -l /usr/share/man/man1/kestrel.1 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man -l warns: $warnings"

# Removed.
dpkg -r kestrel >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
installed=0
for path in /usr/bin/kestrel /usr/share/man/man1/kestrel.1 /usr/bin/kestrel-screens \
            /usr/bin/kestrel-survey; do
  [ ! -e "$path" ] || fail "$path is still there after dpkg -r"
done
echo "kestrel $version: built, installed, ran, rendered its man page and was removed"
