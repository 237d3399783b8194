#!/usr/bin/env bash
# check-resources.sh WINE_RUN WINE_PREFIX RESOURCES_CHECK PROGRAM.exe VERSION LICENSE
# What Windows reads of PROGRAM.exe's resources (GetFileVersionInfo, the
# RT_MANIFEST resource): the version of project(VERSION), which --version
# shows too where the program takes it, the copyright line of LICENSE, and
# a manifest that declares the program aware of long paths.
set -uo pipefail
wine_run=$1 prefix=$2 check=$3 exe=$4 version=$5 license=$6
status=0
fail() { echo "FAIL: $(basename "$exe"): $*"; status=1; }

read_out=$("$wine_run" "$prefix" "$check" "$exe" </dev/null 2>&1 | tr -d '\r')
rc=$?
[ "$rc" = 77 ] && { echo "$read_out"; exit 77; }
[ "$rc" = 0 ] || fail "resources_check: $read_out"
expect_line() { grep -qxF "$1" <<<"$read_out" || fail "no line [$1] in: $read_out"; }
expect_line "fixed: $version.0"
expect_line "FileVersion: $version"
expect_line "ProductVersion: $version"
expect_line "OriginalFilename: $(basename "$exe")"
expect_line "LegalCopyright: $(grep -m 1 '^Copyright ' "$license")"
manifest=$(sed -n '/^manifest:$/,$p' <<<"$read_out")
grep -Eq '<longPathAware[^>]*>true</longPathAware>' <<<"$manifest" ||
  fail "the manifest does not declare long-path awareness: $manifest"
grep -q "version=\"$version.0\"" <<<"$manifest" || fail "the manifest's identity is not version $version.0"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" ||
  fail "the manifest asks for more than the user's own rights"

# A program that takes --version must show the same release there.
if shown=$("$wine_run" "$prefix" "$exe" --version </dev/null 2>/dev/null | tr -d '\r'); then
  grep -q "$version" <<<"$shown" || fail "--version says [$shown], not release $version"
else
  echo "note: $(basename "$exe") takes no --version"
fi
[ "$status" = 0 ] && echo "$(basename "$exe"): version $version and a long-path manifest"
exit $status
