#!/usr/bin/env bash
# Builds and runs the native peers of the filter benchmark: ImageMagick (MagickCore) and libvips, each on
# one thread, on the same picture as bench_filters.exe, which reads the results files these write. A peer
# whose library is missing is left out (its columns then stay empty).
#   run_peer.sh OUTDIR MAGICK-RESULTS VIPS-RESULTS [RUNS]
set -euo pipefail
out=$1 magick=$2 vips=$3 runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rm -f "$magick" "$vips"  # never leave figures of an earlier run behind
# build NAME PKG: compiles NAME.cpp against the pkg-config package when it changed.
build() {
  local input stale=0
  for input in "$here/$1.cpp" "$here/../image/photo.h" "$here"/../support/*peer.h; do
    if [ "$input" -nt "$out/$1" ]; then stale=1; fi
  done
  if [ ! -x "$out/$1" ] || [ $stale = 1 ]; then
    # shellcheck disable=SC2046
    g++ -O2 -std=c++17 -I"$here/../image" -I"$here/../support" "$here/$1.cpp" -o "$out/$1" $(pkg-config --cflags --libs "$2")
  fi
}
status=0
if build magickpeer MagickCore; then
  OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 MAGICK_CONFIGURE_PATH="$here/magickpolicy" "$out/magickpeer" "$magick" "$runs" ||
    status=1
else
  status=1
fi
if build vipspeer vips; then
  VIPS_CONCURRENCY=1 "$out/vipspeer" "$vips" "$runs" || status=1
else
  status=1
fi
exit $status
