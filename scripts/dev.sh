#!/usr/bin/env bash
# For development: builds the given targets of the x86-64 build and runs the tests of those names.
#   TINTARA_BUILD=$PWD/build-mine scripts/dev.sh image_test png_test
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_packages
configure_and_build x64 "$@"
make_prefix x64
cd "$TINTARA_BUILD/x64"
ctest --output-on-failure -R "^($(IFS='|'; echo "$*"))\$"
