#!/usr/bin/env bash
# Golden screens: each case of golden_cases.txt is run through the real
# kestrel-screens in a copy of its folder, and its standard output, standard
# error and exit code must be those of golden/<name>.txt byte for byte.
# With --regenerate the golden files are written instead.
#   golden_test.sh KESTREL_SCREENS SOURCE_DIR [--regenerate]
set -u
bin=$1 src=$2 regenerate=${3:-}
here=$src/tests/preview
failed=0
while IFS='|' read -r name folder args; do
  case $name in '#'*|'') continue ;; esac
  work=$(mktemp -d)
  cp -R "$src/$folder/." "$work/"
  got=$(cd "$work" && { COUNTRY=1 LANG=C.UTF-8 "$bin" $args 2>"$work/.stderr"; echo "== exit $?"; } |
        { cat; echo "== standard error"; sed "s#$work#<dir>#g" "$work/.stderr"; }; echo x)
  got=${got%x}
  rm -rf "$work"
  golden=$here/golden/$name.txt
  if [ "$regenerate" = --regenerate ]; then
    printf '%s' "$got" >"$golden"
  elif ! diff -u "$golden" <(printf '%s' "$got") >/dev/null; then
    echo "FAIL $name: output differs from $golden:"
    diff -u "$golden" <(printf '%s' "$got") | head -40
    failed=1
  else
    echo "ok   $name"
  fi
done <"$here/golden_cases.txt"
exit $failed
