#!/usr/bin/env bash
# A character template from a bundle built by qo-content (controller, bind data, clips named by
# path in the template's fields), driven by a script through AnimatCtrl: a parked play, a fade,
# a trigger, state and frame events, clip lengths.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
character_game anim_content/_arts_char.k "$(dirname "$0")/lua/anim_character_main.lua"
expect_line "$work/list.txt" "hero.controller	controller" "a controller file is bundled as a controller"
expect_line "$work/list.txt" "hero_bind.asset	data" "a data asset file is bundled as data"
expect_line "$work/list.txt" "Idle.anim	animation" "a clip file is bundled as an animation"

run_character_game 150
expect_line "$out" "attr 0.5" "the model attributes come from the template"
expect_line "$out" "bound true" "the bind data named in the template filled the tables"
expect_line "$out" "placeholder frames Attack 30" "before its load the frame count is the placeholder's"
expect_line "$out" "length Attack 0.80" "the length is the real clip's"
expect_line "$out" "frames Attack 24" "the frame count is the real clip's"
expect_line "$out" "play Idle true" "Idle played"
expect_line "$out" "start Idle" "Idle started"
expect_line "$out" "fading true" "Attack started during the fade"
expect_line "$out" "end Idle" "Idle ended when Attack started"
expect_line "$out" "start Attack" "Attack started"
expect_line "$out" "frame event Swing 1" "the clip's authored frame event reached its callback"
expect_no_line "$out" "frame event Swing 2" "once"
expect_line "$out" "frame Attack 6" "the registered frame event reached its callback"
expect_line "$out" "end Attack" "Attack ended"
expect_line "$out" "trigger true" "the trigger's state was loaded and the trigger set"
expect_line "$out" "start Jump" "the trigger led to Jump"
expect_no_line "$out" "[Error]" "no errors"
[ "$failures" -eq 0 ]
