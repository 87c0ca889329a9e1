# shellcheck shell=bash
# Sourced by the scripts that drive plaudertor.exe under wine as a person would: real clicks and typing
# through xdotool, the window's Win32 state read back by win_state.exe. Expects $win_state (the path of
# win_state.exe) and $work (a scratch directory).
# shellcheck disable=SC2034,SC2154 # variables shared with the scripts that source this
title="Demonstration: Plaudertor (Mediator)"

# Wine reads the keyboard's layout when it starts, so every character typed later needs a key of its own
# before then, with its capital on the same key under Shift, as on a German keyboard: xdotool would
# otherwise bind spare keys on the fly, which wine does not see, with the capital alone, which comes out
# in lower case.
bind_typed_characters() {
    local symbols=("adiaeresis Adiaeresis" "odiaeresis Odiaeresis" "udiaeresis Udiaeresis" "ssharp ssharp"
        "EuroSign EuroSign")
    local spare
    mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 { print $2 }' | head -"${#symbols[@]}")
    for i in "${!symbols[@]}"; do
        xmodmap -e "keycode ${spare[$i]} = ${symbols[$i]}"
    done
}

# A driving script calls this first with its own path and arguments: the first time round it binds the
# keys and runs itself again under scripts/with-wine, with --inside before the arguments.
enter_wine() {
    local script=$1
    shift
    if [[ "${1:-}" != --inside ]]; then
        bind_typed_characters
        exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/with-wine" "$script" --inside "$@"
    fi
}

# Wine's C library ends the lines it prints with CR LF.
win_state() {
    wine "$win_state" "$@" | tr -d '\r'
}

read_state() {
    win_state dump "$title" >"$work/state"
}

# The n-th control in the order the window made them: "class style exstyle id x,y,w,h text".
control() {
    grep '^control ' "$work/state" | sed -n "$1p" |
        sed -E 's/^control class=([^ ]*) style=([^ ]*) exstyle=([^ ]*) id=([^ ]*) rect=([^ ]*) text=(.*)$/\1 \2 \3 \4 \5 \6/'
}

control_text() {
    control "$1" | cut -d' ' -f6-
}

# The lines of list n (1..3), joined by "|".
list_lines() {
    awk -v n="$1" '
        /^control / { in_list = /class=ListBox/; if (in_list) k++ }
        /^line / && in_list && k == n { out = out (count++ ? "|" : "") substr($0, 6) }
        END { print out }' "$work/state"
}

frame_field() {
    if [[ $1 == title ]]; then
        sed -n 's/^frame .* title=//p' "$work/state"
    else
        grep '^frame ' "$work/state" | tr ' ' '\n' | sed -n "s/^$1=//p"
    fi
}

# Clicks the centre of the n-th control with the real pointer, where the last read_state found it.
click() {
    local x y w h ox oy
    IFS=, read -r x y w h <<<"$(control "$1" | cut -d' ' -f5)"
    IFS=, read -r ox oy <<<"$(frame_field origin)"
    xdotool mousemove --sync $((ox + x + w / 2)) $((oy + y + h / 2)) click 1
    sleep 0.3
}

type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.3
}

# Replaces the text of the edit control n, by keyboard.
retype() {
    click "$1"
    xdotool key Home shift+End BackSpace
    type_text "$2"
}

# Controls by their place in the order the window makes them, per colleague 1..3.
anmelden=(0 9 10 11)
abmelden=(0 12 13 14)
edit=(0 15 16 17)
senden=(0 18 19 20)
