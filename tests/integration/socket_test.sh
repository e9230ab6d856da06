#!/usr/bin/env bash
# The scripts connect to a loopback game-server peer, send a command by template and receive the
# peer's answers as tables in their handler, the connect callback first.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/game/LuaScripts"
python3 "$(dirname "$0")/socket_peer.py" >"$work/peer.txt" 2>&1 &
peer=$!
for _ in $(seq 1 100); do [ -s "$work/peer.txt" ] && break; sleep 0.05; done
port=$(head -n1 "$work/peer.txt")
cat >"$work/game/LuaScripts/Main.lua" <<LUA
local login = {1001, {"uid", "int32"}, {"name", "string"}}
function main()
  Qolibs.SocketProxy.AddMsgListener({2001, {"code", "int32"}, {"text", "string"}}, function(msg)
    print("socket: reply code=" .. msg.code .. " text=" .. msg.text)
  end)
  print("socket: send before connect = " .. Qolibs.SocketProxy.SendCmdID(1001, {uid = 1, name = "x"}))
  Qolibs.SocketProxy.Connect("127.0.0.1", $port, function()
    print("socket: connected")
    print("socket: SendCmd = " .. tostring(Qolibs.SocketProxy.SendCmd(login, {uid = 42, name = "player"})))
    print("socket: SendCmdID unknown = " .. Qolibs.SocketProxy.SendCmdID(4242, {}))
  end, function(reason) print("socket: disconnected " .. reason) end)
end
LUA
"$client" --game "$work/game" --data "$work/data" --seconds 2 >"$work/out.txt" 2>&1
status=$?
wait "$peer" 2>/dev/null
cat "$work/peer.txt" "$work/out.txt"
expect_eq "$status" 0 "the client exits 0"
expect_line "$work/out.txt" "socket: send before connect = 0" "SendCmdID before connecting answers 0"
expect_line "$work/out.txt" "socket: connected" "the connect callback runs"
expect_line "$work/out.txt" "socket: SendCmd = true" "SendCmd hands the frame on"
expect_line "$work/out.txt" "socket: SendCmdID unknown = -1" "an id without a template answers -1"
expect_line "$work/peer.txt" "peer: frame id=1001" "the peer received the command"
expect_line "$work/peer.txt" "(a multiple of 8: True)" "its body is DES ciphertext"
expect_line "$work/out.txt" "socket: reply code=258 text=héllo" "the first answer arrives as a table"
expect_line "$work/out.txt" "socket: reply code=-7 text=ok" "the second answer of the same write arrives too"
first=$(grep -n "socket: connected" "$work/out.txt" | head -n1 | cut -d: -f1)
reply=$(grep -n "socket: reply" "$work/out.txt" | head -n1 | cut -d: -f1)
expect_eq "$([ -n "$first" ] && [ -n "$reply" ] && [ "$first" -lt "$reply" ] && echo yes)" yes "the connect callback comes before the first message"
finish
