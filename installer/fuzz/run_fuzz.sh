#!/usr/bin/env bash
# Runs the archive fuzzer for a bounded time from the committed seed corpus; fails on any crash or
# disagreement with zlib.   run_fuzz.sh BUILD [SECONDS]   (BUILD is $TINTARA_BUILD)
set -euo pipefail
export TINTARA_BUILD=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$TINTARA_BUILD/host-fuzz/fuzz_archive
if [ ! -x "$fuzzer" ]; then
  . "$here/../../scripts/common.sh"
  build_host
fi
work=$TINTARA_BUILD/host-fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$here/corpus"
