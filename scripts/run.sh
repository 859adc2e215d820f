#!/usr/bin/env bash
# Builds the paint program when needed and starts it under Wine, in a private prefix of the build folder.
# On a machine with a display it opens there; without one it runs on a private Xvfb display and saves a
# screenshot (its path is printed) so that you can see it started. Ends when the program ends.
#   ./scripts/run.sh [image file]
set -euo pipefail
. "$(dirname "$0")/common.sh"
prepare_program tintra
args=()
if [ $# -gt 0 ]; then
  # The program takes a Windows path.
  args=("$(winepath -w "$(readlink -f "$1")" 2>/dev/null)")
fi
run_program tintra.exe ${args[@]+"${args[@]}"}
