#!/usr/bin/env bash
# The client quits while the peer floods it: the quit closes the connection and waits for its
# thread before the dispatcher goes, so the peer sees the close and nothing runs into a destroyed
# component. scripts/test runs this against a client built with ThreadSanitizer too, where any
# report fails it.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
run_with_peer flood "$(dirname "$0")/socket/flood.lua" 3
expect_line "$work/out.txt" "socket: connected" "the connect callback runs"
expect_line "$work/out.txt" "socket: got flood" "the flood reaches the handler"
expect_no_line "$work/out.txt" "socket: disconnected" "the quit's close posts no disconnect"
expect_line "$work/peer.txt" "peer: client closed during the flood" "the peer sees the client go"
expect_no_line "$work/out.txt" "ThreadSanitizer" "no data race or other sanitizer report"
finish
