#!/usr/bin/env bash
# Bytes from outside that the client must survive, in whole-client runs. A content bundle built by
# qo-content holds a scene whose navigation mesh lies 1e9 m from the origin, a good scene, a
# stereo WAV, a WAV with a "LIST" chunk before its data, and a WAV declaring more channels than its
# data holds: the bad mesh and the bad WAV are refused with their errors, the client runs on, and
# the two good WAVs play as long as soxi says. A precompiled (binary) chunk as "Main" is refused
# with Lua's error and exit 1.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
game=$work/game src=$work/src/_arts_outside.k/arts
mkdir -p "$game/LuaScripts" "$game/assetBundle" "$src/audio" "$src/nav"

sox -n -r 16000 -b 16 -c 2 "$src/audio/stereo.wav" synth 0.7 sine 440
sox -n -r 8000 -b 16 -c 1 "$work/plain.wav" synth 1.2 sine 220
# The same file with a 40-byte "LIST" chunk put before "data", as tagging tools write it.
/usr/bin/python3 - "$work/plain.wav" "$src/audio/listed.wav" "$src/audio/wide.wav" <<'PY'
import struct, sys
wav = open(sys.argv[1], 'rb').read()
at = wav.index(b'data')
listed = wav[:at] + b'LIST' + struct.pack('<I', 40) + b'INFOICMT' + struct.pack('<I', 28) + b'x' * 28 + wav[at:]
listed = listed[:4] + struct.pack('<I', len(listed) - 8) + listed[8:]
open(sys.argv[2], 'wb').write(listed)
# 4000 channels over 4000 bytes of data: less than one frame of 8000 bytes.
wide = wav[:22] + struct.pack('<H', 4000) + wav[24:at] + b'data' + struct.pack('<I', 4000) + b'\0' * 4000
open(sys.argv[3], 'wb').write(wide[:4] + struct.pack('<I', len(wide) - 8) + wide[8:])
PY
stereo_seconds=$(soxi -D "$src/audio/stereo.wav")
listed_seconds=$(soxi -D "$src/audio/listed.wav")
floor='"vertices": [0,0,0, 0,0,8, 8,0,8, 8,0,0], "triangles": [0,1,2, 0,2,3]'
far='"vertices": [1e9,0,0, 1e9,0,4, 1000000004,0,4], "triangles": [0,1,2]'
printf '{"roots": [{"name": "FarRoot"}], "navMesh": {%s}}\n' "$far" >"$src/nav/far.unity"
printf '{"roots": [{"name": "FloorRoot"}], "navMesh": {%s}}\n' "$floor" >"$src/nav/floor.unity"
"$tool" maps build "$work/src" "$game/assetBundle" || echo "not ok - maps build failed"

cat >"$game/LuaScripts/Main.lua" <<'LUA'
local m
local tick = { frames = 0 }
local function finished(path) print("outside: finished " .. path .. " at frame " .. tick.frames) end
function tick:update()
  self.frames = self.frames + 1
  local f = self.frames
  if f == 5 then
    Qolibs.ResMgr.Ins:LoadScene("far", "arts/nav/far.unity", 1)
    print("outside: the far scene is loaded")
  elseif f == 10 then
    Qolibs.ResMgr.Ins:LoadScene("floor", "arts/nav/floor.unity", 1)
    print("outside: the floor scene is loaded")
  elseif f == 20 then
    m:PlayEffect("arts/audio/stereo.wav", finished)
  elseif f == 100 then
    m:PlayEffect("arts/audio/listed.wav", finished)
  elseif f == 200 then
    m:PlayEffect("arts/audio/wide.wav", finished)
  elseif f == 210 then
    print("outside: still running")
  end
end
function main()
  Qolibs.Game.Instance:OtherSetting("Cn", function() end)
  m = Qolibs.AudioManager.Instance
  Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA

"$client" --game "$game" --data "$work/data" --fixed-step --frames 220 -v >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
expect_eq "$status" 0 "the client exits 0"
expect_line "$work/out.txt" "NavMesh build failed: a vertex lies farther than 100000 m from the origin" "the far navigation mesh is refused with its error"
expect_line "$work/out.txt" "outside: the far scene is loaded" "the scene with the refused mesh still loads"
expect_line "$work/out.txt" "outside: the floor scene is loaded" "a good scene loads after it"
expect_eq "$(grep -c 'NavMesh build failed' "$work/out.txt")" 1 "the good scene's mesh builds"
expect_line "$work/out.txt" "audio clip wide.wav: unreadable WAV: 4000 channels of 16-bit samples: not one frame in 4000 data bytes" \
  "the WAV with more channels than its data holds is refused with its error"
expect_line "$work/out.txt" "outside: still running" "the client runs on after both refusals"
expect_no_line "$work/out.txt" "finished arts/audio/wide.wav" "the refused WAV never plays"
for row in "stereo 20 $stereo_seconds" "listed 100 $listed_seconds"; do
  read -r name start seconds <<<"$row"
  frame=$(sed -n "s/^outside: finished arts\/audio\/$name.wav at frame \([0-9]*\)$/\1/p" "$work/out.txt")
  # Its timer counts down from the frame it started in on, as the audio test measures.
  expected=$(awk -v s="$seconds" -v f="$start" 'BEGIN { printf "%d", f - 1 + s * 60 }')
  expect_eq "$(( ${frame:-0} >= expected && ${frame:-0} <= expected + 1 ))" 1 \
    "$name.wav ends after its soxi length ($seconds s): frame ${frame:-none}, expected $expected"
done

# A precompiled chunk as Main: Lua would run it unchecked, so the loader refuses it as text only.
mkdir -p "$work/binary/game/LuaScripts" "$work/binary/data"
printf 'function main() print("binary main ran") end\n' >"$work/binary/Main.lua"
luac5.4 -o "$work/binary/game/LuaScripts/Main.lua" "$work/binary/Main.lua"
"$client" --game "$work/binary/game" --data "$work/binary/data" --fixed-step --frames 4 \
  >"$work/binary/out.txt" 2>"$work/binary/err.txt"
status=$?
cat "$work/binary/out.txt" "$work/binary/err.txt"
expect_eq "$status" 1 "a binary Main exits 1"
expect_line "$work/binary/err.txt" "attempt to load a binary chunk (mode is 't')" "its error names the binary chunk"
expect_line "$work/binary/err.txt" "qoclient: the scripts could not start: " "the closing verdict says why"
expect_no_line "$work/binary/out.txt" "binary main ran" "the binary chunk never runs"
finish
