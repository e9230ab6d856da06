#!/usr/bin/env bash
# Lua errors in "main" or "update" and a missing "Main" are logged with the system's messages
# and the traceback, and never crash the process.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

run_case() {  # run_case NAME MAIN-SOURCE-OR-EMPTY
  local dir=$work/$1
  mkdir -p "$dir/game/LuaScripts" "$dir/data"
  if [ -n "$2" ]; then printf '%s\n' "$2" >"$dir/game/LuaScripts/Main.lua"; fi
  "$client" --game "$dir/game" --data "$dir/data" --fixed-step --frames 4 >"$dir/out.txt" 2>&1
  echo $? >"$dir/status"
  cat "$dir/out.txt"
}

run_case main_error 'function main() local t = nil; return t.field end'
expect_eq "$(cat "$work/main_error/status")" 0 "an error in main: exit 0"
expect_line "$work/main_error/out.txt" "[Error] QO_" "an error in main is logged with the QO_ prefix"
expect_line "$work/main_error/out.txt" "attempt to index a nil value" "the Lua error text is logged"
expect_line "$work/main_error/out.txt" "stack traceback:" "the Lua traceback is logged"
expect_line "$work/main_error/out.txt" "Main" "the traceback names the module"

run_case update_error 'local t = {}
function t:update() error("update failed on purpose") end
function main() Qolibs.LuaLoopTick.Instance:SetLuaTable(t) end'
expect_eq "$(cat "$work/update_error/status")" 0 "an error in update: exit 0"
count=$(grep -c 'update failed on purpose' "$work/update_error/out.txt")
expect_eq "$([ "$count" -ge 2 ] && echo yes)" yes "an error in update is logged each frame and the frames go on"
expect_line "$work/update_error/out.txt" "[Exception]" "an error in update is logged as an exception line"
expect_line "$work/update_error/out.txt" "stack traceback:" "the update error carries its traceback"

run_case missing_main ''
expect_eq "$(cat "$work/missing_main/status")" 0 "a missing Main: exit 0"
expect_line "$work/missing_main/out.txt" "QO_Not exist Lua: " "a missing Main is reported with its packaged path"
expect_line "$work/missing_main/out.txt" "/LuaScripts/Main.lua" "the packaged path is the one reported"

run_case bound_throws 'function main() Qolibs.Debuger.LogLua("x", 99, nil) end'
expect_eq "$(cat "$work/bound_throws/status")" 0 "a throwing bound function does not crash"
expect_line "$work/bound_throws/out.txt" "[Error] QO_" "its exception reaches the launch as a Lua error"
finish
