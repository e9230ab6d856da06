#!/usr/bin/env bash
# qo-content's bundle and map commands: a folder becomes a bundle whose index lists every file,
# the offset layout is the bundle behind a copy of its first bytes, the chunk layout keeps the
# length, maps come from a folder layout, and bad input gives one line and exit status 2.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tool="$(dirname "$client")/../../tools/qo-content/qo-content"

mkdir -p "$work/src/ui" "$work/src/ui/sub"
printf 'hello' >"$work/src/ui/a.txt"
printf '{"name": "P"}' >"$work/src/ui/sub/p.prefab"
"$tool" bundle build "$work/src/ui" "$work/ui_main.k"
expect_eq "$?" 0 "bundle build exits 0"
expect_eq "$("$tool" bundle list "$work/ui_main.k" | tr '\t\n' ' |')" "a.txt text 5|p.prefab template 13|" "bundle list names each asset with kind and size"

"$tool" bundle protect --offset "$work/ui_main.k" "$work/out/ui_main.k"
plain=$(stat -c %s "$work/ui_main.k")
expect_eq "$(stat -c %s "$work/out/ui_main.k")" "$((plain + 7))" "the offset layout adds as many bytes as the name has characters"
expect_eq "$(head -c 7 "$work/out/ui_main.k" | od -An -tx1)" "$(head -c 7 "$work/ui_main.k" | od -An -tx1)" "the prefix copies the first bytes"
expect_eq "$("$tool" bundle list "$work/out/ui_main.k" | wc -l)" 2 "an offset-prefixed bundle lists too"

"$tool" bundle protect --chunks "$work/ui_main.k" "$work/chunks/ui_main.k"
expect_eq "$(stat -c %s "$work/chunks/ui_main.k")" "$plain" "the chunk layout keeps the length"
expect_eq "$(cmp -s "$work/chunks/ui_main.k" "$work/ui_main.k" && echo same || echo changed)" changed "the chunk layout enciphers"

"$tool" bundle build "$work/none" "$work/x.k" 2>"$work/err.txt"
expect_eq "$?" 2 "a missing folder exits 2"
expect_eq "$(wc -l <"$work/err.txt")" 1 "with one line"
"$tool" bundle protect "$work/ui_main.k" "$work/y.k" 2>/dev/null
expect_eq "$?" 2 "protect without a layout exits 2"
"$tool" bundle list "$work/src/ui/a.txt" 2>/dev/null
expect_eq "$?" 2 "listing a file that is no bundle exits 2"

mkdir -p "$work/maps/common.k/arts" "$work/maps/ui.k/arts/ui"
printf 'c' >"$work/maps/common.k/arts/c.txt"
printf 'u' >"$work/maps/ui.k/arts/ui/u.txt"
printf '{"ui.k": {"depends": ["common.k"], "startup": true}}' >"$work/maps/bundles.json"
"$tool" maps build "$work/maps" "$work/built"
expect_eq "$?" 0 "maps build exits 0"
expect_eq "$(ls "$work/built" | tr '\n' ' ')" "ABArelations.b ResPathMappingAB.b common.k ui.k " "maps build writes the bundles and both maps"
expect_line <("$tool" list dump "$work/built/ResPathMappingAB.b") '"arts/ui/u.txt": "ui.k"' "the path map names each asset path's bundle"
expect_line <("$tool" list dump "$work/built/ABArelations.b") '"mIsStartupLoad": true' "the relations carry bundles.json's flags"
printf '{"ghost.k": {}}' >"$work/maps/bundles.json"
"$tool" maps build "$work/maps" "$work/built2" 2>/dev/null
expect_eq "$?" 2 "bundles.json naming a bundle without a folder exits 2"
finish
