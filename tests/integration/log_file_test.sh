#!/usr/bin/env bash
# qologs.txt in the persistent root holds, scrambled, the lines the console showed; --log-plain
# writes them clear. The decoder below is written from the file's rules alone.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/game/LuaScripts"
cat >"$work/game/LuaScripts/Main.lua" <<'LUA'
function main()
  Qolibs.Debuger.Log("log test: from main")
  Qolibs.Debuger.Warning("log test: a warning with ünïcode")
  Qolibs.Debuger.LogLua("log test: from lua", Qolibs.LogLevel.Error, "trace line 1\ntrace line 2")
end
LUA

decode() {  # decode FILE KEY-OR-plain: prints "[type] text" per record, records found by their clear prefix
  python3 - "$1" "$2" <<'PY'
import re, sys
data = open(sys.argv[1], encoding="utf-8").read()
key = None if sys.argv[2] == "plain" else int(sys.argv[2])
prefix = re.compile(r"(?:^|\n)(\d+) \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(Error|Assert|Warning|Log|Exception)\] ")
found = list(prefix.finditer(data))
for i, m in enumerate(found):
    end = found[i + 1].start() if i + 1 < len(found) else len(data) - 1
    text = data[m.end():end]
    if key is not None:
        units = text.encode("utf-16-le", "surrogatepass")
        text = bytes(b ^ key if j % 2 == 0 else b for j, b in enumerate(units)).decode("utf-16-le", "surrogatepass")
    print("[%s] %s" % (m.group(2), text.replace("\n", "\\n")))
PY
}

"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 3 -v >"$work/out.txt" 2>&1
expect_eq "$?" 0 "the client exits 0"
log=$work/data/qologs.txt
expect_eq "$([ -f "$log" ] && echo yes)" yes "qologs.txt is in the persistent root"
expect_no_line "$log" "log test: from main" "the file does not read as plain text"
decode "$log" 165 >"$work/decoded.txt"
cat "$work/decoded.txt"
expect_line "$work/decoded.txt" '[Log] App Info ==> log test: from main\n' "a framework line with its empty stack trace"
expect_line "$work/decoded.txt" '[Warning] App Warn ==> log test: a warning with ünïcode\n' "non-ASCII text survives scrambling"
expect_line "$work/decoded.txt" '[Error] lua Error ==> log test: from lua\ntrace line 1\ntrace line 2\n' "a script line with its trace"
expect_line "$work/decoded.txt" '[Log] App Info ==> =======================Application Quit=======================' "lines logged at quit are written before the end"
for line in "App Info ==> log test: from main" "App Warn ==> log test: a warning with ünïcode"; do
  expect_line "$work/out.txt" "$line" "the console showed: $line"
done

"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 3 --log-plain >"$work/plain.txt" 2>&1
expect_eq "$?" 0 "a --log-plain run exits 0"
expect_line "$log" "App Info ==> log test: from main " "--log-plain writes clear text, a blank before the stack trace"
expect_eq "$(grep -c 'Application Quit' "$log")" 1 "each start begins with an empty file"
finish
