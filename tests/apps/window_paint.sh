#!/usr/bin/env bash
# Drives the game window under a virtual X display: presses the mouse over the first nail quad,
# drags across it, releases, closes the window and checks that the picture written at exit
# shows the stroke in the brush colour where the pointer went, and the nail blank elsewhere.
#
# Usage: window_paint.sh GAME_EXECUTABLE WORK_DIR
set -euo pipefail

game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# A display number nobody uses: no socket file, no lock and no abstract socket of that name.
# The last matters where X servers run in other mount namespaces of this network namespace
# (their files are invisible here): a client tries the abstract name first and would reach such
# a server instead of ours.
display_is_free() {
    [[ ! -e /tmp/.X11-unix/X$1 && ! -e /tmp/.X$1-lock ]] &&
        ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# Starts Xvfb on display $1 and waits until it answers; fails when it does not. Without
# -noreset the server resets whenever its last client leaves, dropping any client that is still
# connecting: the probes below and the window search leave while the game connects.
start_xvfb() {
    : >"$work/display"
    Xvfb ":$1" -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [[ -s "$work/display" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    export DISPLAY=":$1"
    [[ -s "$work/display" ]] || return 1
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}

# Starts the game and waits for its window; fails when the game ends first. The X11 driver is
# asked for by name, so a failure to reach the server says why instead of SDL falling back to an
# invisible driver.
start_game() {
    SDL_VIDEODRIVER=x11 "$game" --scene DevScene --data-dir "$work/data" \
        --dump-on-exit "$work/window.png" >"$work/game.log" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "Nail Atelier" 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && return 0
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid" 2>/dev/null || true
            game_pid=""
            return 1
        fi
        sleep 0.1
    done
    return 0
}

# A server that another program takes between the check and the start is not ours to test
# against: up to three displays are tried, each failure reported.
window=""
attempts=0
for n in $(seq 90 400); do
    display_is_free "$n" || continue
    attempts=$((attempts + 1))
    if start_xvfb "$n" && start_game; then
        break
    fi
    echo "display :$n did not work:" >&2
    cat "$work/game.log" "$work/xvfb.log" >&2 2>/dev/null || true
    stop_xvfb
    (( attempts < 3 )) || { echo "no virtual display worked" >&2; exit 1; }
done
[[ -n "$window" ]] || { echo "the game window did not appear" >&2; exit 1; }
sleep 2 # the first frames: the scene file loads after the first one, slower under the sanitizers

# Window coordinates, top-left origin: screen row 300 of the 720-row screen is window row 419.
row=419
xdotool mousemove --window "$window" 100 "$row"
sleep 0.1
xdotool mousedown 1
sleep 0.1
for x in $(seq 112 12 220); do
    xdotool mousemove --window "$window" "$x" "$row"
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3

kill -TERM "$game_pid" # the window's close request
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status -eq 0 ]] || { echo "the game exited with $status" >&2; cat "$work/game.log" >&2; exit 1; }
[[ -s "$work/window.png" ]] || { echo "no picture written at exit" >&2; exit 1; }

# "r g b" of a pixel of the picture (top-left origin).
pixel() {
    convert "$work/window.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
near() { # r g b expected-r expected-g expected-b: every channel within 3
    local pairs=("$1 $4" "$2 $5" "$3 $6") a e
    for pair in "${pairs[@]}"; do
        read -r a e <<<"$pair"
        (( (a > e ? a - e : e - a) <= 3 )) || return 1
    done
}
check() { # x y r g b what
    local got
    got=$(pixel "$1" "$2")
    # shellcheck disable=SC2086
    if ! near $got $3 $4 $5; then
        echo "pixel ($1, $2) is ($got), expected about ($3 $4 $5): $6" >&2
        exit 1
    fi
}
for x in 110 140 170 200; do
    check "$x" "$row" 200 30 90 "the stroke in the brush colour"
done
check 160 340 255 255 255 "the nail above the stroke is blank"
check 400 "$row" 255 255 255 "the next nail is untouched"
echo "window stroke painted on $DISPLAY"
