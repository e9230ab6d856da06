#!/usr/bin/env bash
# The launch screen's step lines on a first start, and the alert box a raising "Main" opens,
# pressed through its buttons as a player would (QOCLIENT_PRESS); the exit status follows the last
# start of the scripts.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

run_case() {  # run_case NAME PRESSES FRAMES MAIN-SOURCE
  local dir=$work/$1
  mkdir -p "$dir/game/LuaScripts" "$dir/data/GameRes" "$dir/data/ZipGameRes"
  printf 'left over\n' >"$dir/data/GameRes/stale.txt"
  printf 'left over\n' >"$dir/data/ZipGameRes/stale.txt"
  printf '%s\n' "$4" >"$dir/game/LuaScripts/Main.lua"
  QOCLIENT_PRESS=$2 "$client" --game "$dir/game" --data "$dir/data" --fixed-step --frames "$3" -v >"$dir/out.txt" 2>&1
  echo $? >"$dir/status"
  cat "$dir/out.txt"
}

# The step lines in the order the launch reaches them; the consistency checks' own sub-steps of
# 4, 5 and 6 are theirs to show and left out here.
run_case first_start "" 3 'function main() print("main ran") end'
expect_eq "$(cat "$work/first_start/status")" 0 "a first start exits 0"
steps=$(grep -o 'Initializing\.\.\. ：.*%' "$work/first_start/out.txt" | grep -v '：[456]\.' | sed 's/^Initializing\.\.\. ：//' | tr '\n' ' ')
expect_eq "$steps" "1% 2% 2.1% 2.2% 2.3% 2.4% 2.5% 2.6% 2.7% 2.8% 2.9% 2.10% 3% 4% 5% 6% 7% 7.1% 7.2% " \
  "the progress screen shows every step, in order"
expect_line "$work/first_start/out.txt" "main ran" "main runs after the last step"

# Each frame the scripts' tick prints its count, so the output shows when the run ended.
raising_main='local tick = { frames = 0 }
function tick:update() self.frames = self.frames + 1; print("tick " .. self.frames) end
Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
print("Main loading")
error("Main failed on purpose")'

run_case cancel "Cancel@10" 600 "$raising_main"
expect_eq "$(cat "$work/cancel/status")" 1 "Cancel ends the run; the scripts did not start: exit status 1"
expect_line "$work/cancel/out.txt" "QO_" "the failure is logged with the QO_ prefix"
expect_line "$work/cancel/out.txt" "QOCLIENT_PRESS: pressed Cancel" "the alert box shows its Cancel button"
expect_no_line "$work/cancel/out.txt" "tick 100" "Cancel quits at once rather than at the frame limit"
expect_eq "$(grep -c '^Main loading' "$work/cancel/out.txt")" 1 "Cancel does not run the scripts again"
expect_eq "$(ls "$work/cancel/data/GameRes")" "stale.txt" "Cancel leaves the resource folders alone"

# Confirm clears both resource folders and runs the Lua start again; it raises again, which
# leaves the box open, so Cancel can end the run.
run_case confirm "Confirm@10,Cancel@20" 600 "$raising_main"
expect_eq "$(cat "$work/confirm/status")" 1 "Confirm, then Cancel: the scripts never started, exit status 1"
expect_line "$work/confirm/out.txt" "QOCLIENT_PRESS: pressed Confirm" "the alert box shows its Confirm button"
expect_eq "$(grep -c '^Main loading' "$work/confirm/out.txt")" 2 "Confirm runs the Lua start again"
expect_eq "$([ -e "$work/confirm/data/GameRes/stale.txt" ] || [ -e "$work/confirm/data/ZipGameRes/stale.txt" ] && echo kept || echo cleared)" \
  cleared "Confirm clears both persistent resource folders"
expect_line "$work/confirm/out.txt" "QOCLIENT_PRESS: pressed Cancel" "a failed Confirm leaves the box open"
expect_no_line "$work/confirm/out.txt" "tick 100" "the second Cancel quits at once"

# A start that Confirm runs again and that succeeds then: the scripts started, exit status 0.
run_case retried "Confirm@10" 30 "local marker = '$work/retried/raised'
local seen = io.open(marker)
if not seen then io.open(marker, 'w'):close(); error('Main failed the first time') end
seen:close()
function main() print('main ran on the retry') end"
expect_line "$work/retried/out.txt" "main ran on the retry" "Confirm runs the start again, and it succeeds"
expect_eq "$(cat "$work/retried/status")" 0 "a start that succeeds on Confirm: exit status 0"
finish
