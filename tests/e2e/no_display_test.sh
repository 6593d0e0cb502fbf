#!/usr/bin/env bash
# Without a display the program says why on standard error and fails, whether
# no display is set or the one named cannot be opened.
set -euo pipefail
VARNO=$(readlink -f "$1")
DATA=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

check() {
    local what=$1 expected=$2
    shift 2
    local status=0
    (cd "$DATA" && exec env "$@" "$VARNO") >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
    if [ "$status" -eq 0 ]; then
        echo "FAIL: $what: exit status 0" >&2
        exit 1
    fi
    if ! grep -q "$expected" "$WORK/err"; then
        echo "FAIL: $what: standard error does not say '$expected':" >&2
        sed 's/^/  /' "$WORK/err" >&2
        exit 1
    fi
}

check "no DISPLAY" "no display is set" -u DISPLAY
# A display number far above any the tests start.
check "an unreachable display" 'cannot open the display ":987"' DISPLAY=:987
echo "PASS"
