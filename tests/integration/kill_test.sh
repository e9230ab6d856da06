#!/usr/bin/env bash
# The whole update survives SIGKILL at any moment. A script drives the loose-file and the zip
# update against nginx while the test kills the client at 50 seeded random moments and once in
# each phase (downloading, moving, unzipping, validating, saving). At every kill point each
# file that the old or the new list names is, where it lies in "GameRes", byte-identical to its
# old or its new version, and no file that both lists name is unreadable (neither installed nor
# packaged). Each restart repairs and carries on; a run that completes leaves the tree equal to
# the server's, and the next attempt starts again from the packaged state.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nginx_lib.sh"
source "$(dirname "$0")/update_lib.sh"

printf '{"arts/": 0, "sound/": 1, "core/": 2}' >"$work/packages.json"
for v in v1 v2; do
  for i in 1 2 3; do make_file "$work/$v/loose/l$i-$v.txt" $((30000 * i)); done
  for i in $(seq 1 12); do make_file "$work/$v/arts/a$i-$v.bin" $((20000 * i)); done
  make_file "$work/$v/sound/s-$v.bin" 400000
  make_file "$work/$v/core/c-$v.lua" 9000
done
# Files both lists name, with new contents in the new version.
for rel in loose/shared.txt arts/shared.bin sound/shared.bin core/shared.lua; do
  make_file "$work/v1/$rel" 50000
  make_file "$work/v2/$rel.src" 60000 && mv "$work/v2/$rel.src" "$work/v2/$rel"
done
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json" --core-zip 2
build_content "$work/v2" "$work/cdn" 1001000 --sub-zip "$work/packages.json" --core-zip 2
make_game kill_update_main.lua "$work/cdn1"
cp -r "$work/v1/." "$game/"   # the packaged content is the old version
cp "$here/lua/zip_driver.lua" "$game/LuaScripts/"
nginx_start "$work/cdn" 1m || finish
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0 } }
LUA

# check_tree WHEN [final]: the invariant at a kill point, or the finished tree.
check_tree() {
  python3 - "$work/v1" "$work/v2" "$game" "$data/GameRes" "${2:-}" <<'PY' || { echo "not ok - $1"; failures=$((failures + 1)); }
import os, sys
old, new, packaged, live, final = sys.argv[1:6]
def files(root):
    return {os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs}
def read(path):
    with open(path, "rb") as f:
        return f.read()
names_old, names_new = files(old), files(new)
bad = []
for rel in sorted(names_old | names_new):
    path = os.path.join(live, rel)
    if final:
        if rel in names_new and (not os.path.exists(path) or read(path) != read(os.path.join(new, rel))):
            bad.append("not the server's: " + rel)
        continue
    if os.path.exists(path):
        data = read(path)
        if not any(rel in names and data == read(os.path.join(root, rel)) for names, root in ((names_old, old), (names_new, new))):
            bad.append("torn: " + rel)
    elif rel in names_old and rel in names_new and not os.path.exists(os.path.join(packaged, rel)):
        bad.append("lost: " + rel)
for line in bad:
    print(line)
sys.exit(1 if bad else 0)
PY
}

# attempt DELAY|MARKER: one client start, killed after DELAY seconds or once its log shows
# MARKER; sets completed when the run ended by itself with the update done.
attempt() {
  local how=$1 out="$work/attempt.txt"
  "$client" --game "$game" --data "$data" --fixed-step --frames 60000 -v >"$out" 2>&1 &
  local pid=$!
  if [[ $how == marker:* ]]; then
    local marker=${how#marker:}
    for _ in $(seq 1 4000); do grep -qF "$marker" "$out" && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.005; done
  else
    sleep "$how"
  fi
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  completed=""
  if grep -qE "KILL-RUN-END (success 0|init 1)" "$out"; then completed=1; fi
}

# The random moments fall within the length of one uninterrupted update, measured here.
rm -rf "$data"
start_ns=$(date +%s%N)
"$client" --game "$game" --data "$data" --fixed-step --frames 60000 -v >"$work/timing.txt" 2>&1
span_ms=$((($(date +%s%N) - start_ns) / 1000000))
expect_line "$work/timing.txt" "KILL-RUN-END success 0" "an uninterrupted update completes"
check_tree "an uninterrupted update leaves the server's tree" final
echo "# one update takes ${span_ms} ms"
RANDOM=9
moments=()
for _ in $(seq 1 50); do moments+=("$(awk -v ms=$((RANDOM % span_ms)) 'BEGIN { printf "%.3f", ms / 1000 }')"); done
moments+=("marker:共有" "marker:资源下载完成" "marker:开始解压任务" "marker:解压任务完成" "marker:回写 Version.json")
rm -rf "$data"
done_runs=0
for moment in "${moments[@]}"; do
  attempt "$moment"
  check_tree "kill at $moment: no torn or lost file"
  if [ -n "$completed" ]; then
    check_tree "kill at $moment: the finished tree is the server's" final
    done_runs=$((done_runs + 1))
    rm -rf "$data"
  fi
done
# Restarts without kills until the interrupted update is done.
for _ in 1 2 3; do
  "$client" --game "$game" --data "$data" --fixed-step --frames 60000 -v >"$work/last.txt" 2>&1
  grep -qE "KILL-RUN-END (success 0|init 1)" "$work/last.txt" && break
done
expect_line "$work/last.txt" "KILL-RUN-END" "the last restart finishes the update"
check_tree "after the last restart the tree is the server's" final
echo "# $done_runs attempts completed before their kill"
nginx_stop
finish
