#!/usr/bin/env bash
# Boots a game whose "Main" is DES ciphertext made outside the project, with a plain and an
# enciphered module and a persistent copy that overrides the packaged one.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
seed=testseed iv=0102030405060708
game=$work/game data=$work/data src=$work/src
mkdir -p "$game/LuaScripts/plain" "$data/GameRes/LuaScripts" "$src"
cat >"$work/settings.toml" <<TOML
[keys]
common_key_seed = "$seed"
des_iv = "$iv"
TOML

cat >"$src/Main.lua" <<'LUA'
local plain = require("plain.mod")
local secret = require("secret")
local override = require("override")
local tick = { frames = 0 }
function tick:update(...)
  self.frames = self.frames + 1
  print("boot: update " .. self.frames .. " args=" .. select("#", ...))
end
function main()
  print("boot: " .. plain .. ", " .. secret .. ", " .. override)
  Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA
printf 'return "plain module"\n' >"$game/LuaScripts/plain/mod.lua"
printf 'return "secret module"\n' >"$src/secret.lua"
printf 'return "packaged override"\n' >"$game/LuaScripts/override.lua"
printf 'return "persistent override"\n' >"$data/GameRes/LuaScripts/override.lua"
encipher "$seed" "$iv" "$src/Main.lua" "$game/LuaScripts/Main.lua"
encipher "$seed" "$iv" "$src/secret.lua" "$game/LuaScripts/secret.lua"

"$client" --game "$game" --data "$data" --settings "$work/settings.toml" --fixed-step --frames 6 -v >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
expect_eq "$status" 0 "the client exits 0"
expect_line "$work/out.txt" "boot: plain module, secret module, persistent override" "enciphered Main requires a plain and an enciphered module; the persistent copy wins"
expect_line "$work/out.txt" "boot: update 1 args=0" "update is called with no arguments beyond its table"
updates=$(grep -c '^boot: update' "$work/out.txt")
last=$(grep '^boot: update' "$work/out.txt" | tail -n1 | sed 's/^boot: update \([0-9]*\).*/\1/')
expect_eq "$updates" "$last" "update runs once per frame"
expect_line "$work/out.txt" "QO_开始Lua Main" "the launch reaches the Lua start"
expect_line "$work/out.txt" "streamingAssetsPath：" "the channel starter logs the path roots"
expect_no_line "$work/out.txt" "[Error]" "no error is logged"

# Without the right key the ciphertext is not a script: the failure is logged, not a crash, and
# the scripts that could not start fail the run.
"$client" --game "$game" --data "$work/data2" --fixed-step --frames 3 >"$work/wrongkey.txt" 2>&1
status=$?
cat "$work/wrongkey.txt"
expect_eq "$status" 1 "a wrong key does not crash the client; the scripts did not start: exit 1"
expect_line "$work/wrongkey.txt" "QO_" "the failed start is logged with the launch prefix"
finish
