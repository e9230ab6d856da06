#!/usr/bin/env bash
# Builds 20 packages of 10 MiB of small files with qo-content, serves them with nginx on a
# loopback port and runs bench_zip_pipeline, which sets the zip pipeline against curl and unzip
# in sequence on them.
#   bench/zip_pipeline_vs_curl.sh [BUILD-TREE]   (default build/bench, made by scripts/build --bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
for program in bench/bench_zip_pipeline tools/qo-content/qo-content; do
  [ -x "$build/$program" ] || { echo "zip_pipeline_vs_curl: no $build/$program: build it with scripts/build --bench" >&2; exit 2; }
done
work=$(mktemp -d /tmp/qo_bench_zip_XXXXXX)
trap 'nginx_stop; rm -rf "$work"' EXIT
failures=0
source tests/integration/nginx_lib.sh
python3 - "$work/src" <<'PY'
import os, sys
root = sys.argv[1]
for package in range(20):
    folder = os.path.join(root, "p%d" % package)
    os.makedirs(folder)
    for i in range(640):  # 640 files of 16 KiB: 10 MiB a package
        with open(os.path.join(folder, "%d.bin" % i), "wb") as f:
            f.write(os.urandom(16384))
PY
python3 -c 'import json; print(json.dumps({"p%d/" % i: i for i in range(20)}))' >"$work/packages.json"
"$build/tools/qo-content/qo-content" content build "$work/src" "$work/root" --sub-zip "$work/packages.json" >/dev/null
mkdir -p "$work/out"
nginx_start "$work/root"
QO_BENCH_URL=$nginx_url QO_BENCH_ROOT="$work/root" QO_BENCH_OUT="$work/out" "$build/bench/bench_zip_pipeline"
