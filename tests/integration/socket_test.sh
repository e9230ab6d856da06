#!/usr/bin/env bash
# The scripts connect to a loopback game-server peer, send a command by template and receive the
# peer's answers as tables in their handler, the connect callback first.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
run_with_peer login "$(dirname "$0")/socket/login.lua" 3
expect_line "$work/out.txt" "socket: send before connect = 0" "SendCmdID before connecting answers 0"
expect_line "$work/out.txt" "socket: connected" "the connect callback runs"
expect_line "$work/out.txt" "socket: SendCmd = true" "SendCmd hands the frame on"
expect_line "$work/out.txt" "socket: SendCmdID unknown = -1" "an id without a template answers -1"
expect_line "$work/peer.txt" "uid=42 name=player level=7 token=-5" "the peer deciphered the login's fields"
expect_line "$work/out.txt" "socket: reply code=258 text=héllo" "the first answer arrives as a table"
expect_line "$work/out.txt" "socket: reply code=-7 text=ok" "the second answer of the same write arrives too"
first=$(grep -n "socket: connected" "$work/out.txt" | head -n1 | cut -d: -f1)
reply=$(grep -n "socket: reply" "$work/out.txt" | head -n1 | cut -d: -f1)
expect_eq "$([ -n "$first" ] && [ -n "$reply" ] && [ "$first" -lt "$reply" ] && echo yes)" yes "the connect callback comes before the first message"
finish
