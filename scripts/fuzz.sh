#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for $1 seconds (default 30) on a
# seed corpus taken from tests/fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQM72TR_FUZZ=ON "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for target in build-fuzz/bin/fuzz_*; do
    name=$(basename "$target")
    seeds=tests/fixtures/fuzz/${name#fuzz_}
    work=$(mktemp -d)
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    echo "-- $name ($seconds s)"
    "$target" -max_total_time="$seconds" -max_len=600000 -rss_limit_mb=4096 \
        -print_final_stats=1 "$work" 2>&1 | tail -n 3
    rm -rf "$work"
done
