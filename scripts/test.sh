#!/usr/bin/env bash
# Builds the native, win64 and win32 presets and runs every test: the core natively, then the
# Windows tests of both builds under Wine on a private Xvfb display.
#
#   scripts/test.sh                          everything (what CI runs)
#   scripts/test.sh win64 -- -LE slow        one preset, without the bad-input matrix and the fuzzers
#   scripts/test.sh native win32 -- -R core  any presets, any ctest arguments after --
set -uo pipefail
cd "$(dirname "$0")/.."

presets=()
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        native|win64|win32) presets+=("$1") ;;
        --) shift; ctest_args=("$@"); break ;;
        *) echo "usage: scripts/test.sh [native|win64|win32]... [-- ctest arguments]" >&2; exit 2 ;;
    esac
    shift
done
[ ${#presets[@]} -gt 0 ] || presets=(native win64 win32)

scripts/setup.sh || exit 1
. scripts/wine-env.sh

jobs=$(nproc)
summary=()
failed=0

run_ctest() {  # preset
    local log="build/ctest-$1.log"
    ctest --preset "$1" -j "$jobs" ${ctest_args[@]+"${ctest_args[@]}"} 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    summary+=("$1: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
    [ "$status" -eq 0 ] || failed=1
}

build() {  # preset
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

for preset in "${presets[@]}"; do
    if ! build "$preset"; then
        echo "build of $preset failed" >&2
        exit 1
    fi
done

windows=()
for preset in "${presets[@]}"; do
    if [ "$preset" = native ]; then run_ctest native; else windows+=("$preset"); fi
done

if [ ${#windows[@]} -gt 0 ]; then
    trap stop_wine_and_xvfb EXIT
    start_xvfb || exit 1
    ensure_prefix "$QUELVANE_ROOT/build/wine/test-prefix"
    export QUELVANE_TEST_PREFIX="$WINEPREFIX"
    start_wineserver
    # Without a window manager Wine waits two seconds for one at every destruction of a managed
    # window; the test windows need no management.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    for preset in "${windows[@]}"; do run_ctest "$preset"; done
fi

echo
echo "Summary"
printf '  %s\n' "${summary[@]}"
exit $failed
