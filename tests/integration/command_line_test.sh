#!/usr/bin/env bash
# Both tools as command-line tools: help and version on standard output with exit status 0, what
# they refuse as a one-line error on standard error with exit status 2; and a desktop client that
# neither links nor loads the Java VM, EGL, GL or the deferred libraries, and names none of the libraries it
# links from their archives.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
version=$(sed -n 's/^project(qolibs VERSION \([0-9.]*\).*/\1/p' "$source_root/CMakeLists.txt")
mkdir -p "$work/game/LuaScripts"
printf 'function main() end\n' >"$work/game/LuaScripts/Main.lua"

check_refused() {  # check_refused WHAT EXPECTED-TEXT ARGS...
  local what=$1 text=$2; shift 2
  "$client" "$@" >"$work/out.txt" 2>"$work/err.txt"
  expect_eq "$?" 2 "$what: exit 2"
  expect_line "$work/err.txt" "$text" "$what: says why on standard error"
  expect_eq "$(cat "$work/out.txt")" "" "$what: nothing on standard output"
}
check_refused "missing game folder" "qoclient: game folder not found: $work/none" --game "$work/none"
check_refused "missing settings file" "qoclient: settings file not found: $work/none.toml" --game "$work/game" --settings "$work/none.toml"
printf 'keys = [\n' >"$work/bad.toml"
check_refused "malformed settings file" "$work/bad.toml" --game "$work/game" --settings "$work/bad.toml"
check_refused "a settings folder" "qoclient: settings file is a folder: $work/game" --game "$work/game" --settings "$work/game"
printf '{"keys": {"common_key_seed": 5}}\n' >"$work/bad.json"
check_refused "a JSON settings file of the wrong type" "settings file '$work/bad.json': key 'keys.common_key_seed' must be a string" \
  --game "$work/game" --settings "$work/bad.json"
printf ' {"keys": {"common_key_seed": "abcdefgh"\n' >"$work/cut.json"
check_refused "a malformed JSON settings file" "settings file '$work/cut.json': malformed JSON at line 2" \
  --game "$work/game" --settings "$work/cut.json"
# A bad command line gets one line that points at the help, not the whole synopsis.
for args in "--game $work/game --nope" "--frames 3" "--game $work/game --frames none" "--game"; do
  # shellcheck disable=SC2086
  check_refused "qoclient $args" "(try qoclient --help)" $args
  expect_eq "$(wc -l <"$work/err.txt")" 1 "qoclient $args: one line"
done
check_refused "unknown option" "qoclient: unknown option '--nope' (try qoclient --help)" --game "$work/game" --nope
check_refused "no game folder" "--game DIR is required" --frames 3

printf '[android]\njvm_library = "%s"\n' "$work/none/libjvm.so" >"$work/no_jvm.toml"
check_refused "a Java VM that cannot load" "qoclient: --platform android" --game "$work/game" --data "$work/data" \
  --platform android --settings "$work/no_jvm.toml" --frames 2
expect_eq "$(wc -l <"$work/err.txt")" 1 "a Java VM that cannot load: one line"

