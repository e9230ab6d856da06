#!/usr/bin/env bash
# A character template from a bundle built by qo-content (materials, shaders, meshes, a spring-bone
# settings asset and the state textures named by path), driven by a script through the look
# classes' names: dissolve slots across the level-of-detail copy, frost and matcap textures from
# the bundle, a loaded material replacing a slot, a face cell, an attached effect, spring bones.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
character_game looks_content/_arts_looks.k "$(dirname "$0")/lua/looks_character_main.lua"
expect_line "$work/list.txt" "body.mesh	mesh" "a mesh file is bundled as a mesh"
expect_line "$work/list.txt" "body.mat	material" "a material file is bundled as a material"
expect_line "$work/list.txt" "hair.asset	data" "the spring-bone settings are bundled as data"

run_character_game 90
expect_line "$out" "state textures through the cache true" "the launch gave the material states the resource cache"
expect_line "$out" "materials 6" "body, face and the level-of-detail copy's materials are collected"
expect_line "$out" "body shared 2 true" "the body renderer carries the materials its template named, with their shader"
expect_line "$out" "dissolving 2=40 5=40" "slot 1 reaches the cloth of the body and of the copy"
expect_line "$out" "frost FrostTex.png" "frost takes the bundle's texture"
expect_line "$out" "matcap matcap_49.png" "metal fills the empty matcap from the bundle"
expect_line "$out" "metal off false" "the metal state goes off"
expect_line "$out" "changed cloth.mat cloth.mat" "a loaded material asset replaces the slot in the list and the renderer"
expect_line "$out" "bad index false" "an index outside the list raises a script error"
expect_line "$out" "eye 5" "the face takes the eye cell"
expect_line "$out" "attached Hit_point" "the effect hangs on the named node"
expect_line "$out" "setting 0.2" "the controller's set carries the settings asset its template named"
expect_line "$out" "loaded setting 0.35" "a bone set takes a settings asset a load returned"
expect_line "$out" "bones at start 0" "no bones before the delay"
expect_line "$out" "bones 2 0.35 Hair" "both bones are configured from the settings asset"
expect_line "$out" "bones off 0" "switching off removes them"
expect_line "$out" "bones back 2" "switching on brings them back after the delay"
expect_no_line "$out" "[Error]" "no errors"
[ "$failures" -eq 0 ]
