#!/usr/bin/env bash
# The whole update survives SIGKILL at any moment. A script drives the loose-file and the zip
# update against nginx while the test kills the client at 50 seeded random moments, once in
# each phase (downloading, moving, unzipping, validating, saving) and a few more times while the
# loose files move into place. At every kill point each file that the old or the new list names
# is, where it lies in "GameRes", byte-identical to one of its versions, and no loose file is
# lost: the client list in force never names a version of it that lies nowhere. To make a lost
# file visible, an earlier update (v1b) installed its own versions of the loose files both
# versions have in "GameRes", over a package of v1, so a replacement that deletes before it moves
# leaves the list naming a version that is neither installed nor packaged. Each restart repairs
# and carries on; a run that completes leaves the tree equal to the server's, and the next
# attempt starts again from the state the earlier update left.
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
# Many small files both versions have, so the loose-file move takes a while.
for v in v1 v2; do make_many "$work/$v/loose/many" 400 200 "$v"; done
# The earlier update: v1 with its own versions of the loose files both versions have.
cp -r "$work/v1" "$work/v1b"
make_file "$work/v1b/loose/shared.txt.src" 55000 && mv "$work/v1b/loose/shared.txt.src" "$work/v1b/loose/shared.txt"
make_many "$work/v1b/loose/many" 400 200 v1b
build_content "$work/v1" "$work/cdn1" 1000000 --sub-zip "$work/packages.json" --core-zip 2
build_content "$work/v1b" "$work/cdn1b" 1000000 --sub-zip "$work/packages.json" --core-zip 2
build_content "$work/v2" "$work/cdn" 1001000 --sub-zip "$work/packages.json" --core-zip 2
make_game kill_update_main.lua "$work/cdn1"
cp -r "$work/v1/." "$game/"   # the packaged content is the old version
# seed_data: the persistent folder as the earlier update left it.
seed_data() {
  rm -rf "$data"
  mkdir -p "$data/GameRes/loose"
  cp -r "$work/v1b/loose/shared.txt" "$work/v1b/loose/many" "$data/GameRes/loose/"
  cp "$work/cdn1b/version/version.json" "$work/cdn1b/version/VersionFileList.b" "$data/GameRes/"
}
cp "$here/lua/zip_driver.lua" "$game/LuaScripts/"
nginx_start "$work/cdn" 1m || finish
cat >"$game/LuaScripts/update_config.lua" <<LUA
return { cdn = "$nginx_url", modules = { 0 } }
LUA

# check_tree WHEN [final]: the invariant at a kill point, or the finished tree.
check_tree() {
  local listed="$work/listed.json"
  echo '{}' >"$listed"
  # The client list in force: the persistent one, else the packaged one.
  if [ -f "$data/GameRes/VersionFileList.b" ]; then "$tool" list dump "$data/GameRes/VersionFileList.b" >"$listed" 2>/dev/null || echo '"unreadable"' >"$listed"
  else "$tool" list dump "$game/VersionFileList.b" >"$listed"; fi
  python3 - "$work/v1" "$work/v1b" "$work/v2" "$game" "$data/GameRes" "$listed" "${2:-}" <<'PY' || { echo "not ok - $1"; failures=$((failures + 1)); }
import hashlib, json, os, sys
old, earlier, new, packaged, live, listed, final = sys.argv[1:8]
def files(root):
    return {os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs}
def read(path):
    with open(path, "rb") as f:
        return f.read()
versions = [(files(root), root) for root in (old, earlier, new)]
names_old, names_new = versions[0][0], versions[2][0]
entries = json.load(open(listed))
bad = [] if isinstance(entries, dict) else ["the client list is unreadable"]
entries = entries if isinstance(entries, dict) else {}
for rel in sorted(names_old | names_new):
    path = os.path.join(live, rel)
    if final:
        if rel in names_new and (not os.path.exists(path) or read(path) != read(os.path.join(new, rel))):
            bad.append("not the server's: " + rel)
        continue
    if os.path.exists(path):
        data = read(path)
        if not any(rel in names and data == read(os.path.join(root, rel)) for names, root in versions):
            bad.append("torn: " + rel)
    elif rel.startswith("loose/") and rel in entries:
        # The list names a version of it: that version must lie in the package at least.
        copy = os.path.join(packaged, rel)
        if not os.path.exists(copy) or hashlib.md5(read(copy)).hexdigest() != entries[rel]["FileMd5"]:
            bad.append("lost: " + rel)
for line in bad[:20]:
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
seed_data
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
# The loose files' move: it starts right after the last download.
for _ in 1 2 3 4 5; do moments+=("marker:资源下载完成"); done
seed_data
done_runs=0
for moment in "${moments[@]}"; do
  attempt "$moment"
  check_tree "kill at $moment: no torn or lost file"
  if [ -n "$completed" ]; then
    check_tree "kill at $moment: the finished tree is the server's" final
    done_runs=$((done_runs + 1))
    seed_data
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
