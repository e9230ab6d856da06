#!/usr/bin/env bash
# The loose-file update against a content server that misbehaves: each fault ends in the failure
# report of the file's module after five attempts, with the downloader's tip in the log and no
# file left in place that failed its checks; a server that ignores Range costs one attempt, and
# so does one that stalls past the time-out. The raw request line of a name with a blank and
# Chinese characters, and the User-Agent's bytes.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 3}' >"$work/modules.json"
make_file "$work/v1/arts/old.txt" 10
make_file "$work/v2/arts/f.bin" 20000
make_file "$work/v2/arts/a b 中文.txt" 3000
make_file "$work/v2/arts/large.bin" 1500000
build_content "$work/v1" "$work/cdn1" 1000000 --modules "$work/modules.json"
build_content "$work/v2" "$work/cdn" 1001000 --modules "$work/modules.json"

fault_server_start "$work/cdn" --stall 45
port=$fault_port log=$fault_log

# run_fault FAULT END-STATE [PARTIAL-BYTES-OF-large.bin] [errors-expected]
run_fault() {
  rm -rf "$data" && : >"$log"
  make_game update_run_main.lua "$work/cdn1"
  if [ -n "${3:-}" ]; then
    mkdir -p "$data/GameRes/DownLoad/3/arts"
    head -c "$3" "$work/v2/arts/large.bin" >"$data/GameRes/DownLoad/3/arts/large(HASH-$(md5_of "$work/v2/arts/large.bin")).bin.temp"
  fi
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "http://127.0.0.1:$port/$1/", modules = { 3 }, endState = $2 }
LUA
  run_client "$work/$1.txt" 40000
  expect_script_passed "$work/$1.txt" ${4:-}
}

# requests_for NAME-PREFIX: the logged request lines of one file.
requests_for() { python3 -c 'import json,sys
for line in open(sys.argv[1]):
    e=json.loads(line)
    if sys.argv[2] in e["line"]: print(e["line"], e["range"])' "$log" "$1"; }

for fault in 404 500 no-length close-mid wrong-length; do
  run_fault "$fault" 8 "" errors-expected
  expect_line "$work/$fault.txt" "REPORT 8:3" "$fault: the module's request fails"
  expect_line "$work/$fault.txt" "单个资源连续几次下载都出错：http://127.0.0.1:$port/$fault/arts/f(HASH-" "$fault: the file fails for good"
  expect_line "$work/$fault.txt" "DownloadFileVo：下载过程出错：" "$fault: with the transfer error's tip"
  expect_eq "$(requests_for "/arts/f(HASH-" | wc -l)" 5 "$fault: five attempts"
  expect_eq "$(find "$data/GameRes" -name 'f*.bin*' | wc -l)" 0 "$fault: no file of it is left, staged, partial or installed"
done

run_fault ignore-range 10 1048576
expect_eq "$(requests_for "/arts/large(HASH-" | awk '{print $NF}' | tr '\n' ' ')" "bytes=1048576- None " \
  "ignore-range: the whole file answering a range fails once, then a fresh attempt succeeds"
expect_eq "$(md5_of "$data/GameRes/arts/large.bin")" "$(md5_of "$work/v2/arts/large.bin")" "ignore-range: the file is installed right"

# A transfer whose data stops for longer than the 25 s wait of a small file times out (libcurl
# judges the speed over its last seconds, so the attempt ends some 30 s into the stall).
run_fault stall-once 10 "" errors-expected
expect_line "$work/stall-once.txt" "状态码：Timeout" "stall-once: the stalled transfer times out"
expect_eq "$(requests_for "/arts/f(HASH-" | wc -l)" 2 "stall-once: and the next attempt fetches the file"
expect_eq "$(md5_of "$data/GameRes/arts/f.bin")" "$(md5_of "$work/v2/arts/f.bin")" "stall-once: the file is installed right"

run_fault ok 10
expect_eq "$(requests_for "中文" | wc -l)" 0 "no raw request line carries unencoded characters"
expect_eq "$(requests_for "/ok/arts/a%20b%20%E4%B8%AD%E6%96%87(HASH-$(md5_of "$work/v2/arts/a b 中文.txt")).txt?v=" | wc -l)" 1 \
  "a blank and Chinese characters are percent-encoded as UTF-8; the hash tag stays"
agent=$(python3 -c 'print("Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0) like Gecko".replace(" ", "\xa0").encode("latin-1").hex())')
expect_eq "$(python3 -c 'import json,sys
print(sorted({json.loads(l)["agent_hex"] for l in open(sys.argv[1]) if "/arts/" in json.loads(l)["line"]}))' "$log")" "['$agent']" \
  "the User-Agent goes out with each no-break space as the byte 0xA0"

fault_server_stop
finish
