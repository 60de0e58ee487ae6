#!/usr/bin/env bash
# Builds the x64 panel and runs it under Wine in a prefix of its own, with the demo driver store
# and the stand-in driver programs. With a DISPLAY the window opens there; without one it runs on
# a private Xvfb, and a screenshot is saved before the panel is closed.
# "scripts/run.sh ja" starts it under a Japanese (Japan) user locale.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/wine-env.sh

locale=en_US.UTF-8
[ "${1:-}" = ja ] && locale=ja_JP.UTF-8

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)" --target quelvane dadizoda zevad zivezavo panel_window >/dev/null
bin="$QUELVANE_ROOT/build/win64/bin"

trap stop_wine_and_xvfb EXIT
[ -n "${DISPLAY:-}" ] || start_xvfb
ensure_prefix "$QUELVANE_ROOT/build/wine/run-prefix"
start_wineserver

# Japanese dialog texts need a Japanese font behind the templates' "MS UI Gothic".
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAGothic /f >/dev/null 2>&1
# A fresh demo store on every run, so the panel always starts from the same values.
wine regedit /S "$(winepath -w "$QUELVANE_ROOT/demo/driver-store.reg")" >/dev/null 2>&1
# The driver's programs live in the system directory, where the panel looks for them.
cp "$bin/dadizoda.exe" "$bin/zevad.exe" "$bin/zivezavo.exe" "$WINEPREFIX/drive_c/windows/system32/"
export QUELVANE_STANDIN_LOG
QUELVANE_STANDIN_LOG=$(winepath -w "$QUELVANE_ROOT/build/win64/standin.log")
# The first instances start from the build folder: the wine command does not start programs of
# its own from system32 (the panel, running inside Wine, does).
for program in dadizoda zevad zivezavo; do
    wine "$bin/$program.exe" </dev/null >/dev/null 2>&1 &
done

LC_ALL=$locale wine "$bin/quelvane.exe" </dev/null >/dev/null 2>&1 &
panel=$!
if [ -z "${xvfb_pid}" ]; then
    echo "Quelvane is running on $DISPLAY; close its window to end."
    wait "$panel" || true
    exit 0
fi

wine "$bin/panel_window.exe" wait
sleep 1  # the first curve picture is drawn 10 ms after the window is shown; let the paint settle
shot="$QUELVANE_ROOT/build/win64/quelvane-screenshot.png"
import -window root png:- | convert - -trim +repage "$shot"
wine "$bin/panel_window.exe" close
wait "$panel" || true
echo "Screenshot: $shot"
