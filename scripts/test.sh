#!/usr/bin/env bash
# Builds the x86-64 build with its tests and the shipped programs of the i686 build, and runs every test on
# the x86-64 build under Wine (this machine runs no 32-bit code).
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_packages
build_host               # native tools the tests use (payload archives, fuzzer)
configure_and_build x64
configure_and_build x86 $SHIPPED_PROGRAMS
make_prefix x64           # the headless tests' shared prefix; a windowed test makes its own (wine-run-alone)
wine_env x64
start_display
wineserver -p            # one Wine server for the headless tests
trap 'wineserver -k 2>/dev/null; stop_display' EXIT
cd "$TINTARA_BUILD/x64"
# A test program that fails runs once more: the driven tests operate real windows under Wine, where a loaded
# machine can now and then drop an input or outwait a deadline. A fault fails both runs; a test that needed
# its second run is named at the end, to be mended.
log=Testing/ctest-output.txt
mkdir -p Testing
status=0
# The driven tests mostly wait on Wine and their windows (two of them keep two cores about 40 % busy): a
# machine of fewer than four cores still runs four tests at a time.
jobs=$(nproc)
[ "$jobs" -ge 4 ] || jobs=4
ctest --output-on-failure -j "$jobs" --repeat until-pass:2 "$@" 2>&1 | tee "$log" || status=$?
report_second_runs "$log"
sed -n '/tests passed, .* tests failed out of/,$p' "$log"   # ctest's own closing lines, once more at the end
exit $status
