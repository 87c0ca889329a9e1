#!/usr/bin/env bash
# The Windows program end to end, as a person uses it: plaudertor.exe runs under wine on a private X server
# with a window manager, gets real mouse clicks and typing (XTest, through xdotool), and its state is read
# back from the Win32 side by win_state.exe, another program on the same desktop: the layout of every
# control, the lines of the lists, the fields, and the status panel by its pixels, also after another
# window covered it, and as a screen reader reads it. Closing the window ends the program with exit code 0.
# Usage, under scripts/with-xvfb --wm: e2e_test.sh PLAUDERTOR.exe WIN_STATE.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/win32/wine_session.sh
source "$here/wine_session.sh"

enter_wine "$0" "$@"
program=$2
win_state=$3
work=$(mktemp -d /tmp/e2e-windows.XXXXXX)
failures=0
program_pid=
cleanup() {
    if [[ -n "$program_pid" ]]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

expect_eq() { # what, actual, expected
    [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

# The panel in a few words, from its pixels on screen: "box" with its outline intact, then per colleague
# its number while its coloured line shows, "-" while its place is white.
panel() {
    local points=("290,15" "409,109" "410,110" "400,100" "305,45" "305,65" "305,85")
    local -A at
    while read -r point r g b; do at[$point]="$r $g $b"; done < <(win_state pixels "$title" "${points[@]}")
    local summary
    if [[ ${at[290,15]} == "0 0 0" && ${at[409,109]} == "0 0 0" && ${at[410,110]} == "200 200 200" &&
        ${at[400,100]} == "255 255 255" ]]; then
        summary=box
    else
        summary="no box (${at[290,15]} / ${at[409,109]} / ${at[410,110]} / ${at[400,100]})"
    fi
    local colours=("255 100 200" "200 200 255" "180 255 170") ys=(45 65 85)
    for n in 1 2 3; do
        case "${at[305,${ys[n - 1]}]}" in
        "${colours[n - 1]}") summary+=" $n" ;;
        "255 255 255") summary+=" -" ;;
        *) summary+=" $n?(${at[305,${ys[n - 1]}]})" ;;
        esac
    done
    echo "$summary"
}

# The panel as a screen reader reads it, through oleacc from this other process: the texts the window drew
# itself, as static texts after its controls ("Plaudertor", then one line per colleague logged in), joined
# by "|"; and what that must be for a panel summary as panel() gives it.
read_aloud() {
    win_state accessible "$title" | sed -n 's/^element 41 //p' | paste -sd '|'
}
aloud_for() {
    local out=Plaudertor n
    for n in 1 2 3; do
        [[ " ${1#box} " == *" $n "* ]] && out+="|$n angemeldet"
    done
    echo "$out"
}

wine "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
read_state

# The window and its twenty controls, as made.
expect_eq "frame class" "$(frame_field class)" WELFrameWindowClass
expect_eq "frame class style" "$(frame_field classstyle)" 0xB
# The system adds WS_VISIBLE and WS_CLIPSIBLINGS to a visible overlapped window.
expect_eq "frame style" "$(printf '0x%08X' $(($(frame_field style) & ~0x14000000)))" 0x00CF0000
expect_eq "frame outer size" "$(frame_field outer | cut -d, -f3-)" 705,420
expect_eq "title" "$(frame_field title)" "$title"
expect_eq "controls" "$(grep -c '^control ' "$work/state")" 20
# One per control, in the order made: class style exstyle id x,y,w,h text.
i=0
while IFS= read -r expected; do
    i=$((i + 1))
    actual=$(control "$i")
    if [[ "$expected" == ListBox* ]]; then
        # The list box hides its scroll bar (WS_VSCROLL) while the lines fit, and trims its height to whole
        # lines: below the 100 asked for, by less than one line.
        read -r class style exstyle id rect <<<"$actual"
        IFS=, read -r x y w h <<<"$rect"
        style=$(printf '0x%08X' $((style | 0x00200000)))
        ((h <= 100 && h > 100 - 20)) && h=100
        actual="$class $style $exstyle $id $x,$y,$w,$h"
    fi
    expect_eq "control $i" "$actual" "$expected"
done <"$here/e2e_layout.txt"

expect_eq "panel at start" "$(panel)" "box - - -"
expect_eq "panel read aloud at start" "$(read_aloud)" "$(aloud_for "box - - -")"
for n in 1 2 3; do expect_eq "list $n at start" "$(list_lines $n)" ""; done

# Each step: what the person does, then the three lists and the panel it must leave.
step() { # description, lists 1..3, panel
    read_state
    expect_eq "$1: list 1" "$(list_lines 1)" "$2"
    expect_eq "$1: list 2" "$(list_lines 2)" "$3"
    expect_eq "$1: list 3" "$(list_lines 3)" "$4"
    expect_eq "$1: panel" "$(panel)" "$5"
    expect_eq "$1: panel read aloud" "$(read_aloud)" "$(aloud_for "$5")"
}

