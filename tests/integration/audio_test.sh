#!/usr/bin/env bash
# Audio in a player run: WAV clips made by sox, packed into a bundle by qo-content and loaded
# through the bundle loader and ResMgr; the launch installs the audio manager (sub-step 2.6) and
# hands it the mixer switch of "GameLaunch" (2.7) with the snapshots the settings name; the
# scripts cross-fade two tracks and hear an effect's finish callback.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
game=$work/game src=$work/src/_arts_audio.k/arts/audio
mkdir -p "$game/LuaScripts" "$game/assetBundle" "$src"
sox -n -r 8000 -b 16 -c 1 "$src/theme.wav" synth 4 sine 220
sox -n -r 8000 -b 16 -c 1 "$src/battle.wav" synth 4 square 110
sox -n -r 8000 -b 16 -c 1 "$src/click.wav" synth 0.5 sine 880
click_seconds=$(soxi -D "$src/click.wav")
"$tool" maps build "$work/src" "$game/assetBundle" || echo "not ok - maps build failed"
printf '[audio]\nsnapshots = "Calm,Battle"\n' >"$work/settings.toml"

cat >"$game/LuaScripts/Main.lua" <<'LUA'
local m
local tick = { frames = 0 }
function tick:update()
  self.frames = self.frames + 1
  local f = self.frames
  if f == 60 then
    print(string.format("audio: theme at %.2f after one second", m.mBgmChannel.Source.volume))
    m:PlayMusic("arts/audio/battle.wav")
    print("audio: fading out " .. #m.mMusicFadeOutList)
    m:PlayEffect("arts/audio/click.wav", function(path) print("audio: effect finished " .. path .. " at frame " .. tick.frames) end)
  elseif f == 120 then
    print(string.format("audio: battle at %.2f, theme at %.2f", m.mBgmChannel.Source.volume, m.mMusicFadeOutList[1].volume))
  elseif f == 200 then
    print("audio: fading out after the fade " .. #m.mMusicFadeOutList .. ", battle playing " .. tostring(m.mBgmChannel.Source.isPlaying))
  end
end
function main()
  Qolibs.Game.Instance:OtherSetting("Cn", function() end)
  m = Qolibs.AudioManager.Instance
  print("audio: snapshots " .. table.concat(m.mMixerMono.SnapshotLst, ","))
  m:ChangeMixerSnapshot(1)
  m:PlayMusic("arts/audio/theme.wav")
  print("audio: theme clip " .. m.mBgmChannel.Source.clip.name .. " " .. m.mBgmChannel.Source.clip.kind)
  Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA

"$client" --game "$game" --data "$work/data" --settings "$work/settings.toml" --fixed-step --frames 210 -v >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
expect_eq "$status" 0 "the client exits 0"
steps=$(grep -o 'Initializing\.\.\. ：2\.[5-8]%' "$work/out.txt" | sed 's/^Initializing\.\.\. ：//' | tr '\n' ' ')
expect_eq "$steps" "2.5% 2.6% 2.7% 2.8% " "the launch shows the audio sub-steps in order"
expect_line "$work/out.txt" "audio: snapshots Calm,Battle" "the mixer switch of GameLaunch holds the snapshots of the settings"
expect_line "$work/out.txt" "audio: theme clip theme.wav audio" "a bundle WAV loads as an audio clip"
# The scripts' step runs before this frame's fade step: 59 of the 120 steps of two seconds.
expect_line "$work/out.txt" "audio: theme at 0.49 after one second" "the new track fades in over two seconds"
expect_line "$work/out.txt" "audio: fading out 1" "the previous track fades out"
expect_line "$work/out.txt" "audio: battle at 0.49, theme at 0.25" "the tracks cross-fade"
expect_line "$work/out.txt" "audio: fading out after the fade 0, battle playing true" "the old track is gone after its fade"
frame=$(sed -n 's/^audio: effect finished arts\/audio\/click.wav at frame \([0-9]*\)$/\1/p' "$work/out.txt")
# Its timer counts down from the frame it started in (60) on.
expected=$(awk -v s="$click_seconds" 'BEGIN { printf "%d", 59 + s * 60 }')
expect_eq "$(( frame >= expected && frame <= expected + 1 ))" 1 "the effect calls back after its soxi length ($click_seconds s): frame $frame"
expect_no_line "$work/out.txt" "is null" "every clip was found"
finish
