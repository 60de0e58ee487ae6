#!/usr/bin/env bash
# Builds the native, win64 and win32 presets side by side and runs every test: the core natively,
# beside it the Windows tests of both builds from one ctest under Wine, each test in a Wine prefix
# of its own on a private Xvfb display.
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

# Every core by default; QUELVANE_JOBS caps it on a machine shared with other runs.
jobs=${QUELVANE_JOBS:-$(nproc)}
native=0
windows=()
for preset in "${presets[@]}"; do
    if [ "$preset" = native ]; then native=1; else windows+=("$preset"); fi
done

mkdir -p build/logs
rm -f build/logs/*

# The Wine template boots (some 25 s when it is new) while the presets build.
if [ ${#windows[@]} -gt 0 ]; then
    trap stop_wine_and_xvfb EXIT
    start_xvfb || exit 1
    ensure_test_template &
    template_job=$!
fi
build_pids=()
for preset in "${presets[@]}"; do
    (cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs") \
        >"build/logs/build-$preset" 2>&1 &
    build_pids+=($!)
done
failed=0
for i in "${!presets[@]}"; do
    if ! wait "${build_pids[$i]}"; then
        cat "build/logs/build-${presets[$i]}"
        echo "build of ${presets[$i]} failed" >&2
        failed=1
    fi
done
[ $failed -eq 0 ] || exit 1

# Runs ctest, writing its output to the log (and, with "shown", to stdout as it comes), and the
# time at which each test ended beside it, for the summary.
run_ctest() {  # log, shown or quiet, then ctest's arguments
    local log=$1 shown=$2
    shift 2
    echo "$EPOCHREALTIME" >"$log.start"
    ctest "$@" ${ctest_args[@]+"${ctest_args[@]}"} 2>&1 | while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        [ "$shown" = shown ] && printf '%s\n' "$line"
        if [[ $line =~ Test\ +#[0-9]+:\ ([^ ]+)\ .*\ ([0-9.]+)\ sec$ ]]; then
            printf '%s %s %s\n' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "$EPOCHREALTIME" >>"$log.times"
        fi
    done
    return "${PIPESTATUS[0]}"
}

# For each preset (the part of a test's name before its first dot, or the name given): the run's
# wall time to its last test's end and the sum of its tests' own times.
summarise() {  # log, default preset name for names without one
    local start
    start=$(cat "$1.start")
    [ -f "$1.times" ] || { echo "  ${2:-windows}: $(grep -E 'tests passed|No tests were found' "$1" | tail -n 1)"; return; }
    awk -v start="$start" -v plain="$2" '
        { preset = $1; if (plain != "") preset = plain; else sub(/\..*/, "", preset)
          sum[preset] += $2; if ($3 > last[preset]) last[preset] = $3; count[preset]++ }
        END { for (p in sum) printf "  %s: %d tests, %.0f s wall, %.0f s of tests\n", p, count[p], last[p] - start, sum[p] }
    ' "$1.times" | sort
    echo "  $(grep -E 'tests passed|No tests were found' "$1" | tail -n 1)"
}

if [ $native -eq 1 ]; then
    run_ctest build/logs/native quiet --preset native -j "$jobs" &
    native_job=$!
fi

if [ ${#windows[@]} -gt 0 ]; then
    if ! wait "$template_job"; then
        echo "the Wine test template could not be made" >&2
        exit 1
    fi
    start_test_slots "$jobs" || { echo "the Wine prefix slots could not be made" >&2; exit 1; }
    # One ctest for both builds: resource groups and RUN_SERIAL then hold across them.
    dir="$QUELVANE_ROOT/build/windows-tests"
    mkdir -p "$dir"
    {
        echo "# Made by scripts/test.sh: the Windows builds' tests, each name after its build's preset."
        echo "set(QUELVANE_BUILDS ${windows[*]})"
        echo "set(QUELVANE_BUILD_ROOT \"$QUELVANE_ROOT/build\")"
        echo "include(\"$QUELVANE_ROOT/tests/windows_builds.ctest.cmake\")"
    } >"$dir/CTestTestfile.cmake"
    {
        printf '{"version": {"major": 1, "minor": 0}, "local": [{"prefixes": ['
        for i in $(seq 1 "$jobs"); do printf '%s{"id": "%d", "slots": 1}' "$([ "$i" -gt 1 ] && echo ', ')" "$i"; done
        printf ']}]}\n'
    } >"$dir/prefixes.json"
    export QUELVANE_TEST_SLOTS="$test_slots"
    run_ctest build/logs/windows shown --test-dir "$dir" -j "$jobs" --resource-spec-file "$dir/prefixes.json" \
        --output-on-failure || failed=1
    stop_test_slots
    check_test_template || failed=1
fi

if [ $native -eq 1 ]; then
    wait "$native_job" || failed=1
    echo
    cat build/logs/native
fi

echo
echo "Summary"
[ $native -eq 1 ] && summarise build/logs/native native
[ ${#windows[@]} -gt 0 ] && summarise build/logs/windows ""
exit $failed