# expect_unused_not_loaded NAMES WITHOUT: the libraries NAMES open on their first use, so the client
# links none of them and a run without WITHOUT neither maps nor loads them.
expect_unused_not_loaded() {
  local names=$1 without=$2 library
  local output=$work/unloaded_${names// /_}.txt
  for library in $names; do
    expect_eq "$(ldd "$client" | grep -c "$library")" 0 "qoclient does not link $library"
  done
  printf 'function main()\n  local maps = io.open("/proc/self/maps"):read("a")\n  for name in ("%s"):gmatch("%%S+") do print(name .. " mapped: " .. tostring(maps:find(name .. ".so", 1, true) ~= nil)) end\nend\n' \
    "$names" >"$work/game/LuaScripts/Main.lua"
  LD_DEBUG=files "$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$output" 2>&1
  for library in $names; do
    expect_line "$output" "$library mapped: false" "a run without $without does not map $library"
    expect_no_line "$output" "file=$library" "a run without $without never loads $library"
  done
}

# check_help NAME EXPECTED-TEXT... : the output of the last command names every text at the start
# of a line, came with exit status 0 and left standard error empty.
check_help() {
  local what=$1 status=$2; shift 2
  expect_eq "$status" 0 "$what: exit 0"
  expect_eq "$(cat "$work/err.txt")" "" "$what: nothing on standard error"
  for text in "$@"; do expect_eq "$(grep -c -E "^ *$text( |,|$)" "$work/help.txt")" 1 "$what: $text has one line"; done
}
options=(--game --data --frames --seconds --fixed-step --platform --editor --settings --log-plain --fail-on-error -v -h --version)
"$client" --help >"$work/help.txt" 2>"$work/err.txt"
check_help "qoclient --help" $? "${options[@]}"
"$client" -h >"$work/h.txt" 2>"$work/err.txt"
expect_eq "$?" 0 "qoclient -h: exit 0"
expect_eq "$(cmp -s "$work/h.txt" "$work/help.txt" && echo same)" same "qoclient -h prints the same help"
"$client" --version >"$work/version.txt" 2>"$work/err.txt"
expect_eq "$?" 0 "qoclient --version: exit 0"
expect_line "$work/version.txt" "qoclient $version" "qoclient --version prints the project's version"

commands=(list encrypt decrypt md5 bundle maps content help)
"$tool" --help >"$work/help.txt" 2>"$work/err.txt"
check_help "qo-content --help" $? "${commands[@]}"
"$tool" -h >"$work/h.txt" 2>"$work/err.txt"
expect_eq "$(cmp -s "$work/h.txt" "$work/help.txt" && echo same)" same "qo-content -h prints the same help"
"$tool" --version >"$work/version.txt" 2>"$work/err.txt"
expect_eq "$?" 0 "qo-content --version: exit 0"
expect_line "$work/version.txt" "qo-content $version" "qo-content --version prints the project's version"
if git -C "$source_root" rev-parse --git-dir >/dev/null 2>&1; then
  expect_eq "$(grep -c -E "\(commit [0-9a-f]{12}(-dirty)?\)$" "$work/version.txt")" 1 "built from a checkout, the version names its commit"
fi
for command in list encrypt md5 bundle maps content; do
  "$tool" help "$command" >"$work/one.txt" 2>"$work/err.txt"
  expect_eq "$?" 0 "qo-content help $command: exit 0"
  expect_line "$work/one.txt" "usage: qo-content $command " "qo-content help $command: its synopsis"
  "$tool" "$command" --help >"$work/flag.txt" 2>"$work/err.txt"
  expect_eq "$(cmp -s "$work/one.txt" "$work/flag.txt" && echo same)" same "qo-content $command --help prints the same"
done
"$tool" help frob >"$work/out.txt" 2>"$work/err.txt"
expect_eq "$?" 2 "qo-content help of an unknown command: exit 2"
expect_eq "$(wc -l <"$work/err.txt")" 1 "qo-content help of an unknown command: one line on standard error"

"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/ok.txt" 2>&1
expect_eq "$?" 0 "a normal run exits 0"
printf '{"log": {"xor_byte": 0}, "keys": {"common_key_seed": "abcdefgh"}}\n' >"$work/good.json"
"$client" --game "$work/game" --data "$work/data" --settings "$work/good.json" --fixed-step --frames 2 >"$work/json.txt" 2>&1
expect_eq "$?" 0 "a run with JSON settings exits 0"
expect_no_line "$work/json.txt" "[Warning]" "JSON settings: every key known"

# Given both limits, the one reached first ends the run.
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 3 --seconds 100 >"$work/limits.txt" 2>&1
expect_line "$work/limits.txt" "qoclient: ran 3 frames, 0.05 s of game time" "--frames before --seconds ends the run"
"$client" --game "$work/game" --data "$work/data" --fixed-step --seconds 0.05 --frames 1000 >"$work/limits.txt" 2>&1
expect_line "$work/limits.txt" "qoclient: ran 3 frames, 0.05 s of game time" "--seconds before --frames ends the run"
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 1 >"$work/limits.txt" 2>&1
expect_line "$work/limits.txt" "qoclient: ran 1 frame, 0.02 s of game time, 0 error lines logged" "one frame reads as one"

# A desktop run neither links the Java VM nor loads it on the way.
expect_eq "$(ldd "$client" | grep -c libjvm)" 0 "qoclient does not link libjvm"
printf 'function main()\n  local maps = io.open("/proc/self/maps"):read("a")\n  print("libjvm mapped: " .. tostring(maps:find("libjvm", 1, true) ~= nil))\nend\n' \
  >"$work/game/LuaScripts/Main.lua"
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/maps.txt" 2>&1
expect_line "$work/maps.txt" "libjvm mapped: false" "a desktop run does not load libjvm"

# A run without GPU work neither links EGL or GL nor loads them, even with the GL device forced.
expect_eq "$(ldd "$client" | grep -cE 'libEGL|libGL')" 0 "qoclient does not link EGL or GL"
printf 'function main()\n  local maps = io.open("/proc/self/maps"):read("a")\n  local found = false\n  for _, name in ipairs({"libEGL", "libGL", "_dri.so", "libgallium"}) do found = found or maps:find(name, 1, true) ~= nil end\n  print("GL mapped: " .. tostring(found))\nend\n' \
  >"$work/game/LuaScripts/Main.lua"
for device in auto gl; do
  printf '[gpu]\ndevice = "%s"\n' "$device" >"$work/gpu.toml"
  "$client" --game "$work/game" --data "$work/data" --settings "$work/gpu.toml" --fixed-step --frames 2 >"$work/gl_maps.txt" 2>&1
  expect_line "$work/gl_maps.txt" "GL mapped: false" "a run with the device \"$device\" and no GPU work loads no EGL or GL"
done

# Every shared object the client names costs each start its loading: the deferred libraries open on
# their first use instead (libsndfile, with its codec libraries, on the first WAV decode; kissfft on
# the first frequency analysis; Bullet, through the collision module, on the first 3D collider; Box2D,
# through the 2D physics module, on the first 2D body or collider), and the libraries with a Debian
# archive are linked from it.
deferred="libsndfile libkissfft libBulletCollision libLinearMath libbox2d"
for library in $deferred libFLAC libvorbis libmpg123 libicuuc libicui18n libicudata liblua5.4 libfreetype libpng liblzma; do
  expect_eq "$(ldd "$client" | grep -c "$library")" 0 "qoclient does not link $library"
done
printf 'function main()\n  local maps = io.open("/proc/self/maps"):read("a")\n  for name in ("%s"):gmatch("%%S+") do print(name .. " mapped: " .. tostring(maps:find(name, 1, true) ~= nil)) end\nend\n' \
  "$deferred" >"$work/game/LuaScripts/Main.lua"
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/deferred_maps.txt" 2>&1
for library in $deferred; do
  expect_line "$work/deferred_maps.txt" "$library mapped: false" "a desktop run that does not use $library does not load it"
done
# Nor later in the run: the dynamic loader names every file it opens, the frames' steps included.
LD_DEBUG=files "$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/loads.txt" 2>&1
for library in $deferred; do
  expect_no_line "$work/loads.txt" "file=$library" "a desktop run that does not use $library never loads it"
done

# libzip (with the libbz2 it needs) opens on the first archive or workbook, and bzip2 on the first
# compressed text: a run that touches neither links, maps or loads them.
expect_unused_not_loaded "libzip libbz2" "archives or compressed text"

# The first collider opens the collision module, found where the build made it; one that cannot be
# opened (here an empty file beside a copied client, where the module is looked for first) leaves
# 3D physics off with a line in the log, and the run goes on.
printf 'function main()\n  Qolibs.GoUtil.AddComponent(Engine.GameObject("ball"), "SphereCollider")\n  local hit = Qolibs.PhysicsInputUtil.RaycastByPoint(Engine.Vector3(0, 5, 0), Engine.Vector3(0, -1, 0), "Default", 50)\n  print("cast hit: " .. (hit.collider and hit.collider.gameObject.name or "nothing"))\nend\n' \
  >"$work/game/LuaScripts/Main.lua"
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/physics.txt" 2>&1
expect_line "$work/physics.txt" "cast hit: ball" "a run with a collider opens the collision module and its cast hits the collider"
mkdir -p "$work/copied"
cp "$client" "$work/copied/qoclient"
: >"$work/copied/libqo_collision_bullet.so"
"$work/copied/qoclient" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/no_module.txt" 2>&1
expect_eq "$?" 0 "a client whose collision module cannot be opened runs to its end"
expect_line "$work/no_module.txt" "3D physics is off: the collision module could not be opened" "a collision module that cannot be opened is logged"
expect_line "$work/no_module.txt" "cast hit: nothing" "without the collision module a cast hits nothing"

# The first 2D body opens the 2D physics module, found where the build made it; one that cannot be
# opened (an empty file beside the copied client) leaves 2D physics off with a line in the log, and
# the run goes on.
printf 'function main()\n  local body = Qolibs.GoUtil.AddComponent(Engine.GameObject("body2d"), "Rigidbody2D")\n  Qolibs.PhysicsInputUtil.SetRigidbody2DVelocity(body, Engine.Vector2(1, 2))\n  print("libbox2d mapped: " .. tostring(io.open("/proc/self/maps"):read("a"):find("libbox2d", 1, true) ~= nil))\n  print("velocity y: " .. Qolibs.PhysicsInputUtil.GetRigidbody2DVelocity(body).y)\nend\n' \
  >"$work/game/LuaScripts/Main.lua"
"$client" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/physics2d.txt" 2>&1
expect_line "$work/physics2d.txt" "libbox2d mapped: true" "a run with a 2D body opens the 2D physics module"
expect_line "$work/physics2d.txt" "velocity y: 2" "a 2D body in the module's world keeps the velocity it was given"
expect_no_line "$work/physics2d.txt" "2D physics is off" "a 2D physics module found where the build made it opens"
: >"$work/copied/libqo_physics2d_box2d.so"
"$work/copied/qoclient" --game "$work/game" --data "$work/data" --fixed-step --frames 2 >"$work/no_module2d.txt" 2>&1
expect_eq "$?" 0 "a client whose 2D physics module cannot be opened runs to its end"
expect_line "$work/no_module2d.txt" "2D physics is off: the 2D physics module could not be opened" "a 2D physics module that cannot be opened is logged"
expect_line "$work/no_module2d.txt" "libbox2d mapped: false" "without the 2D physics module Box2D is not loaded"
expect_line "$work/no_module2d.txt" "velocity y: 2" "without the 2D physics module a body keeps the velocity it was given"

# Navigation: Recast and Detour are linked by the navigation module alone, which the first mesh
# build opens; so a client names neither, and a run without a navigation mesh never loads them.
# A scene's mesh opens the module, found where the build made it, and a path runs on it; a module
# that cannot be opened (an empty file beside a copied client) leaves navigation off with a line in
# the log, and the run goes on.
expect_unused_not_loaded "libRecast libDetour" "a navigation mesh"
nav_game=$work/nav_game
mkdir -p "$nav_game/LuaScripts" "$work/nav_src/_arts_nav.k/arts/nav"
printf '{"roots": [{"name": "FloorRoot"}], "navMesh": {"vertices": [0,0,0, 0,0,8, 8,0,8, 8,0,0], "triangles": [0,1,2, 0,2,3]}}\n' \
  >"$work/nav_src/_arts_nav.k/arts/nav/floor.unity"
"$tool" maps build "$work/nav_src" "$nav_game/assetBundle" >"$work/nav_maps.txt" 2>&1
expect_eq "$?" 0 "the navigation scene's bundle builds"
# The asset set-up installs the bundle loader; the scene loads once the loop runs, and its mesh is
# queried on the next frame.
cat >"$nav_game/LuaScripts/Main.lua" <<'LUA'
local tick = { frames = 0 }
function tick:update()
  self.frames = self.frames + 1
  if self.frames == 1 then
    Qolibs.ResMgr.Ins:LoadScene("floor", "arts/nav/floor.unity", 1)
  elseif self.frames == 2 then
    local path = Qolibs.PhysicsInputUtil.GetNavMeshPath(1, 0, 1, 7, 0, 7, -1)
    print("path status: " .. path.status .. ", corners: " .. #path.corners)
    print("libDetour mapped: " .. tostring(io.open("/proc/self/maps"):read("a"):find("libDetour", 1, true) ~= nil))
  end
end
function main()
  Qolibs.Game.Instance:OtherSetting("Cn", function() end)
  Qolibs.LuaLoopTick.Instance:SetLuaTable(tick)
end
LUA
"$client" --game "$nav_game" --data "$work/data" --fixed-step --frames 4 >"$work/nav.txt" 2>&1
expect_line "$work/nav.txt" "libDetour mapped: true" "a scene with a navigation mesh opens the navigation module"
expect_line "$work/nav.txt" "path status: 0, corners: 2" "a path runs straight across the module's mesh"
expect_no_line "$work/nav.txt" "Navigation is off" "a navigation module found where the build made it opens"
mkdir -p "$work/nav_copied"
cp "$client" "$work/nav_copied/qoclient"
: >"$work/nav_copied/libqo_nav_recast.so"
"$work/nav_copied/qoclient" --game "$nav_game" --data "$work/data" --fixed-step --frames 4 >"$work/no_nav_module.txt" 2>&1
expect_eq "$?" 0 "a client whose navigation module cannot be opened runs to its end"
expect_line "$work/no_nav_module.txt" "Navigation is off: the navigation module could not be opened" "a navigation module that cannot be opened is logged"
expect_line "$work/no_nav_module.txt" "path status: 2, corners: 0" "without the navigation module no path is found"
expect_line "$work/no_nav_module.txt" "libDetour mapped: false" "without the navigation module Detour is not loaded"
finish
