#!/usr/bin/env bash
# Builds and runs the benchmarks: the native core benchmark (optimised, no sanitizers), then the
# Windows ones under Wine on a private Xvfb, in-process and against the real exe. Prints medians
# and ratios of one run, and at the end the figures held against their targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/wine-env.sh

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target gamma_ramp_bench >/dev/null
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)" --target curve_picture_wine_bench interaction_wine_bench startup_wine_bench \
    panel_memory_wine_bench quelvane dadizoda zevad zivezavo >/dev/null

out=$(mktemp -d)
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "== Core rebuild (native) =="
build/bench/bench/gamma_ramp_bench --benchmark_min_time=0.5

trap 'stop_wine_and_xvfb; rm -rf "$out"' EXIT
start_xvfb
ensure_prefix "$QUELVANE_ROOT/build/wine/bench-prefix"
start_wineserver
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
echo
echo "== RebuildGammaRamp in-process under Wine (median of 1000 calls) =="
wine build/win64/bin/curve_picture_wine_bench.exe
echo
echo "== Slider move, repaint and Apply in-process under Wine =="
wine build/win64/bin/interaction_wine_bench.exe 2>/dev/null | tee "$out/interaction"
echo
echo "== Start-up, from CreateProcess to the end of the first paint =="
wine build/win64/bin/startup_wine_bench.exe 2>/dev/null | tee "$out/startup"
echo
echo "== The panel's memory, in its own process =="
wine build/win64/bin/panel_memory_wine_bench.exe 2>/dev/null | tee "$out/memory"

# The last number on the first line of a file that matches a pattern.
figure() { grep -m1 "$2" "$out/$1" | grep -oE '[-+]?[0-9]+(\.[0-9]+)?' | tail -n 1; }
echo
echo "== Against the targets =="
printf 'start-up, panel / floor (templates, COM, texts): %5s   (target at most 1.05)\n' "$(figure startup '^panel / floor')"
printf 'start-up, panel / templates with COM:      %5s\n' "$(figure startup '^panel / templates with COM')"
printf 'text fit at a language switch:             %5s us, %s %% of a language switch\n' \
    "$(figure interaction 'so at a switch, about')" "$(figure interaction '^fit / language switch')"
printf 'start-up, panel / plain floor:             %5s\n' "$(figure startup '^panel / plain floor')"
printf 'repaint: %s rebuilds, their share          %5s %% (target at most 3 %%; their WM_NOTIFY handled whole: %s %%)\n' \
    "$(grep -m1 '^repaint of the main dialog' "$out/interaction" | grep -oE '[0-9.]+ rebuilds' | cut -d' ' -f1)" \
    "$(grep -m1 "rebuilds' share" "$out/interaction" | grep -oE '[0-9.]+ %' | cut -d' ' -f1)" \
    "$(grep -m1 'WM_NOTIFY handled, whole' "$out/interaction" | grep -oE '[0-9.]+ %' | cut -d' ' -f1)"
printf 'slider move / rebuild:                     %5s   (target at most 1.1)\n' "$(figure interaction '^move / rebuild')"
memory() { grep -m1 "$1" "$out/memory" | grep -oE '[-+]?[0-9]+\.[0-9]+' | sed -n "$2p"; }
printf 'memory, private bytes: %s MiB after start-up, %s after 2000 slider moves (%s), %s after 4000 (%s)   (target: no growth)\n' \
    "$(memory '^after start-up' 1)" "$(memory '^after 2000' 1)" "$(memory '^growth over 2000' 1)" \
    "$(memory '^after 4000' 1)" "$(memory '^growth over 4000' 1)"
printf 'memory, committed:     %s MiB after start-up, %s after 2000 slider moves (%s), %s after 4000 (%s)\n' \
    "$(memory '^after start-up' 2)" "$(memory '^after 2000' 2)" "$(memory '^growth over 2000' 2)" \
    "$(memory '^after 4000' 2)" "$(memory '^growth over 4000' 2)"
