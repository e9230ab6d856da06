#!/usr/bin/env bash
# Resuming partial files across runs: a client killed (SIGKILL) half-way through a large file
# resumes it with "Range: bytes=N-" from the partial file's N bytes on the next run; a 3 MiB file
# whose partial file holds 500 KiB resumes from 512000, a 900 KB file with a partial file starts
# over without a Range header, and a partial file of another version of a name is never resumed.
# nginx's access log says what was asked for; the installed files must have the right MD5.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 3}' >"$work/modules.json"
make_file "$work/v1/arts/old.txt" 10
make_file "$work/v2/arts/big.bin" 3145728
make_file "$work/v2/arts/small.bin" 900000
make_file "$work/v2/arts/other.bin" 2097152
build_content "$work/v1" "$work/cdn1" 1000000 --modules "$work/modules.json"
build_content "$work/v2" "$work/cdn" 1001000 --modules "$work/modules.json"
big=$(md5_of "$work/v2/arts/big.bin") small=$(md5_of "$work/v2/arts/small.bin") other=$(md5_of "$work/v2/arts/other.bin")
staging="$data/GameRes/DownLoad/3/arts"

config() {
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 3 } }
LUA
}

# range_of FILE-MD5: the Range header nginx logged for the file's requests, one per line.
range_of() { grep -F "(HASH-$1)" "$nginx_access_log" | sed -n 's/.*HTTP\/1\.[01] "\([^"]*\)".*/\1/p'; }

expect_installed() {
  expect_eq "$(md5_of "$data/GameRes/arts/$1" 2>/dev/null)" "$2" "arts/$1 is installed with the right MD5"
}

# 1. Killed half-way: the transfers are slowed to 256 KB/s, so big.bin is mid-way when killed.
make_game update_run_main.lua "$work/cdn1"
nginx_start "$work/cdn" 256k || finish
config
"$client" --game "$game" --data "$data" --fixed-step --frames 100000 -v >"$work/killed.txt" 2>&1 &
pid=$!
partial="$staging/big(HASH-$big).bin.temp"
for _ in $(seq 200); do
  [ -f "$partial" ] && [ "$(stat -c %s "$partial")" -gt 600000 ] && break
  sleep 0.05
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null
nginx_stop
held=$(stat -c %s "$partial" 2>/dev/null || echo 0)
expect_eq "$([ "$held" -gt 0 ] && [ "$held" -lt 3145728 ] && echo partial)" partial "the killed run left a partial file ($held bytes)"

nginx_start "$work/cdn" || finish
config
run_client "$work/resumed.txt"
nginx_stop
expect_script_passed "$work/resumed.txt"
expect_eq "$(range_of "$big")" "bytes=$held-" "the next run resumes from the partial file's length"
expect_installed big.bin "$big"

# 2. Partial files put in place: 500 KiB of big.bin, some of small.bin, and one of other.bin under
# another version's hash.
rm -rf "$data"
make_game update_run_main.lua "$work/cdn1"
mkdir -p "$staging"
head -c 512000 "$work/v2/arts/big.bin" >"$staging/big(HASH-$big).bin.temp"
head -c 400000 "$work/v2/arts/small.bin" >"$staging/small(HASH-$small).bin.temp"
head -c 1048576 "$work/v2/arts/other.bin" >"$staging/other(HASH-00000000000000000000000000000000).bin.temp"
nginx_start "$work/cdn" || finish
config
run_client "$work/fixture.txt"
nginx_stop
expect_script_passed "$work/fixture.txt"
expect_eq "$(range_of "$big")" "bytes=512000-" "a 3 MiB file resumes from its 500 KiB partial file"
expect_eq "$(range_of "$small")" "-" "a 900 KB file with a partial file starts over without a Range header"
expect_eq "$(range_of "$other")" "-" "a partial file of another version is not resumed"
for name in big small other; do expect_installed "$name.bin" "$(eval echo "\$$name")"; done
expect_eq "$(find "$data/GameRes" -name '*.temp' | wc -l)" 0 "a stale partial file is not installed with the module"
finish
