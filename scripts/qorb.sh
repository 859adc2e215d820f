#!/usr/bin/env bash
# Builds the file-association wizard when needed and starts it under Wine, in the same private prefix as
# the paint program of scripts/run.sh. On a machine without a display it runs on a private Xvfb display and
# saves a screenshot (its path is printed).
#   ./scripts/qorb.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"
prepare_program qorb
configure_and_build x64 tintra
# The wizard finds the paint program through the ApplicationPath of the paint program's settings, which the
# installer writes (and the paint program at every exit); before either has run there, the settings name the
# build's program folder as an installation would.
appdata=$(winepath -u "$("$WINE64" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)
ini="$appdata/Korvint Bresnolix/TINTRA.INI"
if [ -n "$appdata" ] && [ ! -f "$ini" ]; then
  mkdir -p "$(dirname "$ini")"
  printf '[Korvint Bresnolix Paint]\r\nApplicationPath = %s\\\r\n' "$(winepath -w "$TINTARA_BUILD/x64/bin" 2>/dev/null)" >"$ini"
fi
run_program qorb.exe
