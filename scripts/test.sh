#!/usr/bin/env bash
# Builds the native, win64 and win32 presets and runs every test: the core natively, then the
# Windows tests of both builds under Wine on a private Xvfb display.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1
. scripts/wine-env.sh

jobs=$(nproc)
summary=()
failed=0

run_ctest() {  # preset
    local log="build/ctest-$1.log"
    ctest --preset "$1" -j "$jobs" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    summary+=("$1: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
    [ "$status" -eq 0 ] || failed=1
}

build() {  # preset
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

for preset in native win64 win32; do
    if ! build "$preset"; then
        echo "build of $preset failed" >&2
        exit 1
    fi
done

run_ctest native

trap stop_wine_and_xvfb EXIT
start_xvfb || exit 1
ensure_prefix "$QUELVANE_ROOT/build/wine/test-prefix"
export QUELVANE_TEST_PREFIX="$WINEPREFIX"
start_wineserver
# Without a window manager Wine waits two seconds for one at every destruction of a managed
# window; the test windows need no management.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
run_ctest win64
run_ctest win32

echo
echo "Summary"
printf '  %s\n' "${summary[@]}"
exit $failed
