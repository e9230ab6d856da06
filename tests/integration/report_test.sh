#!/usr/bin/env bash
# A first start on the simulated Android platform reports its start-up steps, signed, to a
# loopback report service, and the splash watchdog uploads the log once. The channel SDK is the
# Java test double on an embedded JVM, answering from the settings file.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
fixtures="$(dirname "$0")/../fixtures"
jar=${QO_CHANNEL_DOUBLE_JAR:?the channel SDK double is built with the Java VM}
mkdir -p "$work/game/LuaScripts" "$work/captured"
# After the splash's 300 s the frames slow down to real time until the upload has arrived, so
# that it finishes before the run ends however busy the machine is.
cat >"$work/game/LuaScripts/Main.lua" <<LUA
local frames = 0
local pacer = {}
function pacer:update()
  frames = frames + 1
  if frames < 17990 then return end
  if frames == 17990 then print("report: pacing the frames") end
  local arrived = io.open("$work/captured/request_10.json")
  if arrived then arrived:close() return end
  local until_ = os.clock() + 0.002
  while os.clock() < until_ do end
end
function main()
  print("report: main ran")
  Qolibs.LuaLoopTick.Instance:SetLuaTable(pacer)
end
LUA
python3 "$fixtures/capture_server.py" --capture-dir "$work/captured" --lifetime 100 >"$work/server.txt" 2>&1 &
server=$!
for _ in $(seq 1 100); do [ -s "$work/server.txt" ] && break; sleep 0.05; done
port=$(head -n1 "$work/server.txt")
key="qolibs-inner"
time=1767000000
cat >"$work/settings.toml" <<TOML
[report]
inner_host = "http://127.0.0.1:$port"
inner_sign_key = "$key"
game_id = 4321
upload_key = "UploadKey0123456789abcdefghijklm"
[android]
class_path = "$jar"
game_info = '{"pf_id":"7","channel_id":"c9","version_name":"1.2.3","net_type":"inner","platform":"android"}'
sdk_info = '{"deviceId":"dev-1","uniqueId":"","uuid":"u-42"}'
TOML
# Over 300 s of fixed-step frames: the splash stays open, so the watchdog fires.
QOCLIENT_WALL_CLOCK=$time "$client" --game "$work/game" --data "$work/data" --settings "$work/settings.toml" \
  --platform android --fixed-step --frames 24000 -v >"$work/out.txt" 2>&1
status=$?
sleep 0.5
captured_android=$(ls "$work/captured" | grep -c '^request_.*json$')
# The same start on the desktop: its SDK information is empty, so nothing is sent.
"$client" --game "$work/game" --data "$work/desktop" --settings "$work/settings.toml" --fixed-step --frames 300 \
  >"$work/desktop.txt" 2>&1
desktop_status=$?
sleep 0.5
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
expect_eq "$status" 0 "the client exits 0"
expect_eq "$desktop_status" 0 "the desktop client exits 0"
expect_eq "$(ls "$work/captured" | grep -c '^request_.*json$')" "$captured_android" "a desktop start sends nothing"
expect_line "$work/out.txt" "report: main ran" "the scripts ran"
expect_line "$work/out.txt" "report: pacing the frames" "the frames were paced until the upload arrived"
expect_no_line "$work/out.txt" "UploadKey0123456789abcdefghijklm" "the upload key is not logged"
expect_no_line "$work/out.txt" "$key" "the signing key is not logged"

