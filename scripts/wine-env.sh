# Sourced by the run and test commands: a private Wine prefix, an Xvfb display and a wineserver,
# each started here and ended here by process id.
# shellcheck shell=bash

QUELVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs in a fresh prefix: the panel needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
wineserver_pid=""

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 30 display <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
}

# Makes the prefix once; a prefix is only usable when made after every Wine package is installed.
ensure_prefix() {
    export WINEPREFIX="$1"
    if [ ! -f "$WINEPREFIX/.quelvane-ready" ]; then
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.quelvane-ready"
    fi
}

# A persistent wineserver of our own for the prefix, so that every wine process shares it and it
# can be ended by its pid.
start_wineserver() {
    wineserver -f -p >/dev/null 2>&1 &
    wineserver_pid=$!
    # Wine's own services start with the first program and inherit its output; started here with
    # nothing attached, they cannot hold a test runner's pipe open after its test has ended.
    wine wineboot </dev/null >/dev/null 2>&1
}

stop_wine_and_xvfb() {
    if [ -n "$wineserver_pid" ]; then
        wineserver -k >/dev/null 2>&1 || true
        kill "$wineserver_pid" 2>/dev/null || true
        wait "$wineserver_pid" 2>/dev/null || true
        wineserver_pid=""
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
