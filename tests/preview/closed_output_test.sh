#!/usr/bin/env bash
# Standard output closed at start: kestrel-screens runs as it does with its
# output thrown away (the same exit, messages and page), and no file it
# opens takes the place of standard output, so none is written over.
#   closed_output_test.sh KESTREL_SCREENS EXAMPLES_DIR
set -u
bin=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # run NAME REDIRECT: a run in a fresh copy of the examples
  mkdir "$work/$1" && cp -R "$examples/." "$work/$1/"
  (cd "$work/$1" && eval 'COUNTRY=1 "$bin" --html page.html CUSTENT CUSTENT.PAS' "$2" 2>../$1.err)
  echo $? >"$work/$1.exit"
}
run thrown '>/dev/null'
run closed '>&-'
failed=0
for part in exit err; do
  cmp -s "$work/thrown.$part" "$work/closed.$part" || { echo "FAIL: the $part differs:"; cat "$work/closed.$part"; failed=1; }
done
for f in "$work/thrown"/*; do
  cmp -s "$f" "$work/closed/${f##*/}" || { echo "FAIL: ${f##*/} differs with standard output closed"; failed=1; }
done
[ $failed = 0 ] && echo "ok: the same run with standard output closed, no file written over"
exit $failed
