#!/usr/bin/env bash
# kestrel-screens on a real terminal (a tmux pane): the screen is drawn in
# its colours under its title, the fields in reverse video, a pair too wide
# for the pane is listed as its differences, all in view, and a program's
# control bytes show as glyphs, never acting on the terminal.
#   terminal_test.sh KESTREL_SCREENS EXAMPLES_DIR
source "$(dirname "$0")/../e2e/lib.sh" || exit 1
source "$E2E_DIR/tmux_lib.sh"
examples=$2
cp "$examples"/CUSTENT.PRG "$examples"/CUSTENT.PAS "$examples"/CUSTOMER.DBF .

# The screen's 25 rows and the title above them: the last rows of the pane's
# history once the run has ended.
pane_start "\"$KESTREL\" CUSTENT; echo"
expect_eq "exit code" 0 "$(pane_exit_code)"
shown=$(pane_text -S -40)
grep -q '^CUSTENT.PRG lines 9-29$' <<<"$shown" || fail "no title line: $shown"
grep -q 'Enter a new customer' <<<"$shown" || fail "the screen's text is not shown"
grep -q '║  │   Name:             ░░░░░' <<<"$shown" || fail "the frames and fields are not drawn"
# A field in reverse video: black on light grey.
pane_text -e -S -40 | grep -q $'\e\\[30m\e\\[47m░░░░░' || fail "the fields are not in reverse video"

# A pair in a pane of 80 columns: its differences, from the summary on, in
# view at the end (a line edited in the Pascal, so that one is listed).
sed -i 's/Enter a new customer/Enter a customer/' CUSTENT.PAS
pane_start "\"$KESTREL\" CUSTENT CUSTENT.PAS; echo"
pane_exit_code >/dev/null
shown=$(pane_text)
grep -q '^1 screen; 19 @ statements' <<<"$shown" || fail "the summary scrolled away: $shown"
grep -q 'too narrow for a pair side by side: only what differs is listed' <<<"$shown" || fail "not the differences form: $shown"
grep -q '! screen 1, CUSTENT.PRG line 11 (CUSTENT.PAS line 27): ' <<<"$shown" ||
  fail "the edited line is not listed: $shown"

# Control bytes of a program: a clear-screen sequence and a bell in a SAY text.
printf '@ 01,00 SAY "\033[2J\a here"\r\n' >HOSTILE.PRG
pane_start "\"$KESTREL\" HOSTILE; echo"
expect_eq "hostile: exit code" 0 "$(pane_exit_code)"
grep -q '^HOSTILE.PRG line 1$' <<<"$(pane_text -S -40)" || fail "the title scrolled away: the screen was cleared"
grep -q '←\[2J• here' <<<"$(pane_text -S -40)" || fail "the control bytes are not shown as glyphs"

finish
