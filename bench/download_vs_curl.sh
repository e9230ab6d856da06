#!/usr/bin/env bash
# Serves 5,000 files of 4 KiB and 4 files of 256 MiB with nginx on a loopback port and runs
# bench_download, which sets the downloader against the curl command line on them.
#   bench/download_vs_curl.sh [BUILD-TREE]   (default build/bench, made by scripts/build --bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
bench=$build/bench/bench_download
[ -x "$bench" ] || { echo "download_vs_curl: no $bench: build it with scripts/build --bench" >&2; exit 2; }
work=$(mktemp -d /tmp/qo_bench_download_XXXXXX)
trap 'nginx_stop; rm -rf "$work"' EXIT
failures=0
source tests/integration/nginx_lib.sh
mkdir -p "$work/root/small" "$work/root/large" "$work/out"
python3 - "$work/root" <<'PY'
import os, sys
root = sys.argv[1]
for i in range(5000):
    with open(os.path.join(root, "small", "%d.bin" % i), "wb") as f:
        f.write(os.urandom(4096))
chunk = os.urandom(1 << 20)
for i in range(4):
    with open(os.path.join(root, "large", "%d.bin" % i), "wb") as f:
        for _ in range(256):
            f.write(chunk)
PY
nginx_start "$work/root"
QO_BENCH_URL=$nginx_url QO_BENCH_ROOT="$work/root" QO_BENCH_OUT="$work/out" "$bench"
