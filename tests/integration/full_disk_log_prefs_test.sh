#!/usr/bin/env bash
# The log writer and the preference store on a full disk: the persistent root lies on a small file
# system made for the test, nearly full while the scripts log a few megabytes and save a value.
# The client keeps running to its last frame; the log holds whole lines only, and the preference
# file still reads, with the value saved before or the new one. With room again, a run writes both.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/disk_lib.sh"

disk_mount 8
data="$disk/data"
game="$work/game"
mkdir -p "$game/LuaScripts" "$data"
cp "$(dirname "$0")/../lua/lib/check.lua" "$game/LuaScripts/"
cat >"$game/LuaScripts/Main.lua" <<'LUA'
-- Saves `value`, then logs `lines` lines of 1,000 characters over the frames and says done.
local check = require("check")
local config = require("disk_config")
local tick, frame, logged = {}, 0, 0
function tick:update()
    frame = frame + 1
    for _ = 1, 40 do
        if logged == config.lines then return end
        logged = logged + 1
        Qolibs.Debuger.Log("full disk line " .. logged .. " " .. string.rep("x", 1000))
    end
    if logged == config.lines then check.done() end
end
function main()
    Qolibs.StorageUtil.SaveString("disk_value", config.value)
    Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA

# run VALUE LINES OUTPUT: one client run to its last frame, the log written plain.
run() {
  printf 'return { value = "%s", lines = %s }\n' "$1" "$2" >"$game/LuaScripts/disk_config.lua"
  "$client" --game "$game" --data "$data" --fixed-step --frames 400 --log-plain >"$3" 2>&1
  run_status=$?
}

# check_log WHAT: every logged line in the file is whole, and the file ends with a whole line.
check_log() {
  python3 - "$data/qologs.txt" <<'PY' && echo "ok - $1" || { echo "not ok - $1"; failures=$((failures + 1)); }
import re, sys
data = open(sys.argv[1], "rb").read().decode("utf-8", "replace")
bad = [] if data == "" or data.endswith("\n") else ["the file ends inside a line"]
whole = re.compile(r"^\d+ \S+ \S+ \[Log\] App Info ==> full disk line \d+ x{1000} $")
for line in data.split("\n"):
    if "full disk line" in line and not whole.match(line):
        bad.append("torn: " + line[:80] + "... (" + str(len(line)) + " characters)")
for line in bad[:5]:
    print(line)
sys.exit(1 if bad else 0)
PY
}

# prefs_value: the saved value, or "unreadable".
prefs_value() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["disk_value"])' "$data/PlayerPrefs.json" 2>/dev/null || echo unreadable
}

run before 10 "$work/first.txt"
expect_eq "$run_status" 0 "with room the client exits 0"
expect_eq "$(prefs_value)" before "with room the value is saved"

disk_fill 64
run during 4000 "$work/full.txt"
expect_eq "$run_status" 0 "on the full disk the client runs to its last frame and exits 0"
expect_line "$work/full.txt" "LUA-TEST-DONE" "on the full disk the scripts ran to their end"
expect_line "$work/full.txt" "Failed to write log to file" "the failed log write is reported"
check_log "on the full disk the log holds whole lines only"
case "$(prefs_value)" in
  before | during) echo "ok - on the full disk the preference file reads ($(prefs_value))" ;;
  *) echo "not ok - on the full disk the preference file reads"; failures=$((failures + 1)) ;;
esac
expect_eq "$(find "$data" -maxdepth 1 -name 'PlayerPrefs.json?*' | wc -l)" 0 "no temporary preference file is left"

disk_free
run after 100 "$work/after.txt"
expect_eq "$run_status" 0 "with room again the client exits 0"
expect_eq "$(prefs_value)" after "with room again the value is saved"
check_log "with room again the log holds whole lines"
expect_eq "$(grep -c 'full disk line' "$data/qologs.txt")" 100 "with room again every line is in the log"
finish
