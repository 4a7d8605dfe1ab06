# Sourced by the scripts that run the Windows programs under Wine
# (scripts/test-windows, scripts/test-windows-installer):
#   wine_session_start PREFIX  exports a Wine environment for that prefix (made
#                              when missing), starts a virtual X server (Xvfb)
#                              on the first free display (its screen
#                              $wine_screen, 1024x768x24 unless set) and one
#                              Wine server
#   wine_wait_for_display      returns when the X server accepts clients
#   wine_session_stop          ends the Wine server and the X server; the
#                              caller's EXIT trap calls it
# Wine is run as $wine_loader, its server as $wine_server.

wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver
xvfb_pid=""
wine_session_started=""

wine_session_start() {
    for program in "$wine_loader" "$wine_server" Xvfb; do
        if ! command -v "$program" >/dev/null 2>&1; then
            echo "$0: $program is missing" >&2
            exit 1
        fi
    done
    # Wine: a prefix of the caller's own, no debug output, the machine's own
    # time zone, and a plain C locale so that the regional settings are
    # predictable.
    export WINEPREFIX="$1"
    wine_session_started=yes
    export WINELOADER="$wine_loader"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
    export LC_ALL=C
    unset TZ
    unset DISPLAY

    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Setting up the Wine prefix $WINEPREFIX"
        "$wine_loader" wineboot --init </dev/null >/dev/null 2>&1
        "$wine_server" -w
    fi
    # A program that crashes must end at once with a failing status: no crash
    # debugger, no dialog asking whether to start one.
    "$wine_loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /t REG_SZ /d "" /f </dev/null >/dev/null 2>&1
    "$wine_loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Auto /t REG_SZ /d 1 /f </dev/null >/dev/null 2>&1
    "$wine_server" -w

    # A virtual X server for the windows, on the first free display.
    wine_display=99
    while [ -e "/tmp/.X$wine_display-lock" ] || [ -e "/tmp/.X11-unix/X$wine_display" ]; do
        wine_display=$((wine_display + 1))
    done
    Xvfb ":$wine_display" -screen 0 "${wine_screen:-1024x768x24}" -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$wine_display"

    # One persistent Wine server for the whole run, warmed up once: without it
    # every program under Wine starts a server and its services of its own.
    "$wine_server" -p </dev/null >/dev/null 2>&1
    "$wine_loader" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_wait_for_display() {
    i=0
    while [ ! -e "/tmp/.X11-unix/X$wine_display" ]; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "$0: Xvfb did not start on $DISPLAY" >&2
            exit 1
        fi
        sleep 0.1
    done
}

wine_session_stop() {
    if [ -n "$wine_session_started" ]; then
        "$wine_server" -k >/dev/null 2>&1 || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
