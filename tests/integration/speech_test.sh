#!/usr/bin/env bash
# Desktop speech through the whole client: espeak-ng speech at 8 kHz feeds the microphone, the
# speech library's stand-in answers, and the scripts hear begin, the volumes, end and the result.
# sox reads the saved recording back as raw PCM; the stand-in's call log shows what was sent.
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/game/LuaScripts" "$work/data" "$work/voice"
cp "$here/../lua/lib/check.lua" "$here/speech/Main.lua" "$work/game/LuaScripts/"

espeak-ng -w "$work/say.wav" "hello world, this is a longer test of the desktop speech recognition" || { echo "not ok - espeak-ng"; exit 1; }
sox "$work/say.wav" -r 8000 -c 1 -b 16 -e signed-integer "$work/fixture.wav" || { echo "not ok - sox"; exit 1; }

piece() { printf '{\\"sn\\":1,\\"ls\\":%s,\\"ws\\":[{\\"cw\\":[{\\"w\\":\\"%s\\"}]}]}' "$2" "$1"; }
cat >"$work/script.json" <<JSON
{"log": "$work/calls.txt",
 "asr": {"polls": [{"status": 2, "text": "$(piece hello false)"}, {"status": 2},
                   {"status": 5, "text": "$(piece " world" true)"}]},
 "tts": {"pieces": [{"status": 1, "bytes": 320}, {"status": 2, "bytes": 160}]}}
JSON
cat >"$work/settings.toml" <<TOML
[speech]
library_folder = "$QO_MSC_FOLDER"
[microphone]
wav_file = "$work/fixture.wav"
TOML

QO_MSC_SCRIPT="$work/script.json" QO_SPEECH_DIR="$work/voice" QOCLIENT_CLOCK_STEP=0.016666666666666666 \
  "$client" --game "$work/game" --data "$work/data" --settings "$work/settings.toml" --fixed-step --frames 200000 -v \
  >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
expect_eq "$status" 0 "the client exits cleanly"
expect_no_line "$work/out.txt" "not ok" "every script check passed"
expect_line "$work/out.txt" "LUA-TEST-DONE" "the script heard the end of the recognition"

heard=$(grep '^SPEECH ' "$work/out.txt" | tr '\n' ';')
volume='volume\|[0-9]+'
if [[ "$heard" =~ ^SPEECH\ begin\|\;SPEECH\ $volume\;SPEECH\ $volume\;SPEECH\ end\|\;SPEECH\ result\|(.*)\;$ ]]; then
  echo "ok - begin, a volume each second, end and the result, in order"
  expect_eq "${BASH_REMATCH[1]}" "hello world&$work/voice/rec1.pcm&rec1" "the result is text&path&name"
else
  echo "not ok - speech messages in order (heard: $heard)"; failures=$((failures + 1))
fi
loud=$(grep -o 'SPEECH volume|[0-9]*' "$work/out.txt" | cut -d'|' -f2 | sort -n | tail -n1)
[ "${loud:-0}" -gt 0 ] && echo "ok - the microphone heard the speech (volume $loud)" || { echo "not ok - volume $loud"; failures=$((failures + 1)); }

# sox reads the recording as raw 16-bit PCM; each sample is within 1 of the fixture's.
sox -t raw -r 8000 -e signed-integer -b 16 -c 1 "$work/voice/rec1.pcm" "$work/recorded.wav"
/usr/bin/python3 - "$work/fixture.wav" "$work/recorded.wav" <<'PY' && echo "ok - the recording matches the fixture" || failures=$((failures + 1))
import struct, sys, wave
def samples(path):
    w = wave.open(path)
    n = w.getnframes()
    return list(struct.unpack('<%dh' % n, w.readframes(n)))
fixture, recorded = samples(sys.argv[1]), samples(sys.argv[2])
if len(recorded) != 3 * 8000:
    sys.exit("not ok - %d samples recorded, expected 24000" % len(recorded))
fixture += [0] * (len(recorded) - len(fixture))
worst = max(abs(a - b) for a, b in zip(fixture, recorded))
if worst > 1:
    sys.exit("not ok - a recorded sample is %d away from the fixture" % worst)
PY

asr_params="sub = iat, result_encoding = utf-8, engine_type = cloud, domain = iat, language = zh_cn, accent = mandarin, sample_rate = 8000, result_type = json, asr_ptt = 1, vad_bos = 5000, vad_eos = 5000, speech_timeout = 3000"
grep -A9 '^QISRSessionBegin' "$work/calls.txt" | head -n 9 >"$work/asr_calls.txt"
cat >"$work/asr_expected.txt" <<CALLS
QISRSessionBegin grammar=null params=$asr_params -> asr-1
QISRAudioWrite asr-1 data=bytes len=48000 status=2
QISRAudioWrite asr-1 data=null len=0 status=4
QISRGetResult asr-1 wait=0
QISRGetResult asr-1 wait=0
QISRGetResult asr-1 wait=0
QISRSessionEnd asr-1 hints=ao li gei !
MSPLogout
CALLS
if diff "$work/asr_expected.txt" "$work/asr_calls.txt"; then echo "ok - the recognition's calls"; else echo "not ok - the recognition's calls"; failures=$((failures + 1)); fi
expect_eq "$(grep -c '^MSPLogin usr=null pwd=null params=<14 bytes>$' "$work/calls.txt")" 2 "login by the app id's length only, for synthesis and recognition"
expect_line "$work/calls.txt" "QTTSTextPut tts-1 text=你好 len=6 params=" "synthesis puts the text"
expect_no_line "$work/out.txt" "5f0e3a7c" "the app id is never logged"

[ "$failures" -eq 0 ] && echo PASS || { echo "FAIL: $failures"; exit 1; }
