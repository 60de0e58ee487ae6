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

# Starts, for one test, an X server with the dummy video driver and the project's configuration
# (tests/support/dummy-display.conf: many modes, each resolution at rates of its own) on a free
# display, and exports DISPLAY. Its process identity goes to the file given before the server is
# waited for, so that a test killed meanwhile leaves nothing that end_test_slot cannot end. The
# empty folder given as -configdir stands in for /etc/X11/xorg.conf.d, which the machine's
# administrator fills; the server still reads the packages' own /usr/share/X11/xorg.conf.d.
start_dummy_display() {  # folder for the server's files, file for its process identity
    local fifo display pid
    mkdir -p "$1/xorg.conf.d" || return 1
    fifo="$1/xorg.displayfd"
    rm -f "$fifo"
    mkfifo "$fifo" || return 1
    /usr/lib/xorg/Xorg -displayfd 3 -config "$QUELVANE_ROOT/tests/support/dummy-display.conf" \
        -configdir "$1/xorg.conf.d" -logfile "$1/xorg.log" -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    pid=$!
    process_identity "$pid" >"$2"
    read -r -t 30 display <"$fifo" || { rm -f "$fifo"; echo "the dummy X server did not start (see $1/xorg.log)" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
}

# Makes the prefix once; a prefix is only usable when made after every Wine package is installed.
# A boot can end early on a loaded machine and leave the 32-bit registry view half made (its
# Windows version key missing: 32-bit programs then read a server edition, and DxDiag faults); such
# a prefix is booted again, up to three times.
ensure_prefix() {
    export WINEPREFIX="$1"
    [ -f "$WINEPREFIX/.quelvane-ready" ] && return 0
    local boot
    for boot in 1 2 3; do
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        if grep -q '^\[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\]' "$WINEPREFIX/system.reg"; then
            touch "$WINEPREFIX/.quelvane-ready"
            return 0
        fi
        echo "Wine prefix $WINEPREFIX was not booted in full (try $boot of 3)" >&2
    done
    return 1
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

# Boots the template once (anew when it is not marked as made, or changed since) and sets what the
# tests need. The prefix's wineserver has ended when this returns, so its .reg files hold every
# change and it may be copied.
ensure_test_template() {
    [ -f "$test_template/.quelvane-test-template" ] && check_test_template && return 0
    WINEPREFIX="$test_template" wineserver -k >/dev/null 2>&1
    rm -rf "$test_template"
    (
        ensure_prefix "$test_template" || exit 1
        # Without a window manager Wine waits two seconds for one at every destruction of a managed
        # window; the test windows need no management.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
        # A program that crashes ends at once: it waits for its debugger command, which exits at
        # once without attaching. Without the value Wine runs its own debugger, which holds the
        # crashed process; both registry views ("wine reg" alone sees the 32-bit one).
        local view
        for view in 64 32; do
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
                /d 'C:\windows\system32\cmd.exe /c exit 0' /f "/reg:$view" || exit 1
        done
        wineserver -w
    ) </dev/null >/dev/null 2>&1 || return 1
    template_checksums >"$test_template/.quelvane-test-template.new" &&
        mv "$test_template/.quelvane-test-template.new" "$test_template/.quelvane-test-template"
}

# A checksum of every file of the template but its marker, in a stable order (0.2 to 0.7 s for its
# 1.3 GB once they are in the page cache).
template_checksums() {
    (cd "$test_template" && find . -type f ! -name '.quelvane-test-template*' -print0 | sort -z | xargs -0 cksum)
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

# A template whose files changed since it was made (a program that wrote through a hard link, in a
# run that may have been cut short) is made anew. Judged by content: a write can keep the time.
check_test_template() {
    if ! template_checksums | cmp -s - "$test_template/.quelvane-test-template"; then
        echo "the test template changed since it was made; it is made anew" >&2
        rm -f "$test_template/.quelvane-test-template"
        return 1
    fi
}

# Makes the slots 1 to $1 afresh: a folder each, in which the emulator makes each test's prefix.
# What a run that was cut short left in them is ended first.
start_test_slots() {
    local i
    end_test_slots
    rm -rf "$test_slots"
    for i in $(seq 1 "$1"); do
        mkdir -p "$test_slots/$i" || return 1
    done
    slots_made=1
}

# Ends what a test left in its slot, also one whose emulator was killed (a time-out) before it could
# end it: the prefix's processes ("wineserver -k" for the prefix, which finds its server through the
# folder, so before the folder goes; the server's pid alone would leave its services running), then
# its own X server (Xvfb or the dummy display) by the pid it wrote, if that pid is still that
# process (same start time).
end_test_slot() {
    local slot=$1 pid started
    if [ -d "$slot/prefix" ]; then
        WINEPREFIX="$slot/prefix" wineserver -k >/dev/null 2>&1
        WINEPREFIX="$slot/prefix" wineserver -w >/dev/null 2>&1
    fi
    if [ -f "$slot/x-server.pid" ]; then
        read -r pid started <"$slot/x-server.pid"
        [ "$(process_identity "$pid")" = "$pid $started" ] && kill "$pid" 2>/dev/null
        rm -f "$slot/x-server.pid"
    fi
    rm -rf "$slot/prefix"
}

# A process's id and start time (in clock ticks since boot), which a reused id does not share.
process_identity() {
    local stat
    read -r -a stat <"/proc/$1/stat" 2>/dev/null || return 1
    echo "$1 ${stat[21]}"
}

end_test_slots() {
    local slot
    for slot in "$test_slots"/*/; do
        [ -d "$slot" ] && end_test_slot "${slot%/}"
    done
}

stop_test_slots() {
    [ "$slots_made" = 1 ] || return 0
    end_test_slots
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
