#!/usr/bin/env bash
# A loose-file and a zip download share the downloader: stopping the zip update leaves the
# loose-file update's downloads running to the end, and stopping the loose-file update leaves
# the zip run's downloads running to its success.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 0}' >"$work/packages.json"
make_file "$work/v1/loose/old.txt" 100
make_file "$work/v2/loose/big.bin" 1200000
make_file "$work/v2/arts/big.bin" 1200000
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json"
build_content "$work/v2" "$work/cdn" 1001000 --sub-zip "$work/packages.json"
nginx_start "$work/cdn" 256k || finish

for stop in zip loose; do
  echo "# stopping the $stop flow"
  rm -rf "$data"
  make_game zip_together_main.lua "$work/cdn1"
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0 }, stop = "$stop" }
LUA
  run_client "$work/out.txt"
  expect_script_passed "$work/out.txt" errors-expected
  expect_line "$work/out.txt" "TOGETHER-STOPPED $stop" "the $stop flow was stopped while both downloaded"
  if [ "$stop" = zip ]; then
    cmp -s "$work/v2/loose/big.bin" "$data/GameRes/loose/big.bin" || { echo "not ok - the loose file is not installed"; failures=$((failures + 1)); }
  else
    cmp -s "$work/v2/arts/big.bin" "$data/GameRes/arts/big.bin" || { echo "not ok - the packaged file is not installed"; failures=$((failures + 1)); }
  fi
done
nginx_stop
finish
