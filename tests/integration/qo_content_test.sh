#!/usr/bin/env bash
# qo-content against the outside tools: lists the platform serializer (mono) wrote are dumped
# with every field, made back into the same bytes, and read back by mono; ciphers against the
# openssl command line; digests against md5sum; bad arguments give one line and exit 2.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"
fixture="$(dirname "$0")/../fixtures/nrbf/NrbfFixture.cs"

# same_json A B: the two JSON texts hold the same members in the same order.
same_json() {
  python3 - "$1" "$2" <<'PY'
import json, sys
load = lambda path: json.load(open(path, encoding="utf-8"), object_pairs_hook=lambda pairs: pairs)
sys.exit(0 if load(sys.argv[1]) == load(sys.argv[2]) else 1)
PY
}

if command -v mcs >/dev/null && command -v mono >/dev/null; then
  mcs -nologo -out:"$work/Qolibs.exe" "$fixture" && mkdir -p "$work/mono" && mono "$work/Qolibs.exe" write "$work/mono"
  expect_eq "$?" 0 "the serializer program builds and writes its lists"
  for list in "$work"/mono/*.b; do
    name=$(basename "$list" .b)
    kind=${name%%_*}
    mono "$work/Qolibs.exe" dump "$list" >"$work/$name.mono.json"
    "$tool" list dump "$list" >"$work/$name.json"
    expect_eq "$?" 0 "$name: dump"
    if same_json "$work/$name.json" "$work/$name.mono.json"; then echo "ok - $name: every field as mono reads it"
    else echo "not ok - $name: dump differs from mono's reading"; failures=$((failures + 1)); fi
    "$tool" list make --kind "$kind" "$work/$name.json" "$work/$name.made.b"
    expect_eq "$?" 0 "$name: make"
    if cmp -s "$list" "$work/$name.made.b"; then echo "ok - $name: made bytes equal mono's"
    else echo "not ok - $name: made bytes differ from mono's"; failures=$((failures + 1)); fi
    mono "$work/Qolibs.exe" dump "$work/$name.made.b" >"$work/$name.back.json"
    if same_json "$work/$name.back.json" "$work/$name.mono.json"; then echo "ok - $name: mono reads the made file back equal"
    else echo "not ok - $name: mono reads the made file differently"; failures=$((failures + 1)); fi
  done
else
  echo "ok - skipped the serializer checks: mcs or mono is not installed"
fi

printf 'local x = 1\nreturn x\n' >"$work/plain.lua"
"$tool" encrypt --key common "$work/plain.lua" "$work/ours.bytes"
encipher qolibsck 1234567890abcdef "$work/plain.lua" "$work/openssl.bytes"
if cmp -s "$work/ours.bytes" "$work/openssl.bytes"; then echo "ok - encrypt equals openssl"
else echo "not ok - encrypt differs from openssl"; failures=$((failures + 1)); fi
printf '[keys]\nprotocol_key_seed = "abcdefgh"\ndes_iv = "0011223344556677"\n' >"$work/settings.toml"
encipher abcdefgh 0011223344556677 "$work/plain.lua" "$work/protocol.bytes"
"$tool" decrypt --key protocol --settings "$work/settings.toml" "$work/protocol.bytes" "$work/back.lua"
if cmp -s "$work/back.lua" "$work/plain.lua"; then echo "ok - decrypt under the settings' protocol key"
else echo "not ok - decrypt under the settings' protocol key"; failures=$((failures + 1)); fi

expect_eq "$("$tool" md5 "$work/plain.lua" "$work/ours.bytes")" "$(md5sum "$work/plain.lua" "$work/ours.bytes")" "md5 prints as md5sum does"

check_refused() {  # check_refused WHAT ARGS...
  local what=$1; shift
  "$tool" "$@" >"$work/out.txt" 2>"$work/err.txt"
  expect_eq "$?" 2 "$what: exit 2"
  expect_eq "$(wc -l <"$work/err.txt")" 1 "$what: one line on standard error"
}
printf 'not an object file' >"$work/junk.b"
check_refused "no command"
check_refused "unknown command" frob
check_refused "missing list" list dump "$work/none.b"
check_refused "broken list" list dump "$work/junk.b"
check_refused "unknown kind" list make --kind other "$work/plain.lua" "$work/x.b"
check_refused "JSON of another kind" list make --kind file "$work/plain.lua" "$work/x.b"
check_refused "no key" encrypt "$work/plain.lua" "$work/x"
check_refused "missing input" decrypt --key common "$work/none" "$work/x"
check_refused "missing settings" decrypt --key common --settings "$work/none.toml" "$work/plain.lua" "$work/x"
check_refused "undecipherable input" decrypt --key common "$work/plain.lua" "$work/x"
check_refused "missing digest input" md5 "$work/none"
finish
