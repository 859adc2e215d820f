#!/usr/bin/env bash
# Test set-up for the installer's archive tests: builds the native payload tool when it is missing, then
# makes the fixture archives.   make_fixtures.sh BUILD OUTFOLDER   (BUILD is $TINTARA_BUILD)
set -euo pipefail
export TINTARA_BUILD=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$TINTARA_BUILD/host/mkpayload" ]; then
  . "$here/../../scripts/common.sh"
  build_host
fi
python3 "$here/make_fixtures.py" "$TINTARA_BUILD/host/mkpayload" "$2"
