#!/usr/bin/env bash
# Runs one reader fuzz target for a bounded time from its committed seed corpus (which also holds the
# inputs of faults found before); fails on any crash, sanitizer report or broken check.
#   run_fuzz.sh BUILD TARGET [SECONDS]   (BUILD is $TINTARA_BUILD; TARGET is bmp, tga, pcx, config,
#   texturegroup, matrixgroup, colourtable, clipboard, png or qorbdata)
set -euo pipefail
export TINTARA_BUILD=$1
target=$2
seconds=${3:-15}
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$TINTARA_BUILD/host-readers/fuzz_$target
if [ ! -x "$fuzzer" ]; then
  . "$here/../scripts/common.sh"
  build_host
fi
work=$TINTARA_BUILD/host-readers/run-$target
rm -rf "$work"
mkdir -p "$work/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$here/corpus/$target"
