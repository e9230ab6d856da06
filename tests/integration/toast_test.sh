#!/usr/bin/env bash
# Toasts in a player run from templates that qo-content built into a bundle: the single toast and
# its hero form back to their own pools, the stacked toasts' places, and the flying toast.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
fixtures="$(dirname "$0")/../fixtures"

mkdir -p "$work/src" "$work/game/LuaScripts" "$work/game/assetBundle" "$work/data"
cp -r "$fixtures/content/." "$work/src/"
mkdir -p "$work/src/_arts_ui.k/arts/prefabs/ui/compent"
cp "$fixtures"/toasts/*.prefab "$work/src/_arts_ui.k/arts/prefabs/ui/compent/"
"$tool" maps build "$work/src" "$work/game/assetBundle" || echo "not ok - maps build failed"
cat >"$work/game/LuaScripts/Main.lua" <<'LUA'
local U = Qolibs.MessageUtil
local frame = 0
local tick = {}
function tick:update()
  frame = frame + 1
  if frame == 1 then
    U.Show("hero", true)
    U.Show("plain")
    print("hero pool: " .. Qolibs.GOPoolMgr.Instance:GetCountByName(U.mHeroMsgPath))
    print("single: " .. U.cusMessageItem.text.text)
    U.Show3("a"); U.Show3("b"); U.Show3("c")
    U.Show2("fly")
    print("stacked: " .. #U.msg3List .. ", flying: " .. #U.mFlyItemList)
  elseif frame == 120 then
    print("after 2 s: single " .. tostring(U.cusMessageItem) .. ", stacked " .. #U.msg3List)
  elseif frame == 300 then
    print("after 5 s: stacked " .. #U.msg3List .. ", flying " .. #U.mFlyItemList)
    print("single pool: " .. Qolibs.GOPoolMgr.Instance:GetCountByName(U.mItemName1))
  end
end
function main()
  Qolibs.Game.Instance:OtherSetting("Cn", function(ok) print("OtherSetting " .. tostring(ok)) end)
  local root = Qolibs.ResMgr.Ins:LoadGO("arts/fx/pool.prefab")
  Qolibs.GOPoolMgr.Instance:Setup(root)
  Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 310 -v >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
expect_eq "$status" 0 "the run exits 0"
expect_line "$work/out.txt" "hero pool: 1" "the replaced hero toast is back in the hero template's pool"
expect_line "$work/out.txt" "single: plain" "the plain toast is the current one"
expect_line "$work/out.txt" "stacked: 3, flying: 1" "three stacked toasts and one flying"
expect_line "$work/out.txt" "after 2 s: single nil, stacked 3" "the single toast is gone after 1.6 s, the stack stays 4 s"
expect_line "$work/out.txt" "after 5 s: stacked 0, flying 0" "everything is gone after 5 s"
expect_line "$work/out.txt" "single pool: 1" "the single toast went back to its pool"
expect_no_line "$work/out.txt" "[Error]" "no error line"
exit $((failures > 0))
