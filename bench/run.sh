#!/usr/bin/env bash
# Builds and runs the benchmarks: the native core benchmark (optimised, no sanitizers), then the
# Windows one in-process under Wine on a private Xvfb. Prints medians and ratios of one run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/wine-env.sh

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target gamma_ramp_bench >/dev/null
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)" --target curve_picture_wine_bench interaction_wine_bench startup_wine_bench \
    quelvane dadizoda zevad zivezavo >/dev/null

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo
echo "== Core rebuild (native) =="
build/bench/bench/gamma_ramp_bench --benchmark_min_time=0.5

trap stop_wine_and_xvfb EXIT
start_xvfb
ensure_prefix "$QUELVANE_ROOT/build/wine/test-prefix"
start_wineserver
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
echo
echo "== RebuildGammaRamp in-process under Wine (median of 1000 calls) =="
wine build/win64/bin/curve_picture_wine_bench.exe
echo
echo "== Slider move, repaint and Apply in-process under Wine =="
wine build/win64/bin/interaction_wine_bench.exe 2>/dev/null
echo
echo "== Start-up, from CreateProcess to the first curve picture =="
wine build/win64/bin/startup_wine_bench.exe 2>/dev/null
