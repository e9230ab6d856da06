#!/usr/bin/env bash
# A whole loose-file update against nginx, driven by the scripts: every state report in order
# (checked by the script), then the persistent "GameRes" tree equal to the served files byte for
# byte (a zero-byte file among them), the new version saved and nothing staged left behind.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 3, "sound/": 5}' >"$work/modules.json"
make_file "$work/v1/arts/old.txt" 100
make_file "$work/v2/LuaScripts/game/hello.lua" 300
make_file "$work/v2/arts/ui/a b 中文.txt" 5000
make_file "$work/v2/arts/big.bin" 2500000
make_file "$work/v2/arts/empty.txt" 0
make_file "$work/v2/sound/s1.bin" 70000
make_file "$work/v2/sound/sub/s2.bin" 1
build_content "$work/v1" "$work/cdn1" 1000000 --modules "$work/modules.json"
build_content "$work/v2" "$work/cdn" 1001000 --modules "$work/modules.json" --hashed-list
make_game loose_update_main.lua "$work/cdn1"

total=0 files=0
while IFS= read -r -d '' f; do total=$((total + $(stat -c %s "$f"))); files=$((files + 1)); done < <(find "$work/v2" -type f -print0)
nginx_start "$work/cdn" || finish
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0, 3, 5 }, files = $files, totalKb = $(kb $total),
         lastModuleFiles = 2, serverVersionText = "1.1.0" }
LUA
run_client "$work/out.txt"
nginx_stop
expect_script_passed "$work/out.txt"

same=0
while IFS= read -r -d '' f; do
  rel=${f#"$work/v2/"}
  if cmp -s "$f" "$data/GameRes/$rel"; then same=$((same + 1)); else echo "not ok - GameRes/$rel differs from the server's file"; failures=$((failures + 1)); fi
done < <(find "$work/v2" -type f -print0)
expect_eq "$same" "$files" "every served file is in GameRes byte for byte"
expect_eq "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["packageVersion"])' "$data/GameRes/version.json")" 1001000 \
  "the new version is saved"
expect_eq "$(ls "$data/GameRes" | grep -c '^server_')" 0 "no staged server file is left"
expect_eq "$(find "$data/GameRes/DownLoad" -type f 2>/dev/null | wc -l)" 0 "nothing is left in the staging folder"
expect_line "$nginx_access_log" "GET /arts/ui/a%20b%20%E4%B8%AD%E6%96%87(HASH-" "a blank and Chinese characters go out percent-encoded"
finish
