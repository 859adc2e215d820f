#!/usr/bin/env bash
# Takes the README's screenshot: builds the paint program, starts it under Wine on a private display with
# a sample picture, waits until its main window shows the document (no logo, no dialog in front), and
# saves the main window to docs/screenshot.png.
#   ./scripts/screenshot.sh [output.png]
set -euo pipefail
. "$(dirname "$0")/common.sh"
out=$(realpath -m "${1:-$TINTARA_ROOT/docs/screenshot.png}")
install_packages
configure_and_build x64 tintra showready
# A prefix of its own, with the look a user sees: the program's configuration here is the screenshot's, not
# the tests' or a user's.
desktop_prefix screenshot
unset DISPLAY
start_display
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; stop_display; rm -rf "$work"' EXIT

# The sample picture: a fixed drawing, the same on every run, at a fixed place in the prefix (the
# document's title shows its path).
mkdir -p "$WINEPREFIX/drive_c/Pictures"
picture=$WINEPREFIX/drive_c/Pictures/lakeside.png
convert -size 560x400 gradient:'#1d3b6e-#f2a65a' \
  -fill '#ffe7a3' -draw 'circle 380,250 380,205' \
  -fill '#5b3a6b' -draw 'polygon 0,300 90,215 170,265 260,190 360,270 450,225 560,290 560,400 0,400' \
  -fill '#2e2a4f' -draw 'polygon 0,340 120,290 230,330 330,300 440,340 560,315 560,400 0,400' \
  -fill '#1b4d5c' -draw 'rectangle 0,345 560,400' \
  -fill '#f6d08a' -draw 'rectangle 330,352 430,356' -draw 'rectangle 350,362 410,365' -draw 'rectangle 365,371 395,373' \
  -define png:color-type=2 "PNG24:$picture"
winpicture=$(winepath -w "$picture" 2>/dev/null)

# The program's configuration: no logo, no tip, and a frame of README size.
appdata=$("$WINE64" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
config=$(winepath -u "$appdata" 2>/dev/null)/Korvint\ Bresnolix
mkdir -p "$config"
printf '[Korvint Bresnolix Paint]\r\nShowStartupWindow = 0\r\nShowTipOfTheDay = 0\r\nStickyWindowLeft = 0\r\nStickyWindowTop = 0\r\nStickyWindowRight = 960\r\nStickyWindowBottom = 640\r\n' \
  > "$config/TINTRA.INI"

bin=$TINTARA_BUILD/x64/bin
"$WINE64" "$bin/tintra.exe" "$winpicture" >/dev/null 2>&1 &
geometry=$("$WINE64" "$bin/showready.exe" "$winpicture" 2>/dev/null | tr -d '\r')
[ -n "$geometry" ] || { echo "the program did not show its document" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
import -display "$DISPLAY" -window root -crop "$geometry" +repage "$out"
log "saved $out ($geometry)"
