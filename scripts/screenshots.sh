#!/usr/bin/env bash
# Regenerates the README's screenshots from the real panel: the x64 build under Wine on a private
# Xvfb, with the demo driver store, each of the three pages in English and in Japanese, saved as
# docs/screenshots/<language>-<page>.png, and the colour page at 150 % as <language>-colour-150.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/demo-env.sh

build_demo
trap stop_wine_and_xvfb EXIT
start_xvfb
mkdir -p docs/screenshots
for language in en ja; do
    locale=en_US.UTF-8
    [ "$language" = ja ] && locale=ja_JP.UTF-8
    prepare_demo_prefix
    start_demo_panel "$locale"
    page=0
    for name in colour hotkey sysinfo; do
        wine "$demo_bin/panel_window.exe" page "$page"
        sleep 2  # the system information page asks DxDiag and WMI the first time it shows
        shoot_screen "docs/screenshots/$language-$name.png"
        page=$((page + 1))
    done
    close_demo_panel
done
# The colour page at 150 % (144 dpi), in a prefix of its own: the scale stays out of the first.
wineserver -k
for language in en ja; do
    locale=en_US.UTF-8
    [ "$language" = ja ] && locale=ja_JP.UTF-8
    prepare_demo_prefix 144
    start_demo_panel "$locale"
    shoot_screen "docs/screenshots/$language-colour-150.png"
    close_demo_panel
done
echo "Screenshots in docs/screenshots/"
