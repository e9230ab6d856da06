#!/usr/bin/env bash
# Broken scripts fail the run that plays them: "Main" missing, not compiling or raising, no
# "main", or "main" raising all exit 1 with the error on standard error, and --fail-on-error turns
# any logged error line into exit 1. Every error is logged with the system's messages and the
# traceback (on the terminal only with -v), and none crashes the process.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

run_case() {  # run_case NAME MAIN-SOURCE-OR-EMPTY [OPTION...]: status, stdout and stderr apart
  local name=$1 source=$2 dir=$work/$1
  shift 2
  mkdir -p "$dir/game/LuaScripts" "$dir/data"
  if [ -n "$source" ]; then printf '%s\n' "$source" >"$dir/game/LuaScripts/Main.lua"; fi
  "$client" --game "$dir/game" --data "$dir/data" --fixed-step --frames 4 "$@" >"$dir/out.txt" 2>"$dir/err.txt"
  echo $? >"$dir/status"
  cat "$dir/out.txt" "$dir/err.txt"
}

# name | Main.lua | options | exit status | a line on standard error ("" for none expected)
cases=(
  "missing_main||-|1|QO_Not exist Lua: "
  "compile_error|function main( end|-|1|expected near 'end'"
  "main_chunk_raises|error(\"Main failed on purpose\")|-|1|Main failed on purpose"
  "no_main_function|print(\"no main here\")|-|1|the scripts could not start: Main defines no function \"main\""
  "main_raises|function main() local t = nil; return t.field end|-|1|attempt to index a nil value"
  "bound_throws|function main() Qolibs.Debuger.LogLua(\"x\", 99, nil) end|-|1|[Error] QO_"
  "good|function main() print(\"main ran\") end|-|0|"
  "good_fail_on_error|function main() print(\"main ran\") end|--fail-on-error|0|"
  "logged_error|function main() Qolibs.Debuger.Error(\"logged on purpose\") end|-|0|logged on purpose"
  "logged_error_fail_on_error|function main() Qolibs.Debuger.Error(\"logged on purpose\") end|--fail-on-error|1|1 error line logged (--fail-on-error)"
  "main_raises_verbose|function main() local t = nil; return t.field end|-v|1|attempt to index a nil value"
  "main_raises_plain_log|function main() local t = nil; return t.field end|--log-plain|1|attempt to index a nil value"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name source option status line <<<"$row"
  if [ "$option" = "-" ]; then run_case "$name" "$source"; else run_case "$name" "$source" "$option"; fi
  expect_eq "$(cat "$work/$name/status")" "$status" "$name: exit $status"
  if [ -n "$line" ]; then expect_line "$work/$name/err.txt" "$line" "$name: its error on standard error"; fi
  if [ "$status" = 1 ] && [ "$option" = "-" ]; then
    expect_line "$work/$name/err.txt" "qoclient: the scripts could not start: " "$name: the closing verdict says why"
  fi
  expect_line "$work/$name/out.txt" "qoclient: ran 4 frames, 0.07 s of game time, " "$name: the closing line on standard output"
done
expect_line "$work/good/out.txt" "main ran" "a good Main runs its main"
expect_line "$work/good/out.txt" ", 0 error lines logged" "a good run counts no error"
expect_eq "$(cat "$work/good/err.txt")" "" "a good run prints nothing on standard error"
expect_line "$work/logged_error/out.txt" ", 1 error line logged" "the closing line counts the logged error"
expect_line "$work/missing_main/err.txt" "/LuaScripts/Main.lua" "a missing Main is reported with its packaged path"
expect_line "$work/main_raises/err.txt" "[Error] QO_" "an error in main is logged with the QO_ prefix"
expect_no_line "$work/main_raises/err.txt" "stack traceback:" "without -v the terminal shows no traceback"
expect_line "$work/main_raises_verbose/err.txt" "stack traceback:" "with -v the Lua traceback is shown"
expect_line "$work/main_raises_verbose/err.txt" "Main" "the traceback names the module"
expect_line "$work/main_raises_plain_log/data/qologs.txt" "stack traceback:" "the log file keeps the traceback"

# A tick that raises every frame: the scripts started, so only --fail-on-error fails the run.
tick_raises='local t = {}
function t:update() error("update failed on purpose") end
function main() Qolibs.LuaLoopTick.Instance:SetLuaTable(t) end'
run_case update_error "$tick_raises"
expect_eq "$(cat "$work/update_error/status")" 0 "an error in update: the scripts started, exit 0"
count=$(grep -c 'update failed on purpose' "$work/update_error/err.txt")
expect_eq "$([ "$count" -ge 2 ] && echo yes)" yes "an error in update is logged each frame and the frames go on"
expect_line "$work/update_error/err.txt" "[Exception]" "an error in update is logged as an exception line"
expect_no_line "$work/update_error/err.txt" "stack traceback:" "without -v the update error shows no traceback"
run_case update_error_verbose "$tick_raises" -v
expect_line "$work/update_error_verbose/err.txt" "stack traceback:" "with -v the update error carries its traceback"
run_case update_error_fail "$tick_raises" --fail-on-error
expect_eq "$(cat "$work/update_error_fail/status")" 1 "an error in update with --fail-on-error: exit 1"
expect_line "$work/update_error_fail/err.txt" "error lines logged (--fail-on-error)" "--fail-on-error says why"
finish
