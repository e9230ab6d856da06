#!/usr/bin/env bash
# What the command line refuses: a one-line error and exit status 2.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/game/LuaScripts"
printf 'function main() end\n' >"$work/game/LuaScripts/Main.lua"

check_refused() {  # check_refused WHAT EXPECTED-TEXT ARGS...
  local what=$1 text=$2; shift 2
  "$client" "$@" >"$work/out.txt" 2>&1
  expect_eq "$?" 2 "$what: exit 2"
  expect_line "$work/out.txt" "$text" "$what: says why"
}
check_refused "missing game folder" "qoclient: game folder not found: $work/none" --game "$work/none"
check_refused "missing settings file" "qoclient: settings file not found: $work/none.toml" --game "$work/game" --settings "$work/none.toml"
printf 'keys = [\n' >"$work/bad.toml"
check_refused "malformed settings file" "$work/bad.toml" --game "$work/game" --settings "$work/bad.toml"
check_refused "unknown option" "unknown option '--nope'" --game "$work/game" --nope
check_refused "no game folder" "--game DIR is required" --frames 3

"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/ok.txt" 2>&1
expect_eq "$?" 0 "a normal run exits 0"
finish
