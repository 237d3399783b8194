#!/usr/bin/env bash
# Through the real kestrel-screens: a page is never written over a file the
# run reads or over a file that is not a page of its own, each left byte for
# byte; a page that cannot be written whole (the file size limit standing in
# for a full disk) leaves no page and the old one as it was; a closed pipe
# ends the run quietly with the outcome it had decided, not by SIGPIPE.
#   no_loss_test.sh KESTREL_SCREENS EXAMPLES_DIR
set -u
bin=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$examples/." "$work/"
cd "$work" || exit 1
printf 'my notes\r\n' >NOTES.TXT
ln CUSTENT.PRG ALIAS.PRG
failed=0
fail() { echo "FAIL: $*"; failed=1; }
refused() {  # refused PAGE FILE... : exit 2, PAGE unchanged, no work file
  local page=$1; shift
  cp "$page" "$work/.before"
  COUNTRY=1 "$bin" --html "$page" "$@" >/dev/null 2>"$work/.err"
  local code=$?
  [ $code = 2 ] || fail "--html $page $*: exit $code, not 2"
  cmp -s "$page" "$work/.before" || fail "--html $page $*: $page was changed"
  [ ! -e "$page.kestrel-screens-part" ] || fail "--html $page $*: a work file is left"
  grep -q 'left as it is' "$work/.err" || fail "--html $page $*: $(cat "$work/.err")"
}
refused CUSTOMER.DBF CUSTENT
refused CUSTENT.PAS CUSTENT CUSTENT.PAS
refused CUSTENT.PRG CUSTENT
refused ALIAS.PRG CUSTENT
refused NOTES.TXT CUSTENT

# A page of its own is written over; one cut short by the size limit is not.
COUNTRY=1 "$bin" --html page.html CUSTENT CUSTENT.PAS >/dev/null 2>&1 || fail "the page was not written"
cp page.html old.html
(ulimit -f 4; COUNTRY=1 "$bin" --html page.html MENU MENU.PAS >/dev/null 2>"$work/.err")
code=$?
[ $code = 2 ] || fail "a page past the size limit: exit $code, not 2"
cmp -s page.html old.html || fail "a page past the size limit changed the old page"
[ ! -e page.html.kestrel-screens-part ] || fail "a page past the size limit left its work file"
(ulimit -f 4; COUNTRY=1 "$bin" --html new.html MENU MENU.PAS >/dev/null 2>&1)
[ ! -e new.html ] || fail "a page past the size limit was left half written"

# A closed pipe: the decided outcome (1: MENU's GET is drawn otherwise).
COUNTRY=1 "$bin" MENU MENU.PAS 2>"$work/.err" | head -1 >/dev/null
code=${PIPESTATUS[0]}
[ "$code" = 1 ] || fail "a closed pipe: exit $code, not 1"
[ ! -s "$work/.err" ] || fail "a closed pipe: $(cat "$work/.err")"

[ $failed = 0 ] && echo "ok: nothing written over, nothing half written, a closed pipe quiet"
exit $failed
