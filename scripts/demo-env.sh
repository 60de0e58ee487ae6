# Sourced by run.sh and screenshots.sh: the demo prefix with the demo driver store and the
# stand-in driver programs, and starting, shooting and closing the panel in it.
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

demo_bin="$QUELVANE_ROOT/build/win64/bin"

build_demo() {
    cmake --preset win64 >/dev/null
    cmake --build --preset win64 -j "$(nproc)" --target quelvane dadizoda zevad zivezavo panel_window >/dev/null
}

# Needs DISPLAY. A fresh demo store on every call, so the panel always starts from the same values.
# With a DPI, a prefix of its own whose system scale is that DPI (Wine reads LogPixels when a
# program starts).
prepare_demo_prefix() {  # [dpi]
    if [ -n "${1:-}" ]; then
        ensure_prefix "$QUELVANE_ROOT/build/wine/run-prefix-$1"
    else
        ensure_prefix "$QUELVANE_ROOT/build/wine/run-prefix"
    fi
    start_wineserver
    if [ -n "${1:-}" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    fi
    # The templates' "MS UI Gothic" is a proportional face with Japanese glyphs: IPAPGothic is the
    # proportional one of the IPA pair (the monospaced IPAGothic widens every label past its box).
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f >/dev/null 2>&1
    wine regedit /S "$(winepath -w "$QUELVANE_ROOT/demo/driver-store.reg")" >/dev/null 2>&1
    # The driver's programs live in the system directory, where the panel looks for them.
    cp "$demo_bin/dadizoda.exe" "$demo_bin/zevad.exe" "$demo_bin/zivezavo.exe" "$WINEPREFIX/drive_c/windows/system32/"
    export QUELVANE_STANDIN_LOG
    QUELVANE_STANDIN_LOG=$(winepath -w "$QUELVANE_ROOT/build/win64/standin.log")
    # The first instances start from the build folder: the wine command does not start programs
    # of its own from system32 (the panel, running inside Wine, does).
    for program in dadizoda zevad zivezavo; do
        wine "$demo_bin/$program.exe" </dev/null >/dev/null 2>&1 &
    done
}

start_demo_panel() {  # locale; sets panel_pid
    LC_ALL=$1 wine "$demo_bin/quelvane.exe" </dev/null >/dev/null 2>&1 &
    panel_pid=$!
    wine "$demo_bin/panel_window.exe" wait
    sleep 1  # the first curve picture is drawn 10 ms after the window is shown; let the paint settle
}

shoot_screen() {  # png path: the screen cut to what is drawn on it
    import -window root png:- | convert - -trim +repage "$1"
}

close_demo_panel() {
    wine "$demo_bin/panel_window.exe" close
    wait "$panel_pid" || true
}
