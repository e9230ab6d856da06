#!/usr/bin/env bash
# The client's link serves its start-up. It places the functions a start-up runs together at the
# front of its text (src/app/startup-order.ld): the section is there, before the rest of the text,
# holds most of the list and holds functions every start runs. And it carries the C++ runtime
# rather than loading it.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

readelf -SW "$client" >"$work/sections.txt"
read -r order_at order_size < <(awk '$2 == ".text.startup_order" {print $4, $6}' "$work/sections.txt")
read -r text_at < <(awk '$2 == ".text" {print $4}' "$work/sections.txt")
expect_eq "${order_at:+placed}" placed "the client has the start-up functions' section"
if [ -n "${order_at:-}" ]; then
  expect_eq "$((16#$order_at < 16#$text_at))" 1 "it lies before the rest of the text"
  # The list names about 2 MB of functions; far less means its names no longer match the build.
  expect_eq "$((16#$order_size > 1024 * 1024))" 1 "it holds most of the listed functions (0x$order_size bytes)"
  nm "$client" >"$work/symbols.txt"
  for symbol in _ZN8qoclient9RunClientEiPPc _ZN6engine11LuaRegistry8OnDemandEPFvvE _ZN6engine6LuaEnvC2Ev; do
    at=$(awk -v s="$symbol" '$3 == s {print $1; exit}' "$work/symbols.txt")
    inside=$(( ${at:+1} && 16#${at:-0} >= 16#$order_at && 16#${at:-0} < 16#$order_at + 16#$order_size ))
    expect_eq "$inside" 1 "$symbol lies in it"
  done
fi

readelf -d "$client" >"$work/dynamic.txt"
shared_runtime=$(grep -c 'Shared library: \[libstdc++' "$work/dynamic.txt")
expect_eq "$shared_runtime" 0 "the client does not load the shared C++ runtime"
finish
