#!/usr/bin/env bash
# Builds and runs the native peer of the image-library benchmark: ImageMagick (MagickCore) single-threaded
# on the same picture as bench_image.exe, which reads the results file this writes.
#   run_peer.sh OUTDIR RESULTS [RUNS]
set -euo pipefail
out=$1 results=$2 runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rm -f "$results"  # never leave figures of an earlier run behind
if [ ! -x "$out/bench_image_peer" ] || [ "$here/peer.cpp" -nt "$out/bench_image_peer" ] ||
   [ "$here/photo.h" -nt "$out/bench_image_peer" ]; then
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 -I"$here" -I"$here/../support" "$here/peer.cpp" -o "$out/bench_image_peer" $(pkg-config --cflags --libs MagickCore)
fi
OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 "$out/bench_image_peer" "$results" "$runs"