# Every captured request, as lines the checks below read.
python3 - "$work/captured" "$key" >"$work/requests.txt" <<'PY'
import base64, glob, json, re, sys, urllib.parse
for path in sorted(glob.glob(sys.argv[1] + "/request_*.json")):
    r = json.load(open(path))
    body = base64.b64decode(r["body"])
    headers = {k.lower(): v for k, v in r["headers"]}
    if r["path"].startswith("/Api/ClientServer/"):
        m = re.fullmatch(rb"&data=([^&]*)&time=(\d+)&sign=([0-9a-f]{32})", body)
        if not m:
            print("step-body-malformed", body)
            continue
        data = urllib.parse.unquote(m.group(1).decode())
        step = re.search(r"&step=(\d+)&", data).group(1)
        print("step", step, r["path"], m.group(2).decode(), m.group(3).decode(), headers.get("content-type"))
        print("data", step, data)
        print("encoded", step, m.group(1).decode() == urllib.parse.quote(data, safe="-._~"))
    else:
        print("upload", r["path"], headers.get("qo-report-key"), headers.get("qo-report-gameid"),
              headers.get("qo-report-sign"), headers.get("qo-report-time"), headers.get("expect"),
              headers.get("transfer-encoding"))
        names = re.findall(rb'(?<!file)name="([^"]*)"', body)
        print("fields", b",".join(names).decode())
        filename = re.search(rb'filename="([^"]*)"', body)
        print("filename", filename.group(1).decode() if filename else "")
        print("filetype", re.search(rb'filename="[^"]*"\r\nContent-Type: ([^\r]*)', body).group(1).decode())
PY
cat "$work/requests.txt"
steps=$(grep '^step ' "$work/requests.txt" | cut -d' ' -f2 | sort -n | tr '\n' ' ')
expect_eq "$steps" "0 1 2 3 4 5 6 11 12 " "exactly the steps 0 to 6, 11 and 12 are reported"
expect_eq "$(grep -c '^step .* /Api/ClientServer/loginStepLogs/g/4321? '"$time"' ' "$work/requests.txt")" 9 \
  "every report goes to the step address with the pinned time"
expect_eq "$(grep -c '^encoded .* True' "$work/requests.txt")" 9 "the data field is the RFC 3986 encoding of the data"

# One report against a vector made outside the client: the data string, the time and the key.
data3=$(grep '^data 3 ' "$work/requests.txt" | cut -d' ' -f3-)
sign3=$(grep '^step 3 ' "$work/requests.txt" | cut -d' ' -f5)
expect_eq "$sign3" "$(printf '%s%s%s' "$data3" "$time" "$key" | md5sum | cut -c1-32)" \
  "the signature is the MD5 of data, time and key"
expected_head="&devOS=1&version=1.2.3&devVer=$(uname -srv)&device="
expect_eq "${data3:0:${#expected_head}}" "$expected_head" "the data begins with the platform, version and system"
expect_line "$work/requests.txt" "&deviceId=dev-1&uniqueId=unique-from-channel&uuid=u-42&mobile=&pf_id=7&channel_id=c9&srv_id=&account_id=&player_id=&ip=" \
  "identifiers and channel fields in order; the missing uniqueId comes from the channel"
expect_line "$work/requests.txt" "&step=3&deviceTime=$time&costTime=" "the step, time and cost close the data"

# The order in which the client reached the steps, from its own log lines.
order=$(grep -o '上报地址：.*step=[0-9]*' "$work/out.txt" | sed 's/.*step=//' | tr '\n' ' ')
expect_eq "$order" "0 1 2 3 4 5 6 11 12 " "the steps were reached in order"

# The watchdog's upload, once.
expect_eq "$(grep -c '^upload ' "$work/requests.txt")" 1 "the log is uploaded once"
upload_sign=$(printf '%s' "$(printf '%s' "u-42$time" | md5sum | cut -c1-32)" | md5sum | cut -c1-32)
expect_line "$work/requests.txt" \
  "upload /Api/GameReport/fileMsg/g/4321 UploadKey0123456789abcdefghijklm 4321 $upload_sign $time 100-continue chunked" \
  "the upload carries the key, game id, signature and time headers"
expect_line "$work/requests.txt" "fields errorFile,from,save,uuid,version" "the body fields come in order"
stamp=$(TZ=${TZ:-} date -d "@$time" '+%m-%d-%Y %H:%M:%S')
expect_line "$work/requests.txt" "filename QoSplashLog_android_c9_(dev-1_unique-from-channel_u-42)_$stamp.qo" \
  "the log travels under the sanitised upload name"
expect_line "$work/requests.txt" "filetype text/plain" "as plain text"
expect_no_line "$work/out.txt" "$sign3" "no signature is logged"
expect_no_line "$work/out.txt" "$upload_sign" "nor the upload's"
finish
