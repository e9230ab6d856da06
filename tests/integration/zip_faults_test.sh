#!/usr/bin/env bash
# The zip update's failures reach the scripts: a package the server refuses (the downloader gives
# up; ten of them, which also gives the error count's -4; one beside a stalled one, which lets
# the error timer run out), one that stalls past the stall time-out,
# a truncated one (also one whose retries outlast the extraction time-out), one whose files fail
# validation by length or by digest, and one whose file cannot be moved into place. Time-outs run
# on the virtual clock (QOCLIENT_CLOCK_STEP). A failed package leaves none of its files in
# "GameRes" and the packages still wanted; the good packages are installed.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 0, "sound/": 1, "core/": 2}' >"$work/packages.json"
make_file "$work/v1/loose/old.txt" 100
make_file "$work/v2/loose/new.txt" 300
make_file "$work/v2/arts/a.bin" 200000
make_file "$work/v2/sound/s1.bin" 70000
make_file "$work/v2/sound/s2.bin" 1000
make_file "$work/v2/core/c1.lua" 5000
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json"
build_content "$work/v2" "$work/good" 1001000 --sub-zip "$work/packages.json" --core-zip 2

# Damaged packages: the lists describe the bytes served, so only the stages after the download
# can find the fault.
good_zip() { echo "$work/good/subZip/brisel.vornek.$1.zip"; }
head -c $(($(stat -c %s "$(good_zip 1)") / 2)) "$(good_zip 1)" >"$work/truncated.zip"
python3 - "$work" <<'PY'
import sys, zipfile
work = sys.argv[1]
def write(name, entries):
    with zipfile.ZipFile(f"{work}/{name}", "w") as z:
        for entry, data in entries:
            z.writestr(entry, data)
s1 = open(f"{work}/v2/sound/s1.bin", "rb").read()
s2 = open(f"{work}/v2/sound/s2.bin", "rb").read()
c1 = open(f"{work}/v2/core/c1.lua", "rb").read()
write("short.zip", [("sound/s1.bin", s1[:-1]), ("sound/s2.bin", s2)])
write("altered.zip", [("core/c1.lua", bytes(b ^ 1 for b in c1))])
PY

# name | fault-server path prefix | content build options | code the run ends with | also heard |
# failed package's file (none: the check is left out) | virtual seconds per frame | set-up after the build |
# whether the good package is checked (at 60 virtual seconds a frame the clock outruns its download's
# stall limit between two looks of the stall check whenever the machine is slow, so it may fail)
cases=(
  "refused|404:vornek.1||-11||sound/s1.bin|1||yes"
  "stalled|stall:vornek.1||-12||sound/s1.bin|1||yes"
  "truncated|ok|--package-bytes 1=$work/truncated.zip|-20||sound/s1.bin|1||yes"
  "short file|ok|--package-bytes 1=$work/short.zip|-34||sound/s2.bin|1||yes"
  "altered core file|ok|--package-bytes 2=$work/altered.zip|-31||core/c1.lua|1||yes"
  # A package gone from the server starts the run's error timer; the stalled one keeps the run
  # going past the timer's 25 s.
  "refused beside a stall|stall:vornek.2||-12|-3|sound/s1.bin|0.25|rm $work/cdn/subZip/brisel.vornek.1.zip|yes"
  # Each retry of the broken archive waits a second, which takes a whole 60 s frame.
  "slow extraction|ok|--package-bytes 1=$work/truncated.zip|-22||sound/s1.bin|60||no"
  # A directory where the core file belongs: the file cannot be moved into place.
  "blocked target|ok||-30||none|1|mkdir -p $data/GameRes/core/c1.lua/kept|yes"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name prefix options final also missing step setup good <<<"$row"
  echo "# case: $name"
  rm -rf "$work/cdn" "$data"
  # shellcheck disable=SC2086
  build_content "$work/v2" "$work/cdn" 1001000 --sub-zip "$work/packages.json" --core-zip 2 $options
  make_game zip_update_main.lua "$work/cdn1"
  eval "$setup"
  fault_server_start "$work/cdn" --stall 20
  cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "http://127.0.0.1:$fault_port/$prefix/", modules = { 0 }, expectFail = ${also:-$final}, finalFail = $final }
LUA
  QOCLIENT_CLOCK_STEP=$step run_client "$work/out.txt"
  fault_server_stop
  expect_script_passed "$work/out.txt" errors-expected
  expect_line "$work/out.txt" "ZIP-RESULT fail $final" "$name: the scripts hear $final"
  [ "$missing" != none ] && [ -e "$data/GameRes/$missing" ] && { echo "not ok - $name: $missing of the failed package is in GameRes"; failures=$((failures + 1)); }
  expect_eq "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("isNeedLoadZip"))' "$data/GameRes/version.json")" 1 \
    "$name: a failed run leaves the packages wanted"
  [ "$good" = yes ] && ! cmp -s "$work/v2/arts/a.bin" "$data/GameRes/arts/a.bin" && { echo "not ok - $name: the good package is not installed"; failures=$((failures + 1)); }
done

echo "# case: ten refused packages"
# Ten errors without a validated package in between: the tick reports -4, the run still ends
# with its last error.
python3 -c 'import json; print(json.dumps({"p%d/" % i: i for i in range(10)}))' >"$work/ten.json"
make_file "$work/v3/loose/new.txt" 300
for i in $(seq 0 9); do make_file "$work/v3/p$i/f.bin" 1000; done
rm -rf "$work/cdn" "$data"
build_content "$work/v3" "$work/cdn" 1001000 --sub-zip "$work/ten.json"
make_game zip_update_main.lua "$work/cdn1"
fault_server_start "$work/cdn"
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "http://127.0.0.1:$fault_port/404:vornek/", modules = { 0 }, expectFail = -4, finalFail = -11 }
LUA
run_client "$work/out.txt"
fault_server_stop
expect_script_passed "$work/out.txt" errors-expected
expect_line "$work/out.txt" "ZIP-RESULT fail -11" "ten refused packages: the run ends with -11 after the -4"
finish