click "${anmelden[1]}"
step "Anmelden 1" "1 neu im chat" "" "" "box 1 - -"
click "${abmelden[2]}"
click "${senden[2]}"
step "Abmelden 2 and Senden 2 while out" "1 neu im chat" "" "" "box 1 - -"
expect_eq "field 2 untouched" "$(control_text "${edit[2]}")" "..."
click "${anmelden[2]}"
# What each list should hold, lines joined by "|"; deliver adds a line to the lists of the numbers given.
l=("" "" "" "")
deliver() {
    local line=$1 n
    shift
    for n in "$@"; do
        l[n]+="${l[n]:+|}$line"
    done
}
deliver "1 neu im chat|2 neu im chat" 1
deliver "2 neu im chat" 2
step "Anmelden 2" "${l[1]}" "${l[2]}" "" "box 1 2 -"
click "${senden[1]}"
deliver "1: hier schreiben" 1 2
step "Senden 1" "${l[1]}" "${l[2]}" "" "box 1 2 -"
expect_eq "field 1 emptied" "$(control_text "${edit[1]}")" ""
click "${edit[1]}"
type_text "Grüße €"
# No dialog keyboard handling: Tab leaves the focus in the field, Escape closes nothing.
xdotool key Tab Escape
type_text "!"
read_state
expect_eq "typed into field 1" "$(control_text "${edit[1]}")" "Grüße €!"
click "${senden[1]}"
deliver "1: Grüße €!" 1 2
step "Senden 1 with a typed text" "${l[1]}" "${l[2]}" "" "box 1 2 -"
click "${anmelden[3]}"
deliver "3 neu im chat" 1 2 3
step "Anmelden 3" "${l[1]}" "${l[2]}" "${l[3]}" "box 1 2 3"
click "${edit[1]}"
type_text "ÄÖÜ"
click "${senden[1]}"
deliver "1: ÄÖÜ" 1 2 3
step "Senden 1 with capitals" "${l[1]}" "${l[2]}" "${l[3]}" "box 1 2 3"
click "${senden[3]}"
deliver "3: ..." 1 2 3
step "Senden 3" "${l[1]}" "${l[2]}" "${l[3]}" "box 1 2 3"
click "${abmelden[1]}"
deliver "1 verlässt chat" 1 2 3
step "Abmelden 1" "${l[1]}" "${l[2]}" "${l[3]}" "box - 2 3"
click "${senden[1]}"
step "Senden 1 while out" "${l[1]}" "${l[2]}" "${l[3]}" "box - 2 3"

# Another window over the panel, then gone again: the panel comes back as it was, and so does the focus
# to the field that had it.
click "${edit[3]}"
xmessage -geometry 300x200+200+0 -bg black -fg black "                    " 2>/dev/null &
cover=$!
for _ in $(seq 50); do
    [[ "$(panel)" != "box - 2 3" ]] && break
    sleep 0.1
done
expect_eq "panel while covered" "$(panel | cut -c1-6)" "no box"
kill "$cover"
wait "$cover" 2>/dev/null || true
sleep 0.5
expect_eq "panel after the cover is gone" "$(panel)" "box - 2 3"
type_text "?"
read_state
expect_eq "field 3 has the focus again" "$(control_text "${edit[3]}")" "?"

# Colleague 2 logs in again while in: it announces itself once more and now receives after colleague 3.
click "${anmelden[2]}"
deliver "2 neu im chat" 2 3
step "Anmelden 2 while in" "${l[1]}" "${l[2]}" "${l[3]}" "box - 2 3"
click "${senden[2]}"
deliver "2: ..." 2 3
step "Senden 2" "${l[1]}" "${l[2]}" "${l[3]}" "box - 2 3"
click "${abmelden[3]}"
deliver "3 verlässt chat" 2 3
step "Abmelden 3" "${l[1]}" "${l[2]}" "${l[3]}" "box - 2 -"
click "${abmelden[2]}"
deliver "2 verlässt chat" 2
step "Abmelden 2" "${l[1]}" "${l[2]}" "${l[3]}" "box - - -"

# The window manager's close (Alt+F4 under openbox) ends the program at once, with code 0 and no output.
xdotool key alt+F4
status=
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        status=0
        wait "$program_pid" || status=$?
        break
    fi
    sleep 0.1
done
program_pid=
expect_eq "exit code after close" "$status" 0
expect_eq "output" "$(cat "$work/stdout" "$work/stderr")" ""

if ((failures > 0)); then
    echo "$failures failures" >&2
    exit 1
fi
echo "end to end under wine: all checks passed"
