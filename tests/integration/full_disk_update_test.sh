#!/usr/bin/env bash
# Both update flows on a full disk: the persistent root lies on a small file system made for the
# test, filled until the loose files of the new version no longer fit, or its packages, or the
# packages fit but not what they hold. The scripts hear the flow's failure code, every file of either version that lies
# in "GameRes" is byte-identical to one of its versions, and the preference file still reads. Once
# the filler is gone the next run finishes with the server's tree: nothing a full disk left half
# written is taken as complete.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"
source "$(dirname "$0")/disk_lib.sh"

disk_mount 24
data="$disk/data"
printf '{"arts/": 0, "sound/": 1}' >"$work/packages.json"
make_file "$work/v1/loose/keep.txt" 1000
make_file "$work/v1/arts/a0.bin" 1000
make_file "$work/v1/sound/s0.bin" 1000
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json"
# loose: the new loose files outgrow the free space; zip: the new packages do.
cp -r "$work/v1" "$work/loose" && cp -r "$work/v1" "$work/zip"
make_many "$work/loose/loose/new" 12 300000 loose
make_many "$work/zip/arts/new" 6 400000 zip
make_many "$work/zip/sound/new" 6 300000 zip
build_content "$work/loose" "$work/cdn-loose" 1001000 --sub-zip "$work/packages.json"
build_content "$work/zip" "$work/cdn-zip" 1001000 --sub-zip "$work/packages.json"

# check_tree WHAT NEW [final]: each file either version names, where it lies in GameRes, is one of
# its versions; with final, every file of NEW is there as NEW has it, or in the package when the
# package has it so.
check_tree() {
  if python3 - "$work/v1" "$work/$2" "$data/GameRes" "$game" "${3:-}" <<'PY'; then echo "ok - $1"; else echo "not ok - $1"; failures=$((failures + 1)); fi
import os, sys
old, new, live, packaged, final = sys.argv[1:6]
def files(root):
    return {os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs}
def read(path):
    with open(path, "rb") as f:
        return f.read()
bad = []
for rel in sorted(files(old) | files(new)):
    path = os.path.join(live, rel)
    versions = [read(os.path.join(root, rel)) for root in (old, new) if os.path.exists(os.path.join(root, rel))]
    if final and rel in files(new):
        where = path if os.path.exists(path) else os.path.join(packaged, rel)
        if not os.path.exists(where) or read(where) != read(os.path.join(new, rel)):
            bad.append("not the server's: " + rel)
    elif os.path.exists(path) and read(path) not in versions:
        bad.append("torn: " + rel)
for line in bad[:20]:
    print(line)
sys.exit(1 if bad else 0)
PY
}

# check_prefs WHAT: the preference file, when there is one, is a JSON object.
check_prefs() {
  local prefs="$data/PlayerPrefs.json"
  if [ ! -e "$prefs" ] || python3 -c 'import json,sys; assert isinstance(json.load(open(sys.argv[1])), dict)' "$prefs" 2>/dev/null; then
    echo "ok - $1"
  else
    echo "not ok - $1"; failures=$((failures + 1))
  fi
}

# The packages' bytes, which the unzip case leaves room for, and a quarter more: whether the
# packages come at once or one by one, not all they hold fits beside them.
zip_kb=$(du -sk "$work/cdn-zip/subZip" | cut -f1)
# name | content | KB left free | the end the scripts hear
cases=(
  "loose|loose|1500|FULL-DISK-END loose "
  "zip download|zip|1500|FULL-DISK-END fail -"
  "unzip|zip|$((zip_kb + zip_kb / 4))|FULL-DISK-END fail -"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name flow free heard <<<"$row"
  echo "# case: $name"
  nginx_start "$work/cdn-$flow" || finish
  rm -rf "$data"
  make_game full_disk_main.lua "$work/cdn1"
  cp -r "$work/v1/." "$game/"   # the packaged content is the old version
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0, 1 }, sign = "$flow" }
LUA
  disk_fill "$free"
  run_client "$work/full-${name// /-}.txt"
  expect_script_passed "$work/full-${name// /-}.txt" errors-expected
  end_line=$(grep -m1 '^FULL-DISK-END' "$work/full-${name// /-}.txt")
  if [[ "$end_line" == "$heard"* ]]; then echo "ok - $name: the scripts hear the failure ($end_line)"
  else echo "not ok - $name: the scripts hear the failure (got '$end_line')"; failures=$((failures + 1)); fi
  check_tree "$name: nothing torn on the full disk" "$flow"
  check_prefs "$name: the preference file reads on the full disk"

  disk_free
  run_client "$work/freed-${name// /-}.txt"
  expect_script_passed "$work/freed-${name// /-}.txt" errors-expected
  expect_line "$work/freed-${name// /-}.txt" "FULL-DISK-END success 0" "$name: with space again the update completes"
  check_tree "$name: the finished tree is the server's" "$flow" final
  check_prefs "$name: the preference file reads after the update"
  expect_eq "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("full_disk_sign"))' "$data/PlayerPrefs.json" 2>/dev/null)" \
    "$flow" "$name: the script's value was saved once there was room"
  nginx_stop
done
finish
