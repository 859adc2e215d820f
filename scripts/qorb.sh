#!/usr/bin/env bash
# Builds the file-association wizard when needed and starts it under Wine, in the same private prefix as
# the paint program of scripts/run.sh (the wizard reads the paint program's settings there). On a machine
# without a display it runs on a private Xvfb display and saves a screenshot (its path is printed).
#   ./scripts/qorb.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"
prepare_program qorb
run_program qorb.exe
