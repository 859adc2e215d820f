#!/usr/bin/env bash
# Builds the paint program when needed and starts it under Wine, with the private prefix of the build
# folder. On a machine with a display it opens there; without one it runs on a private Xvfb display and
# saves a screenshot (its path is printed) so that you can see it started. Ends when the program ends.
#   ./scripts/run.sh [image file]
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_packages
configure_and_build x64 tintra
make_prefix x64
wine_env x64
bin=$TINTARA_BUILD/x64/bin
# The per-user folders the installer makes: the settings file and the data files live there.
appdata=$(winepath -u "$("$WINE64" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)
[ -n "$appdata" ] && mkdir -p "$appdata/Korvint Bresnolix/Tintara"
args=()
if [ $# -gt 0 ]; then
  # The program takes a Windows path.
  args=("$(winepath -w "$(readlink -f "$1")" 2>/dev/null)")
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$WINE64" "$bin/tintra.exe" "${args[@]}"
fi
start_display
trap 'wineserver -k 2>/dev/null; stop_display' EXIT
"$WINE64" "$bin/tintra.exe" "${args[@]}" &
program=$!
shot=$TINTARA_BUILD/x64/screenshot.png
sleep 12
import -display "$DISPLAY" -window root "$shot" && echo "Tintara is running on the private display $DISPLAY; screenshot: $shot"
wait "$program"
