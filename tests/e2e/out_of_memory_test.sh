#!/usr/bin/env bash
# No room for a memory request ends the run with the run-time error line for
# 203 and the exit steps run: never an abort. The limit is the smallest
# address space in which the usage line can be shown, plus a little: enough
# for everything but the large buffers of a translation. The sanitizer build
# reserves far more address space than that, so it skips.
source "$(dirname "$0")/lib.sh" || exit 1

[ "${KESTREL_SANITIZED:-OFF}" = ON ] && skip "the sanitizer build reserves too much address space"

base=
for limit in $(seq 2000 250 32000); do
  if (ulimit -v "$limit" && "$KESTREL" >/dev/null 2>&1); then base=$limit; break; fi
done
[ -n "$base" ] || skip "the usage line needs more than 32 MiB of address space here"

# Large enough (9 MB) for the run to ask for its full-size buffers: a small
# program gets small ones.
yes $'READ\r' | head -n 1500000 >M.PRG
(ulimit -v $((base + 500)) && "$KESTREL" M >stdout.bin 2>stderr.bin)
RC=$?
expect_eq "exit code at $((base + 500)) KiB" 203 "$RC"
expect_runtime_error "out of memory" 203 stdout.bin
grep -q 'lines processed' stderr.bin && fail "a summary after the failure"
finish
