#!/usr/bin/env bash
# Every field kind travels both ways through a real socket: the peer parses the deciphered client
# bodies by its own layout, and the scripts receive its answers as tables, in order, after the
# connect callback.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
run_with_peer fields "$(dirname "$0")/socket/fields.lua" 4
expect_line "$work/peer.txt" "b=200 s=-300 i=-70000 big=-9007199254740993 name=名字 nums=1,2,3 pos=-1,2 items=3:c;-4:dé" \
  "SendCmd encodes every field kind"
expect_line "$work/peer.txt" "b=0 s=0 i=0 big=9223372036854775807 name= nums= pos=0,0 items=" \
  "SendCmdID encodes empty lists and the extreme 64-bit value"
expect_line "$work/out.txt" "socket: SendCmd = true" "SendCmd hands the frame on"
expect_line "$work/out.txt" "socket: SendCmdID = 1" "SendCmdID hands the frame on"
expect_eq "$(grep -o 'socket: event .*' "$work/out.txt" | sed 's/^socket: event //')" \
  "$(printf 'connected\ngreet welcome\n'; grep -o 'sent 2101 .*' "$work/peer.txt" | sed 's/^sent/got/')" \
  "the connect callback, the greeting and every answer arrive in order, decoded"
expect_no_line "$work/out.txt" "socket: disconnected" "a local close raises no disconnect callback"
expect_line "$work/peer.txt" "peer: client closed" "the client closed the connection"
finish
