# Sourced by the run and test commands: a private Wine prefix, an Xvfb display and a wineserver,
# each started here and ended here by process id.
# shellcheck shell=bash

QUELVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs in a fresh prefix: the panel needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
wineserver_pid=""

# Starts Xvfb on a free display and exports DISPLAY; its screen is the argument (1280x1024x24 when
# none is given).
start_xvfb() {
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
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

# The tests' prefixes: one template, booted once and never run in, and per worker a slot copied from
# it, each with a wineserver of its own, so that a named object or a registry key of one test cannot
# meet another's.
test_template="$QUELVANE_ROOT/build/wine/test-template"
test_slots="$QUELVANE_ROOT/build/wine/test-slots"
slots_made=0

# Boots the template once and sets what the tests need. The prefix's wineserver has ended when this
# returns, so its .reg files hold every change and it may be copied.
ensure_test_template() {
    [ -f "$test_template/.quelvane-test-template" ] && return 0
    (
        ensure_prefix "$test_template"
        # Without a window manager Wine waits two seconds for one at every destruction of a managed
        # window; the test windows need no management.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
        # A program that crashes ends at once instead of being held by Wine's debugger, in both
        # registry views ("wine reg" alone is the 32-bit program, which sees the 32-bit view).
        wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f /reg:64
        wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f /reg:32
        wineserver -w
    ) </dev/null >/dev/null 2>&1 || return 1
    touch "$test_template/.quelvane-test-template"
}

# Copies the template to the folder given: every file hard-linked but those Wine writes in place
# (the registry's .reg files, the .ini files, the users' and ProgramData folders), which are copies.
copy_test_template() {
    rm -rf "$1"
    cp -al "$test_template" "$1" || return 1
    local file
    while IFS= read -r file; do
        rm -f "$1/$file" && cp -p "$test_template/$file" "$1/$file" || return 1
    done < <(cd "$test_template" && find . -maxdepth 3 -type f \( -name '*.reg' -o -name '*.ini' \))
    rm -rf "$1/drive_c/users" "$1/drive_c/ProgramData"
    cp -a "$test_template/drive_c/users" "$test_template/drive_c/ProgramData" "$1/drive_c/"
}

# A template whose own files changed since it was made (a program that wrote through a hard link)
# is made anew by the next run.
check_test_template() {
    if [ -n "$(find "$test_template" -type f -newer "$test_template/.quelvane-test-template" -print -quit)" ]; then
        echo "the test template changed under a test; the next run makes it anew" >&2
        rm -f "$test_template/.quelvane-test-template"
    fi
}

# Makes the slots 1 to $1 afresh: a folder each, in which the emulator makes each test's prefix.
start_test_slots() {
    local i
    rm -rf "$test_slots"
    for i in $(seq 1 "$1"); do
        mkdir -p "$test_slots/$i" || return 1
    done
    slots_made=1
}

# Ends what a test whose emulator was stopped (a time-out) left in its prefix ("wineserver -k" for
# the prefix: the server's pid alone would leave its services running).
stop_test_slots() {
    local prefix
    [ "$slots_made" = 1 ] || return 0
    for prefix in "$test_slots"/*/prefix; do
        [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
    done
    slots_made=0
    return 0
}

stop_wine_and_xvfb() {
    stop_test_slots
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
