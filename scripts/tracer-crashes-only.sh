#!/usr/bin/env bash
# Succeeds when every failed test of the last ctest run in a build folder
# passed its own checks and failed only because the leak checker's tracer
# crashed after it ("Tracer caught signal"); fails when any failed for another
# reason, or when none failed. Argument: the build folder.
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 1
awk '
  / Testing: / { keep = 1; passed = 0; tracer = 0; failed = 0 }
  keep && /^\[  PASSED  \] / { passed = 1 }
  keep && /^Tracer caught signal/ { tracer = 1 }
  /^Test Failed\./ || /^Test Not Run\./ { failed = 1 }
  / end time: / && keep {
    if (failed) { any = 1; if (!(passed && tracer)) other = 1 }
    keep = 0
  }
  END { exit (any && !other) ? 0 : 1 }
' "$log"
