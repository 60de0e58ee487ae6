#!/usr/bin/env bash
# Builds the x64 panel and runs it under Wine in a prefix of its own, with the demo driver store
# and the stand-in driver programs. With a DISPLAY the window opens there; without one it runs on
# a private Xvfb, and a screenshot is saved before the panel is closed.
# "scripts/run.sh ja" starts it under a Japanese (Japan) user locale.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/demo-env.sh

locale=en_US.UTF-8
[ "${1:-}" = ja ] && locale=ja_JP.UTF-8

build_demo
trap stop_wine_and_xvfb EXIT
[ -n "${DISPLAY:-}" ] || start_xvfb
prepare_demo_prefix

if [ -z "${xvfb_pid}" ]; then
    LC_ALL=$locale wine "$demo_bin/quelvane.exe" </dev/null >/dev/null 2>&1 || true
    exit 0
fi
start_demo_panel "$locale"
shot="$QUELVANE_ROOT/build/win64/quelvane-screenshot.png"
shoot_screen "$shot"
close_demo_panel
echo "Screenshot: $shot"
