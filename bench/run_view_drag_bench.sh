#!/bin/sh
# Runs the Win32 run view's drag benchmark (bench/run_view_drag_bench.cpp)
# under Wine on a virtual X server, with the CPU the X server and the Wine
# server spent over each drag beside the program's own:
#   bench/run_view_drag_bench.sh [BUILD_FOLDER] [-- BENCHMARK_OPTIONS...]
# BUILD_FOLDER is a Windows cross build (build-win, made by scripts/test-windows);
# the options go to the benchmark (--frames, --seconds, --rounds, --compare...).
set -eu
cd "$(dirname "$0")/.."
build=build-win
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    build=$1
    shift
fi
if [ $# -gt 0 ] && [ "$1" = "--" ]; then
    shift
fi
build=$(cd "$build" && pwd)
bench="$build/bin/run_view_drag_bench.exe"
if [ ! -f "$bench" ]; then
    echo "$0: $bench is missing: cmake --build $build --target run_view_drag_bench" >&2
    exit 1
fi

. scripts/wine-session.sh
# Room on the screen for the comparing view's least size and a drag's pull.
wine_screen=1920x1200x24
trap 'status=$?; wine_session_stop; exit $status' EXIT
trap 'exit 130' INT TERM
wine_session_start "$build/wine"
wine_wait_for_display

# This prefix's Wine server: the one whose environment names it.
wine_server_pid=""
for process in /proc/[0-9]*; do
    case "$(cat "$process/comm" 2>/dev/null)" in
    wineserver*) ;;
    *) continue ;;
    esac
    if tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
        wine_server_pid=${process#/proc/}
    fi
done
watch="--watch $xvfb_pid,Xvfb"
if [ -n "$wine_server_pid" ]; then
    watch="$watch --watch $wine_server_pid,wineserver"
fi

echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores; $("$wine_loader" --version)"
# shellcheck disable=SC2086
"$wine_loader" "$bench" $watch "$@"
