#!/usr/bin/env bash
# Prints the size of everything the browser build's page loads on a first visit: raw, gzip -9
# and brotli (quality 11, as a static host would precompress it), per file and in total.
# A benchmark, not a test: the budget for the whole first visit is 1 MB brotli-compressed.
#
#   bench/web-size.sh [build/web/site]
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."
site=${1:-build/web/site}
files=(index.html firecracker.js firecracker.wasm sw.js manifest.webmanifest icon.svg)
budget=$((1024 * 1024))

for file in "${files[@]}"; do
  if [[ ! -f $site/$file ]]; then
    echo "bench/web-size.sh: $site/$file is missing; build it first: cmake --preset web &&" \
      "cmake --build --preset web" >&2
    exit 1
  fi
done

printf '%-22s %10s %10s %10s\n' file raw gzip brotli
total_raw=0 total_gzip=0 total_brotli=0
for file in "${files[@]}"; do
  raw=$(stat -c %s "$site/$file")
  gzip=$(gzip -9 -c "$site/$file" | wc -c)
  brotli=$(brotli -q 11 -c "$site/$file" | wc -c)
  printf '%-22s %10d %10d %10d\n' "$file" "$raw" "$gzip" "$brotli"
  total_raw=$((total_raw + raw)) total_gzip=$((total_gzip + gzip)) total_brotli=$((total_brotli + brotli))
done
printf '%-22s %10d %10d %10d\n' "first visit" "$total_raw" "$total_gzip" "$total_brotli"
printf 'budget: %d bytes brotli, %s (%d%% of it)\n' "$budget" \
  "$( ((total_brotli <= budget)) && echo within || echo OVER)" $((total_brotli * 100 / budget))
