#!/usr/bin/env bash
# The loose-file and the zip update run at once, to their ends, in one client against nginx: the
# saved client file list, read by the platform's serializer (mono), names every file of the new
# version, and the zip flow's resume record names no file the list lacks. Then the same while the
# scripts ask for a second module and synchronise the zip lists during the first module's move.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 0, "sound/": 1}' >"$work/packages.json"
printf '{"loose/b/": 1, "arts/": 5, "sound/": 6}' >"$work/modules.json"
for v in v1 v2; do
  # Module 0 holds many small files, so its move spans several frames.
  make_many "$work/$v/loose/a" 300 500 "$v"
  make_many "$work/$v/loose/b" 20 3000 "$v"
  make_many "$work/$v/arts" 20 8000 "$v"
  make_many "$work/$v/sound" 20 9000 "$v"
done
build_content "$work/v1" "$work/cdn1" 1000000 --modules "$work/modules.json" --sub-zip "$work/packages.json"
build_content "$work/v2" "$work/cdn" 1001000 --modules "$work/modules.json" --sub-zip "$work/packages.json"
nginx_start "$work/cdn" || finish

have_mono=""
if command -v mcs >/dev/null && command -v mono >/dev/null &&
   mcs -nologo -out:"$work/Qolibs.exe" "$here/../fixtures/nrbf/NrbfFixture.cs"; then have_mono=1; fi

# check_lists WHAT: every file of v2 in the saved list with its new digest, and the record within
# it, as mono reads them.
check_lists() {
  if [ -z "$have_mono" ]; then echo "ok - $1: skipped the list check, mono is not installed"; return; fi
  mono "$work/Qolibs.exe" dump "$data/GameRes/VersionFileList.b" >"$work/list.json" &&
    mono "$work/Qolibs.exe" dump "$data/ZipGameRes/local_successfully_decompressed_file_list.b" >"$work/record.json"
  expect_eq "$?" 0 "$1: mono reads the saved lists"
  if python3 - "$work/v2" "$work/list.json" "$work/record.json" <<'PY'; then echo "ok - $1: the saved lists hold both flows"; else echo "not ok - $1: the saved lists"; failures=$((failures + 1)); fi
import hashlib, json, os, sys
root, listed, recorded = sys.argv[1], json.load(open(sys.argv[2])), json.load(open(sys.argv[3]))
names = {os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs}
def md5(name): return hashlib.md5(open(os.path.join(root, name), "rb").read()).hexdigest()
missing = sorted(n for n in names if n not in listed or listed[n]["FileMd5"] != md5(n))
outside = sorted(set(recorded) - set(listed))
for name in missing[:10]: print("missing from the client list, or listed with its old digest: " + name)
for name in outside[:10]: print("in the record, not in the client list: " + name)
if len(recorded) != 40: print("the record holds %d files, not 40" % len(recorded))
sys.exit(1 if missing or outside or len(recorded) != 40 else 0)
PY
}

for mode in together mid-move; do
  echo "# $mode"
  rm -rf "$data"
  make_game update_both_main.lua "$work/cdn1"
  mid=false modules="0, 1"
  [ "$mode" = mid-move ] && mid=true modules=0
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { $modules }, second = 1, midMove = $mid }
LUA
  run_client "$work/out-$mode.txt" 30000
  expect_script_passed "$work/out-$mode.txt"
  expect_line "$work/out-$mode.txt" "BOTH-END" "$mode: both flows ended"
  [ "$mode" = mid-move ] && expect_line "$work/out-$mode.txt" "BOTH-MID-MOVE" "$mode: asked during the move"
  check_lists "$mode"
done
nginx_stop
finish
