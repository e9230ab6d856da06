#!/usr/bin/env bash
# A story section from a bundle built by qo-content, played through the story view's script
# names: the callbacks hear the audio, animation and 2D texture forwards at ten ticks a second,
# the first tick inside the call, the mouth closed at the paragraph's end, a paragraph of length
# 0, a skip that stops the forwards, a paragraph past the end and a file that does not read.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
character_game story_content/_arts_story.k "$(dirname "$0")/lua/story_playback_main.lua"
expect_line "$work/list.txt" "1011.json	text" "a section file is bundled as text"

run_character_game 230
expect_line "$out" "story fitted at 1.50" "the view fitted itself to its render camera from the template"
for name in StoryBGComponent StoryModelComponent StoryEditorListenerManager; do
  [ "$(grep -c -F "story added $name true" "$out")" -eq 2 ] && echo "ok - $name is added by name and by class" ||
    { echo "not ok - $name is added by name and by class"; failures=$((failures + 1)); }
done
expect_line "$out" "story dic Hero_1101" "the position map holds the character"
first=$(grep -n "story start 3 audio/cv/vo_1101_001 1 tick 0" "$out" | head -n1 | cut -d: -f1)
called=$(grep -n "story called" "$out" | head -n1 | cut -d: -f1)
if [ -n "$first" ] && [ -n "$called" ] && [ "$first" -lt "$called" ]; then echo "ok - tick 0 acts inside the call"
else echo "not ok - tick 0 acts inside the call"; failures=$((failures + 1)); fi
expect_line "$out" "story ani 2 wave tick 0" "the body clip plays at its start"
expect_line "$out" "story ani 2 talk_mouth tick 2" "the mouth clip plays at tick 2"
expect_line "$out" "story list start 5,bg,pic_1,0.5 tick 5" "the 2D texture start carries four texts at tick 5"
expect_line "$out" "story end 3 audio/cv/vo_1101_001 tick 10" "the voice ends at tick 10"
expect_line "$out" "story ani 2 showidle tick 10" "the body returns to showidle at tick 10"
expect_line "$out" "story list end 5,bg,pic_1 tick 15" "the 2D texture end carries three texts at tick 15"
expect_no_line "$out" "ani 2 0_mouth" "the mouth ends with the paragraph, restored without a forward"
expect_no_line "$out" "never" "the switched-off track is never ticked"
expect_line "$out" "story mouth talking true" "the mouth layer plays the mouth clip"
expect_no_line "$out" "State could not be found" "every clip is on its layer"
expect_line "$out" "story mouth closed true" "the mouth is closed after the paragraph"
expect_line "$out" "story start 3 sfx/zero 0 tick 0" "a paragraph of length 0 delivers its one tick"
expect_line "$out" "story start 3 sfx/long 0 tick 0" "the long paragraph starts"
expect_no_line "$out" "story end 3 sfx/long" "the skip stopped it"
expect_line "$out" "Invalid key: 3. Index must be between 0 and 2" "a paragraph past the end is logged"
expect_line "$out" "story malformed false true" "a file that does not read is a script error naming the member"
expect_line "$out" "story done" "the script ran to its end"
bad=$(grep -E '^\[(Error|Exception)\]' "$out" | grep -v -F "Invalid key: 3" || true)
expect_eq "$bad" "" "no other errors"
[ "$failures" -eq 0 ]
