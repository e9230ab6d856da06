#!/usr/bin/env bash
# Start-up to "main" returned: qoclient on a small Main against lua5.4 running the same Main, an
# empty program linked to the client's shared libraries (the loading floor) and an empty program
# linked to libcurl alone (what libcurl's own tree costs to load). Builds the two empty programs
# and runs bench_startup on them.
#   bench/startup_vs_lua.sh [BUILD-TREE]   (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
work=$(mktemp -d /tmp/qo_bench_startup_XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/LuaScripts" "$work/data"
cat >"$work/game/LuaScripts/Main.lua" <<'LUA'
local greeting = { text = "hello", count = 0 }
function main()
  greeting.count = greeting.count + 1
  return greeting.text
end
LUA
printf 'dofile(arg[1]) main()\n' >"$work/run_main.lua"
printf 'int main() { return 0; }\n' >"$work/empty.c"
# Every shared library the client names, linked whether the empty program uses it or not.
libraries=$(readelf -d "$build/src/app/qoclient" | sed -n 's/.*Shared library: \[\(.*\)\]/-l:\1/p')
# shellcheck disable=SC2086
gcc -O2 "$work/empty.c" -o "$work/floor" -Wl,--no-as-needed $libraries
gcc -O2 "$work/empty.c" -o "$work/curl_floor" -Wl,--no-as-needed -lcurl
QO_BENCH_CLIENT="$build/src/app/qoclient" QO_BENCH_GAME="$work/game" QO_BENCH_DATA="$work/data" \
  QO_BENCH_LUA="lua5.4 $work/run_main.lua $work/game/LuaScripts/Main.lua" \
  QO_BENCH_FLOOR="$work/floor" QO_BENCH_CURL_FLOOR="$work/curl_floor" "$build/bench/bench_startup"
