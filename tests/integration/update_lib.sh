# Shared by the loose-file update tests: content trees built by qo-content, a scratch game whose
# "Main" is one of lua/*.lua, and the run of the client. Source after lib.sh and nginx_lib.sh.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
game="$work/game"
data="$work/data"

# make_file PATH SIZE: SIZE bytes that depend on the path only.
make_file() {
  mkdir -p "$(dirname "$1")"
  python3 -c 'import hashlib,sys
seed=hashlib.sha256(sys.argv[1].encode()).digest(); n=int(sys.argv[2]); out=bytearray()
while len(out) < n: seed=hashlib.sha256(seed).digest(); out+=seed
open(sys.argv[1],"wb").write(out[:n])' "$1" "$2"
}

# make_many DIR COUNT SIZE [TAG]: DIR/m1.txt to DIR/mCOUNT.txt of SIZE bytes or so each, written
# by one interpreter; their bytes depend on the path and TAG only, so a new TAG makes new
# versions of the same names.
make_many() {
  python3 - "$@" <<'PY'
import hashlib, os, sys
folder, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
tag = sys.argv[4] if len(sys.argv) > 4 else ""
os.makedirs(folder, exist_ok=True)
for i in range(1, count + 1):
    path = os.path.join(folder, "m%d.txt" % i)
    seed, out = hashlib.sha256((path + tag).encode()).digest(), bytearray()
    while len(out) < size + i:
        seed = hashlib.sha256(seed).digest()
        out += seed
    open(path, "wb").write(out[:size + i])
PY
}

# build_content SRC OUT VERSION [more qo-content options]
build_content() {
  local src=$1 out=$2 version=$3
  shift 3
  "$tool" content build "$src" "$out" --version "$version" "$@" >/dev/null || { echo "not ok - qo-content content build $src"; failures=$((failures + 1)); }
}

# make_game MAIN PACKAGED-CONTENT: the scratch game runs lua/MAIN as "Main"; the package holds
# the version file and plain file list of PACKAGED-CONTENT (a qo-content output).
make_game() {
  rm -rf "$game" && mkdir -p "$game/LuaScripts" "$data"
  cp "$2/version/version.json" "$2/version/VersionFileList.b" "$game/"
  cp "$here/../lua/lib/check.lua" "$here/lua/update_driver.lua" "$here/lua/zip_driver.lua" "$game/LuaScripts/"
  cp "$here/lua/$1" "$game/LuaScripts/Main.lua"
}

# run_client OUTPUT [FRAMES]: the fixed-step client on the scratch game; sets run_status.
run_client() {
  "$client" --game "$game" --data "$data" --fixed-step --frames "${2:-20000}" -v >"$1" 2>&1
  run_status=$?
}

# expect_script_passed OUTPUT [errors-expected]: exit 0, the script's done line, no failed check,
# and no error line unless errors are expected.
expect_script_passed() {
  expect_eq "$run_status" 0 "the client exits 0"
  expect_line "$1" "LUA-TEST-DONE" "the script finished"
  if grep -q '^not ok' "$1"; then grep '^not ok' "$1"; echo "not ok - script checks"; failures=$((failures + 1)); fi
  if [ -z "${2:-}" ] && grep -qE '^\[(Error|Exception)\]' "$1"; then grep -E '^\[(Error|Exception)\]' "$1"; echo "not ok - error lines"; failures=$((failures + 1)); fi
}

# kb BYTES: bytes in KB, rounded up.
kb() { echo $((($1 + 1023) / 1024)); }

# md5_of FILE: the file's MD5 as 32 hex digits.
md5_of() { md5sum "$1" | cut -c1-32; }

# fault_server_start ROOT [options]: the scripted fault server over ROOT; sets fault_port and
# fault_log (one JSON object per request). fault_server_stop ends it. The port comes through a
# pipe: reading it waits until the server, already listening, has printed it, or has ended
# without (a file polled for it could still hold the previous server's port, however long the
# start takes on a loaded machine).
fault_server_start() {
  local root=$1 pipe="$work/fault_port.pipe"
  shift
  fault_log="$work/requests.jsonl"
  : >"$fault_log"
  rm -f "$pipe" && mkfifo "$pipe"
  python3 "$here/../fixtures/fault_server.py" --root "$root" --log "$fault_log" "$@" >"$pipe" 2>"$work/server.err" &
  fault_pid=$!
  fault_port=
  read -r fault_port <"$pipe"
  rm -f "$pipe"
  if [ -z "$fault_port" ]; then
    echo "not ok - the fault server did not start: $(cat "$work/server.err")"
    failures=$((failures + 1))
  fi
}

fault_server_stop() {
  kill "$fault_pid" 2>/dev/null
  wait "$fault_pid" 2>/dev/null
}
