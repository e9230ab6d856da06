#!/usr/bin/env bash
# The loose-file update's edges on one client against the fault server (the script checks the
# reports, see lua/update_edges_main.lua), then a second run over staged leftovers: a staged
# server version of another version empties the staging area, a staged file list that is not the
# one the server version names is fetched again, a file list name that would leave "GameRes" is
# refused, and a module whose files cannot be moved into place fails with its staged files kept.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 3, "snd/": 5, "fx/": 7, "more/": 9}' >"$work/modules.json"
make_file "$work/v1/arts/old.txt" 10
make_file "$work/v2/arts/a.bin" 3000
make_file "$work/v2/arts/b.bin" 2000
make_file "$work/v2/snd/c1.bin" 100
make_file "$work/v2/snd/c2.bin" 100
make_file "$work/v2/fx/d1.bin" 100
make_file "$work/v2/fx/d2.bin" 100
make_file "$work/v2/more/e.bin" 300000
build_content "$work/v1" "$work/cdn1" 1000000 --modules "$work/modules.json"
build_content "$work/v2" "$work/cdn" 1001000 --modules "$work/modules.json"

fault_server_start "$work/cdn" --stall 3
port=$fault_port log=$fault_log

make_game update_edges_main.lua "$work/cdn1"
printf 'return { cdn = "http://127.0.0.1:%s/" }\n' "$port" >"$game/LuaScripts/update_config.lua"
run_client "$work/edges.txt" 40000
expect_script_passed "$work/edges.txt" errors-expected
expect_line "$work/edges.txt" "连续失败10个认定失败：" "ten errors in a row fail a request"
expect_line "$work/edges.txt" "单个资源连续几次下载都出错：http://127.0.0.1:$port/404:a(/arts/a(HASH-" "a file failed for good"

# Leftovers of an unfinished update of another server version, and a file list that does not
# match the server version.
rm -rf "$data"
make_game update_run_main.lua "$work/cdn1"
mkdir -p "$data/GameRes/DownLoad/3"
printf 'left' >"$data/GameRes/DownLoad/3/stale(HASH-1).bin.temp"
printf '{"packageVersion":"1000500"}' >"$data/GameRes/server_version.json"
printf 'not the list' >"$data/GameRes/server_VersionFileList.b"
# A module that cannot be moved: its target is a folder with something in it.
mkdir -p "$data/GameRes/fx/d1.bin/blocked"
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "http://127.0.0.1:$port/ok/", modules = { 3, 7 }, endState = Qolibs.UpdateState.DownloadFilesFail }
LUA
run_client "$work/leftovers.txt"
expect_script_passed "$work/leftovers.txt" errors-expected
expect_eq "$([ -e "$data/GameRes/DownLoad/3/stale(HASH-1).bin.temp" ] && echo kept || echo gone)" gone \
  "a staged server version of another version empties the staging area"
expect_line "$work/leftovers.txt" "REPORT 4:6" "a staged file list that is not the named one is fetched again"
expect_line "$work/leftovers.txt" "REPORT 8:7" "a module that cannot be moved into place fails"
expect_no_line "$work/leftovers.txt" "REPORT 7:7" "... and does not succeed"
expect_eq "$([ -f "$data/GameRes/DownLoad/7/fx/d1.bin" ] && echo kept || echo gone)" kept "its unmoved staged file is kept"

# A file list naming a file outside "GameRes".
"$tool" list dump "$work/cdn/version/VersionFileList.b" | python3 -c 'import json,sys
d=json.load(sys.stdin); e=dict(d["arts/a.bin"]); e["Name"]="../evil.bin"; d["../evil.bin"]=e; json.dump(d,sys.stdout)' >"$work/evil.json"
"$tool" list make --kind file "$work/evil.json" "$work/cdn/version/VersionFileList.b"
python3 - "$work/cdn/version" <<'PY'
import hashlib, json, os, sys
folder = sys.argv[1]
data = open(os.path.join(folder, "VersionFileList.b"), "rb").read()
path = os.path.join(folder, "version.json")
version = json.load(open(path))
version["versionFileListMd5"] = hashlib.md5(data).hexdigest()
version["versionFileListSize"] = str(len(data))
json.dump(version, open(path, "w"))
PY
rm -rf "$data"
make_game update_run_main.lua "$work/cdn1"
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "http://127.0.0.1:$port/ok/", modules = { 3 } }
LUA
run_client "$work/evil.txt"
expect_script_passed "$work/evil.txt" errors-expected
expect_line "$work/evil.txt" "文件列表中的文件名被拒绝：name leaves its root: ../evil.bin" "a name that leaves GameRes is refused"
expect_eq "$(grep -c 'evil' "$log")" 0 "and never asked for"
expect_eq "$([ -e "$data/evil.bin" ] || [ -e "$data/GameRes/DownLoad/evil.bin" ] && echo written || echo none)" none "nothing is written outside"

fault_server_stop
finish
