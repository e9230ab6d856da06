#!/usr/bin/env bash
# The framework's own signs survive a crash (they are saved when set); script values are saved
# only at quit or on an explicit save, so a killed run loses them. The restart finds the sign and
# rolls the interrupted update back before the scripts run.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/game/LuaScripts"
cat >"$work/game/LuaScripts/Main.lua" <<LUA
local tick = {}
function tick:update() end
function main()
  local marker = "$work/first-run-done"
  if io.open(marker) then
    print("crash: after restart script value=" .. tostring(Qolibs.StorageUtil.HasKey("script_value")))
    return
  end
  io.open(marker, "w"):close()
  Qolibs.AssetsUtils.Instance:AddMatchSign()
  Qolibs.StorageUtil.SaveString("script_value", "lost in a crash")
  print("crash: sign set")
  io.stdout:flush()
  Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA

"$client" --game "$work/game" --data "$work/data" >"$work/first.txt" 2>&1 &
pid=$!
for _ in $(seq 1 200); do grep -q "crash: sign set" "$work/first.txt" && break; sleep 0.05; done
expect_line "$work/first.txt" "crash: sign set" "the first run set the sign"
kill -9 "$pid"
wait "$pid" 2>/dev/null
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 20000 -v >"$work/second.txt" 2>&1
cat "$work/second.txt"
expect_line "$work/second.txt" "Initializing... ：6.11" "the sign survived the crash: the restart rolls the update back"
expect_line "$work/second.txt" "crash: after restart script value=false" "the script value did not survive"
expect_eq "$(grep -c 'crash: sign set' "$work/second.txt")" 0 "the restart's scripts run after the rollback, once"
finish
