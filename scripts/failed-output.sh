#!/usr/bin/env bash
# Prints what each failed test of the last ctest run in a build folder wrote
# (its last 150 lines), so that it stands at the end of a long run's output.
# Argument: the build folder.
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  / Testing: / { name = $0; sub(/.* Testing: /, "", name); n = 0; keep = 1 }
  keep { block[++n] = $0 }
  /^Test Failed\./ || /^Test Not Run\./ { failed = 1 }
  / end time: / && keep {
    if (failed) {
      print "== output of the failed test " name
      first = n > 150 ? n - 149 : 1
      for (i = first; i <= n; i++) print block[i]
    }
    keep = 0; failed = 0
  }
' "$log"
