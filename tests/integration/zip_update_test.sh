#!/usr/bin/env bash
# A whole zip package update against nginx beside the loose-file update, driven by the scripts
# through the script-facing names: stages 4 to 7 and success 0, then every packaged file in
# "GameRes" byte for byte, "version.json" with the new version and "isNeedLoadZip" "0", and
# nothing left in the staging folders.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 0, "sound/": 1, "core/": 2}' >"$work/packages.json"
make_file "$work/v1/loose/old.txt" 100
make_file "$work/v2/loose/new.txt" 300
for i in $(seq 1 40); do make_file "$work/v2/arts/ui/a$i.txt" $((i * 97)); done
make_file "$work/v2/arts/big.bin" 1500000
make_file "$work/v2/sound/中文 s1.bin" 70000
make_file "$work/v2/sound/sub/s2.bin" 1
make_file "$work/v2/core/c1.lua" 5000
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json"
build_content "$work/v2" "$work/cdn" 1001000 --sub-zip "$work/packages.json" --core-zip 2 --hashed-list
make_game zip_update_main.lua "$work/cdn1"

for z in "$work/cdn/subZip/"*.zip; do
  unzip -tq "$z" >/dev/null || { echo "not ok - unzip -t $(basename "$z")"; failures=$((failures + 1)); }
done
expect_eq "$(ls "$work/cdn/subZip/" | grep -c '^brisel\.vornek\.[0-9]*\.zip$')" 3 "three packages are built"

# Slow enough that the big package still downloads while the others unzip: stages 6 and 7 show.
nginx_start "$work/cdn" 512k || finish
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0 } }
LUA
run_client "$work/out.txt"
nginx_stop
expect_script_passed "$work/out.txt"

same=0 files=0
while IFS= read -r -d '' f; do
  rel=${f#"$work/v2/"}
  files=$((files + 1))
  if cmp -s "$f" "$data/GameRes/$rel"; then same=$((same + 1)); else echo "not ok - GameRes/$rel differs from the source"; failures=$((failures + 1)); fi
done < <(find "$work/v2" -type f -print0)
expect_eq "$same" "$files" "every file is in GameRes byte for byte"
version_value() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$data/GameRes/version.json" "$1"; }
expect_eq "$(version_value packageVersion)" 1001000 "version.json records the new version"
expect_eq "$(version_value isNeedLoadZip)" 0 "version.json records that no package is needed"
expect_eq "$(find "$data/ZipGameRes" -mindepth 2 -type f | wc -l)" 0 "no staged file is left"
expect_line "$nginx_access_log" "GET /subZip/brisel.vornek.2.zip?v=" "packages are fetched by name and digest"
finish
