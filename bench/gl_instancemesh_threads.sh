#!/usr/bin/env bash
# The GL instance mesh benchmark twice: with llvmpipe's own threads, then with LP_NUM_THREADS=0
# (the driver runs every shader on the calling thread); at the end both runs' ratios side by side.
#   bench/gl_instancemesh_threads.sh [BUILD-TREE]   (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
work=$(mktemp -d /tmp/qo_bench_gl_XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_gl_instancemesh" | tee "$work/threaded.txt"
LP_NUM_THREADS=0 "$build/bench/bench_gl_instancemesh" | tee "$work/single.txt"
echo "llvmpipe with its own threads:"
grep " ratio: " "$work/threaded.txt"
echo "llvmpipe on one thread (LP_NUM_THREADS=0):"
grep " ratio: " "$work/single.txt"
