#!/usr/bin/env bash
# Runs one Lua test script as the "Main" of a scratch game through qoclient in fixed-step mode.
# Passes when the client exits 0, the script printed "LUA-TEST-DONE" and nothing was logged as
# an error or exception, and no template named a component or field value the client cannot take
# (unless the script names the lines it expects, see lib/check.lua).
# A script with a line "-- prefabs: NAME" runs with the content fixture's bundles plus the
# templates of prefabs/NAME (and the assets beside them) at arts/prefabs/NAME/ in the interface
# bundle, built by qo-content
# (the script installs the loader with Game.OtherSetting, as a game does). A line "-- game: NAME"
# adds the files of tests/fixtures/NAME to the packaged game folder.
set -uo pipefail
client=$1 script=$2 work=$3 tool=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
frames=$(sed -n 's/^-- frames: *\([0-9]*\).*/\1/p' "$script" | head -n1)
platform=$(sed -n 's/^-- platform: *\([a-z]*\).*/\1/p' "$script" | head -n1)
rm -rf "$work" && mkdir -p "$work/game/LuaScripts" "$work/data"
cp "$here"/lib/*.lua "$work/game/LuaScripts/"
cp "$script" "$work/game/LuaScripts/Main.lua"
game=$(sed -n 's/^-- game: *\([a-z_]*\).*/\1/p' "$script" | head -n1)
if [ -n "$game" ]; then cp -r "$here/../fixtures/$game/." "$work/game/"; fi
prefabs=$(sed -n 's/^-- prefabs: *\([a-z_]*\).*/\1/p' "$script" | head -n1)
if [ -n "$prefabs" ]; then
  mkdir -p "$work/content" "$work/game/assetBundle"
  cp -r "$here/../fixtures/content/." "$work/content/"
  mkdir -p "$work/content/_arts_ui.k/arts/prefabs/$prefabs"
  cp "$here/prefabs/$prefabs"/* "$work/content/_arts_ui.k/arts/prefabs/$prefabs/"
  "$tool" maps build "$work/content" "$work/game/assetBundle" || { echo "FAIL: qo-content maps build"; exit 1; }
fi
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames "${frames:-10}" \
  --platform "${platform:-desktop}" -v >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
if [ $status -ne 0 ]; then echo "FAIL: qoclient exited with $status"; exit 1; fi
if ! grep -q '^LUA-TEST-DONE$' "$work/out.txt"; then echo "FAIL: the script did not finish"; exit 1; fi
allowed=$(sed -n 's/^-- expect-error: *//p' "$script")
# A template naming a component the client cannot make, or a field it cannot take, is a fault of
# the test's content too, though the client only warns about it.
bad=$(grep -E '^\[(Error|Exception|Assert)\]|^\[Warning\] object template .*(unknown component type|has a value of the wrong kind)' \
  "$work/out.txt" || true)
if [ -n "$allowed" ] && [ -n "$bad" ]; then
  while IFS= read -r pattern; do bad=$(printf '%s\n' "$bad" | grep -v -F -- "$pattern" || true); done <<<"$allowed"
fi
if [ -n "$bad" ]; then echo "FAIL: unexpected error lines:"; echo "$bad"; exit 1; fi
grep -q '^not ok' "$work/out.txt" && { echo "FAIL: a check failed"; exit 1; }
echo "PASS"
