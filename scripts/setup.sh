#!/usr/bin/env bash
# Prepares this machine for building and testing: Debian packages, libpng sources, the x86-64 build
# folder and its private Wine prefix. Safe to run again.
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_packages
libpng_source >/dev/null
