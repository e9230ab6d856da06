# Shared helpers of the whole-client tests.
client=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

expect_line() {  # expect_line FILE FIXED-TEXT WHAT
  if grep -q -F -- "$2" "$1"; then echo "ok - $3"; else echo "not ok - $3 (no line with: $2)"; failures=$((failures + 1)); fi
}

expect_no_line() {
  if grep -q -F -- "$2" "$1"; then echo "not ok - $3 (unexpected: $2)"; failures=$((failures + 1)); else echo "ok - $3"; fi
}

expect_eq() {  # expect_eq ACTUAL EXPECTED WHAT
  if [ "$1" = "$2" ]; then echo "ok - $3"; else echo "not ok - $3 (got '$1', expected '$2')"; failures=$((failures + 1)); fi
}

# encipher SEED IV-HEX IN OUT: DES-CBC/PKCS#7 under the key cut from the seed's MD5, made by the
# openssl command line so the check does not rest on our own cipher code.
encipher() {
  local md5 key
  md5=$(printf '%s' "$1" | md5sum | cut -c1-32)
  key=$(printf '%s' "${md5:24:8}" | od -An -tx1 | tr -d ' \n')
  openssl enc -des-cbc -provider legacy -provider default -nosalt -K "$key" -iv "$2" -in "$3" -out "$4"
}

# run_with_peer SCENARIO SCRIPT SECONDS: runs SCRIPT as the game's Main against the loopback
# game-server peer playing SCENARIO (its port in QO_PEER_PORT), for SECONDS of real time; the
# client's output lands in $work/out.txt, the peer's in $work/peer.txt, and both must exit 0.
run_with_peer() {
  mkdir -p "$work/game/LuaScripts"
  cp "$2" "$work/game/LuaScripts/Main.lua"
  python3 "$(dirname "${BASH_SOURCE[0]}")/../fixtures/game_peer.py" "$1" >"$work/peer.txt" 2>&1 &
  local peer=$! port status peer_status
  for _ in $(seq 1 100); do [ -s "$work/peer.txt" ] && break; sleep 0.05; done
  port=$(head -n1 "$work/peer.txt")
  QO_PEER_PORT=$port "$client" --game "$work/game" --data "$work/data" --seconds "$3" >"$work/out.txt" 2>&1
  status=$?
  wait "$peer"
  peer_status=$?
  cat "$work/peer.txt" "$work/out.txt"
  expect_eq "$status" 0 "the client exits 0"
  expect_eq "$peer_status" 0 "the peer found every frame sound"
}

finish() {
  if [ "$failures" -ne 0 ]; then echo "FAIL: $failures check(s) failed"; exit 1; fi
  echo "PASS"
}

# character_game BUNDLE-DIR MAIN: a scratch game whose bundles are the asset-road content plus
# the given bundle folder, built by qo-content, and whose Main is MAIN; the bundle's listing lands
# in $work/list.txt. $tool names qo-content.
character_game() {
  tool="$(dirname "$client")/../../tools/qo-content/qo-content"
  local fixtures
  fixtures="$(dirname "${BASH_SOURCE[0]}")/../fixtures"
  mkdir -p "$work/src" "$work/built" "$work/game/LuaScripts" "$work/game/assetBundle" "$work/data"
  cp -r "$fixtures/content/." "$fixtures/$1" "$work/src/"
  "$tool" maps build "$work/src" "$work/built" || echo "not ok - maps build failed"
  cp "$work/built"/* "$work/game/assetBundle/"
  "$tool" bundle list "$work/built/$(basename "$1")" >"$work/list.txt"
  cp "$2" "$work/game/LuaScripts/Main.lua"
}

# run_character_game FRAMES: runs the character game for FRAMES fixed steps into $work/out.txt
# (shown, and named by $out), checking that it exits 0 and that its bundle loader came in.
run_character_game() {
  "$client" --game "$work/game" --data "$work/data" --fixed-step --frames "$1" -v >"$work/out.txt" 2>&1
  expect_eq "$?" 0 "the run exits 0"
  cat "$work/out.txt"
  out=$work/out.txt
  expect_line "$out" "OtherSetting true" "the bundle loader is in"
}
