/*
 * Nests the export's values in ordered maps, so a walk over sections or paragraphs goes by
 * ascending id, whatever order they were added in. Indexing a map with a new id creates a record
 * holding the defaults below, and those defaults are what remains wherever the filling code sets
 * nothing.
 */
#pragma once
// The records of a section's Lua configuration, as the scripts read it: a section page of
// sections by id, each with its paragraphs by id. Plain values, filled by the export.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "story/data/EStoryDialogModel.h"

namespace EStory {

struct Lua_model_tid {
    std::int32_t pos = 0;
    std::string tid;
    float x = 0;
    float y = 0;
    float z = 0;
};

// Serves both update_model and shake_ani, so a change to this pair reaches both lists.
struct Lua_update_model {
    std::int32_t pos = 0;
    std::int32_t changePos = 0;
};

struct LuaDialogModel {
    // Points to the paragraph instead of holding its data, unlike the plain values around it.
    DialogModelPtr dialogModel;
    // Starts at -1, so an unset value differs from id 0.
    std::int32_t next_id = -1;
    std::vector<std::int32_t> abreast_id;
    std::int32_t cg_type = 2;
    std::int32_t dialog = 0;
    std::string msg;
    std::string msg_color;
    std::int32_t msg_size = 0;
    std::string talker;
    std::string audio;
    std::string img;
    std::int32_t music_id = 0;
    std::string background_music;
    std::vector<Lua_model_tid> model_tid;
    std::vector<engine::Vector3> model_pos;
    std::vector<engine::Vector3> model_move_pos;
    std::vector<std::int32_t> model_exit;
    std::vector<Lua_update_model> update_model;
    std::vector<std::string> role_act;
    std::string head_path;
    std::vector<Lua_update_model> shake_ani;
    std::int32_t grad_time = 0;
    std::int32_t is_memory = 0;
    std::string roll_str;
    std::string roll_bg;
};

struct LuaDialogModelSection {
    std::int32_t battle_type = 0;
    std::int32_t battle_field_id = 0;
    std::int32_t happen_type = 0;
    std::int32_t effect_type = 0;
    // These three flags and numbers start at 1, not 0; a section left unfilled carries 1 in each.
    std::int32_t can_pass = 1;
    std::int32_t line_id = 1;
    std::int32_t is_repeat = 1;
    std::string synopsis;
    std::map<std::int32_t, LuaDialogModel> talk_group;
};

struct LuaSectionPage {
    std::map<std::int32_t, LuaDialogModelSection> dic;
};

}  // namespace EStory
