#!/usr/bin/env bash
# Builds and runs the native peer of the flood fill benchmark: ImageMagick (MagickCore) single-threaded on
# the same pictures as bench_bucket.exe, which reads the results file this writes.
#   run_peer.sh OUTDIR RESULTS [RUNS]
set -euo pipefail
out=$1 results=$2 runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rm -f "$results"  # never leave figures of an earlier run behind
if [ ! -x "$out/bench_bucket_peer" ] || [ "$here/peer.cpp" -nt "$out/bench_bucket_peer" ] ||
   [ "$here/bucketimages.h" -nt "$out/bench_bucket_peer" ]; then
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 -I"$here" -I"$here/../support" "$here/peer.cpp" -o "$out/bench_bucket_peer" $(pkg-config --cflags --libs MagickCore)
fi
OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 "$out/bench_bucket_peer" "$results" "$runs"
