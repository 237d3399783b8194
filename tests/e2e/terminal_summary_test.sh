#!/usr/bin/env bash
# The progress field and the summary on a real terminal: after the run the
# pane shows the banner, the names and the summary in the place of the
# progress field, with no count left over, no escape sequence shown as text
# and no colour changed; the cursor rests below the summary.
source "$(dirname "$0")/lib.sh" || exit 1
source "$E2E_DIR/tmux_lib.sh"

# lines in the input | summary row
while IFS='|' read -r lines summary; do
  label="$lines lines"
  seq -f '* line %g' "$lines" | sed 's/$/\r/' >P.PRG

  pane_start "\"$KESTREL\" P"
  expect_eq "$label: exit code" 0 "$(pane_exit_code)"
  expect_pane "$label" rows "$BANNER" "$NOTICE" "" "P.PRG -> P.PAS" "" "$summary"
  expect_eq "$label: cursor" 1,7 "$(pane_cursor)"
  if pane_text -e | grep -q $'\e'; then fail "$label: the console changed colours"; fi
done <<'EOF_CASES'
0|    0 lines processed.
42|   42 lines processed.
40000|40000 lines processed.
123456|123456 lines processed.
EOF_CASES

finish
