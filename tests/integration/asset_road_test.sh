#!/usr/bin/env bash
# The asset road in a player run: content built by qo-content from the fixture sources, the
# scripts' Game.OtherSetting building the bundle loader, and loads through ResMgr; a missing word
# list clearing both resource folders; a raising callback opening the alert, whose Confirm calls
# the callback again with false.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
content="$(dirname "$0")/../fixtures/content"

build_game() {  # build_game DIR [SKIP-BUNDLE]: package bundles, the ui bundle offset-prefixed
  local dir=$1
  mkdir -p "$dir/game/LuaScripts" "$dir/game/assetBundle" "$dir/data/GameRes/assetBundle" "$dir/data/ZipGameRes" "$work/built"
  "$tool" maps build "$content" "$work/built" || echo "not ok - maps build failed"
  cp "$work/built"/* "$dir/game/assetBundle/"
  "$tool" bundle protect --offset "$work/built/_arts_ui.k" "$dir/game/assetBundle/_arts_ui.k"
  [ -n "${2:-}" ] && rm "$dir/game/assetBundle/$2"
  printf 'stale\n' >"$dir/data/GameRes/stale.txt"
  printf 'stale\n' >"$dir/data/ZipGameRes/stale.txt"
}

run() {  # run DIR PRESSES MAIN-SOURCE
  printf '%s\n' "$3" >"$1/game/LuaScripts/Main.lua"
  QOCLIENT_PRESS=$2 "$client" --game "$1/game" --data "$1/data" --fixed-step --frames 100 -v >"$1/out.txt" 2>&1
  echo $? >"$1/status"
  cat "$1/out.txt"
}

loads='function main()
  Qolibs.Game.Instance:OtherSetting("Cn", function(ok) print("OtherSetting " .. tostring(ok)) end)
  local mgr = Qolibs.ResMgr.Ins
  print("hello: " .. mgr:Load("arts/common/hello.txt").text)
  print("panel: " .. mgr:LoadGO("arts/ui/panel.prefab").name)
  print("boot: " .. mgr:Load("arts/boot/boot.txt").text)
  print("filter: " .. Qolibs.FilterWordMgr.Instance:Filter("say badword now"))
  print("module: " .. Qolibs.AssetsUtils.Instance:GetAssetsModuleType("lua/main.lua"))
  mgr:LoadAysn("arts/ui/panel.prefab", function(asset, arg) print("async: " .. asset.kind .. " " .. arg) end, "tag")
  Qolibs.GOPoolMgr.Instance:Setup(mgr:LoadGO("arts/fx/pool.prefab"))
  local fx = Qolibs.ParticleMgr.Instance:Get("arts/fx/burst.prefab", false)
  fx:SetTemplatePath(fx:GetTemplatePath())
  fx:SetSpeed(2)
  fx:SetRemoveTime(-1)
  fx:SetParent(nil)
  fx:Reset()
  fx:SetAutoRecover(true)
  fx:SetStopCall(function(path) print("stopped: " .. path .. " parked " .. Qolibs.GOPoolMgr.Instance:GetCountByName(path)) end)
end'

# The persistent copy of a bundle wins over the package's.
good=$work/good
build_game "$good"
mkdir -p "$work/persistent/_arts_common.k/arts/common"
printf 'hello from the persistent folder\n' >"$work/persistent/_arts_common.k/arts/common/hello.txt"
"$tool" bundle build "$work/persistent/_arts_common.k" "$good/data/GameRes/assetBundle/_arts_common.k"
run "$good" "" "$loads"
expect_eq "$(cat "$good/status")" 0 "the run exits 0"
expect_line "$good/out.txt" "OtherSetting true" "OtherSetting reports true with a word list and a split table"
expect_line "$good/out.txt" "hello: hello from the persistent folder" "the persistent bundle wins over the package"
expect_line "$good/out.txt" "panel: Panel" "a template from an offset-prefixed bundle instantiates"
expect_line "$good/out.txt" "boot: kept alive" "a start-up bundle loads"
expect_line "$good/out.txt" "filter: say ******* now" "the word list reached the filter"
expect_line "$good/out.txt" "module: 1" "the split table reached AssetsUtils"
expect_line "$good/out.txt" "async: template tag" "an asynchronous load answers with the cached template and the argument"
expect_line "$good/out.txt" "Initializing... ：18.16%" "the progress screen shows the last sub-step"
expect_line "$good/out.txt" "stopped: arts/fx/burst.prefab parked 0" "a stopped effect calls back, then returns to its pool"
expect_eq "$(ls "$good/data/GameRes" | tr "\n" " ")" "assetBundle stale.txt " "a good start clears nothing"

missing=$work/missing
build_game "$missing" _arts_config.k
run "$missing" "" 'function main() Qolibs.Game.Instance:OtherSetting("Cn", function(ok) print("OtherSetting " .. tostring(ok)) end) end'
expect_line "$missing/out.txt" "OtherSetting false" "a missing word list gives false"
expect_line "$missing/out.txt" "屏蔽词配置读取出错" "the missing word list is logged"
expect_eq "$(ls -A "$missing/data/GameRes" "$missing/data/ZipGameRes" 2>/dev/null | grep -c stale)" 0 "both resource folders are cleared"

raising=$work/raising
build_game "$raising"
run "$raising" "Confirm@20" 'function main()
  Qolibs.Game.Instance:OtherSetting("Cn", function(ok)
    print("callback " .. tostring(ok))
    if ok then error("callback failed on purpose") end
  end)
end'
expect_line "$raising/out.txt" "callback true" "the callback first hears true"
expect_line "$raising/out.txt" "QO_" "the callback's error is logged with the QO_ prefix"
expect_line "$raising/out.txt" "QOCLIENT_PRESS: pressed Confirm" "the alert box opens"
expect_line "$raising/out.txt" "callback false" "Confirm calls the callback with false"
expect_eq "$(ls -A "$raising/data/GameRes" 2>/dev/null | grep -c stale)" 0 "Confirm clears the resource folders"
finish
