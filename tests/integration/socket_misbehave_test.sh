#!/usr/bin/env bash
# A peer that splits a frame at every byte, packs several into one write, sends one longer than
# the first read buffer, stalls mid-frame and then closes mid-frame: the scripts get every whole
# message once, the disconnect callback once, and a reconnect decodes cleanly.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
run_with_peer misbehave "$(dirname "$0")/socket/misbehave.lua" 6
expect_eq "$(grep -o 'socket: event .*' "$work/out.txt" | sed 's/^socket: event //' | tr '\n' '|')" \
  "connected|got one|got two|got three|got four|got long of 3005 bytes|got stalled|disconnected|connected|got again|" \
  "whole messages in order, the torn one never, one disconnect, then a clean reconnect"
expect_line "$work/peer.txt" "peer: client closed" "the client closed the second connection itself"
finish
