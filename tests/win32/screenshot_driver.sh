#!/usr/bin/env bash
# Holds the same short chat as the Linux screenshot in plaudertor.exe under wine, with real clicks and
# typing, and saves a picture of its window, frame included, for the README. Run by
# scripts/screenshot-windows under a window manager.
# With an installer for PLAUDERTOR.exe (a name ending in -win64.exe), it installs the program silently
# first and takes the picture of the installed one.
# Usage: screenshot_driver.sh PLAUDERTOR.exe|INSTALLER WIN_STATE.exe OUTPUT.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/win32/wine_session.sh
source "$here/wine_session.sh"

enter_wine "$0" "$@"
program=$2
win_state=$3
output=$4
work=$(mktemp -d /tmp/screenshot-windows.XXXXXX)
trap 'rm -rf "$work"' EXIT
if [[ "$program" == *-win64.exe ]]; then
    wine "$program" /S
    program='C:\Program Files\Plaudertor\plaudertor.exe'
fi

wine "$program" &
program_pid=$!
read_state

say() {
    retype "${edit[$1]}" "$2"
    click "${senden[$1]}"
}
for colleague in 1 2 3; do
    click "${anmelden[$colleague]}"
done
say 1 "Hallo zusammen"
say 2 "Grüße aus Köln"
say 3 "Schön, dass ihr da seid!"
say 1 "Bis später"
# Something typed but not yet sent, as the picture of a chat in progress.
retype "${edit[2]}" "Tschüss"
read_state
if [[ "$(list_lines 3)" != "3 neu im chat|1: Hallo zusammen|2: Grüße aus Köln|3: Schön, dass ihr da seid!|1: Bis später" ]]; then
    echo "screenshot_driver: the chat did not go as planned" >&2
    exit 1
fi

# Under a window manager wine's X window is the client area; the frame is the window manager's.
window=$(xdotool search --onlyvisible --name "^${title//[()]/.}\$" | head -1)
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }
    /Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
crop="$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
import -window root -crop "$crop" +repage "$output"
echo "$output: $crop"

xdotool key alt+F4
wait "$program_pid"
