#!/usr/bin/env bash
# Builds the installer (with the product archive it carries) when needed and starts it under Wine, in a
# prefix of its own, so that what it installs (program folder, Start menu, desktop shortcut, uninstall entry)
# stays apart from the prefix of scripts/run.sh. On a machine without a display it runs on a private Xvfb
# display and saves a screenshot (its path is printed). Any arguments go to the installer ("/CD").
#   ./scripts/install.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_packages
configure_and_build x64 installer
desktop_prefix installer
run_program install.exe "$@"
