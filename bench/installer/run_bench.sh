#!/usr/bin/env bash
# Native benchmark of the installer's DEFLATE decoder against zlib's inflate.
#   run_bench.sh HOSTBUILD [ROUNDS]
# Deflates at least 50 MB of the machine's own files (installed packages under /usr/share and /usr/lib,
# a fixed selection in name order) into one archive with mkpayload at zlib's default level, then runs
# bench_installer over it.
set -euo pipefail
host=$1 rounds=${2:-5}
work=$host/bench-corpus
mkdir -p "$work"
if [ ! -s "$work/corpus.zip" ]; then
  # Files of 4 KB to 4 MB, sorted, until 60 MB; each named by its number (their base names repeat).
  find /usr/share /usr/lib -xdev -type f -size +4k -size -4M -readable -printf '%p\t%s\n' 2>/dev/null |
    LC_ALL=C sort > "$work/files.txt" || true
  awk -F '\t' -v limit=60000000 'total < limit { total += $2; printf "f%05d.bin\t%s\n", NR, $1 }' \
    "$work/files.txt" > "$work/list.txt"
  "$host/mkpayload" -o "$work/corpus.zip" -l "$work/list.txt" >/dev/null
fi
"$host/bench_installer" "$work/corpus.zip" "$rounds"
