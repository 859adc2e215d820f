#!/usr/bin/env bash
# Builds the x86-64 programs and runs every benchmark (the programs named bench_* in the output folder)
# under Wine, then every native benchmark hook below. Each prints its own figures against its peer.
set -euo pipefail
. "$(dirname "$0")/common.sh"
install_packages
configure_and_build x64
make_prefix x64
wine_env x64
start_display
wineserver -p
trap 'wineserver -k 2>/dev/null; stop_display' EXIT
# Native peer of the image-library benchmark: ImageMagick's times, read by bench_image.exe below.
echo "== bench_image peer (native, ImageMagick single-threaded)"
"$TINTARA_ROOT/bench/image/run_peer.sh" "$TINTARA_BUILD/host-image" "$TINTARA_BUILD/x64/bin/bench_image_peer.txt" ||
  log "the image benchmark's peer did not run: bench_image shows our figures alone"
echo "== bench_filters peers (native, ImageMagick and libvips single-threaded)"
"$TINTARA_ROOT/bench/filters/run_peer.sh" "$TINTARA_BUILD/host-filters" "$TINTARA_BUILD/x64/bin/bench_filters_magick.txt" \
  "$TINTARA_BUILD/x64/bin/bench_filters_vips.txt" ||
  log "a peer of the filter benchmark did not run: bench_filters leaves its columns empty"
echo "== bench_conversions peer (native, ImageMagick single-threaded)"
"$TINTARA_ROOT/bench/conversions/run_peer.sh" "$TINTARA_BUILD/host-image" "$TINTARA_BUILD/x64/bin/bench_conversions_peer.txt" ||
  log "the conversion benchmark's peer did not run: bench_conversions shows our figures alone"
echo "== bench_bucket peer (native, ImageMagick single-threaded)"
"$TINTARA_ROOT/bench/tools/run_peer.sh" "$TINTARA_BUILD/host-bucket" "$TINTARA_BUILD/x64/bin/bench_bucket_peer.txt" ||
  log "the flood fill benchmark's peer did not run: bench_bucket shows our figures alone"
cd "$TINTARA_BUILD/x64/bin"
for b in bench_*.exe; do
  [ -e "$b" ] || continue
  echo "== $b"
  "$WINE64" "./$b" "$@" </dev/null
done
# Native: the installer's DEFLATE decoder against zlib's inflate (bench/installer).
build_host
echo "== bench_installer (native)"
"$TINTARA_ROOT/bench/installer/run_bench.sh" "$TINTARA_BUILD/host"
