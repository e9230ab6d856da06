#!/usr/bin/env bash
# The zip update's edges against nginx, one client run each: Init's report on a missing or
# broken sub-zip record, a second Init while a run downloads (the superseded run stays quiet and
# the new one succeeds), and StopDownloadZip during the resume pass.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 0, "sound/": 1}' >"$work/packages.json"
make_file "$work/v1/loose/old.txt" 100
make_file "$work/v2/loose/new.txt" 300
make_file "$work/v2/arts/big.bin" 1500000
make_file "$work/v2/sound/s.bin" 3000000
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json"
build_content "$work/v2" "$work/good" 1001000 --sub-zip "$work/packages.json"
record="$work/cdn/subZip/subZipVersion.json"

# name | case | rate | change to the served content | data prepared | expected line
cases=(
  "no sub-zip record|init|0|rm $record||EDGE init -120"
  "count not a number|init|0|sed -i s/\\\"subZipListContentCount\\\":\\ \\\"[0-9]*\\\"/\\\"subZipListContentCount\\\":\\ \\\"x\\\"/ $record||EDGE init -120"
  "second Init during a run|reinit|512k|||EDGE reinit success 0"
  "stop during the resume pass|restore|0||resume|EDGE quiet"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name kind rate change prepare expected <<<"$row"
  echo "# case: $name"
  rm -rf "$work/cdn" "$data"
  cp -r "$work/good" "$work/cdn"
  [ -n "$change" ] && eval "$change"
  make_game zip_edges_main.lua "$work/cdn1"
  if [ "$prepare" = resume ]; then
    # Both packages lie complete in the zip folder, but no file of them is recorded yet.
    mkdir -p "$data/ZipGameRes"
    cp "$work/cdn/subZip/"*.zip "$data/ZipGameRes/"
  fi
  if [ "$rate" = 0 ]; then nginx_start "$work/cdn" || finish; else nginx_start "$work/cdn" "$rate" || finish; fi
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0 }, case = "$kind" }
LUA
  run_client "$work/out.txt"
  nginx_stop
  expect_script_passed "$work/out.txt" errors-expected
  expect_line "$work/out.txt" "$expected" "$name: $expected"
done
finish
