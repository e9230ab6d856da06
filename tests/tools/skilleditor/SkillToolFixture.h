#pragma once
// A scratch game holding the skill editor's tool script and its reference data (copied from
// tests/fixtures/tools), with the log captured and the Lua environment closed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/LogCapture.h"
#include "core/ScratchGame.h"
#include "core/script/LuaModule.h"
#include "core/script/LuaProxy.h"
#include "engine/lua/LuaValue.h"
#include "engine/player/Player.h"
#include "engine/scene/Scene.h"
#include "tools/skilleditor/SkillEditorCtrl.h"

namespace qotest {

class SkillToolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        const auto fixtures = std::filesystem::path(__FILE__).parent_path() / "../../fixtures/tools";
        std::filesystem::copy(fixtures, scratch.root / "game",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        Qolibs::LuaModule::Instance().Reset();
        Qolibs::LuaModule::Instance().Close();
    }

    // The tool script's own table, as the bridge got it.
    static engine::LuaTable Script() {
        const engine::LuaValue script = Qolibs::LuaProxy::CallScriptAbsPath(
            SkillEditor::SkillEditorCtrl::GetLuaScriptPath("LuaTools", "SkillEditor/SkillEditorUI.lua"));
        return std::get<engine::LuaTable>(script);
    }

    // A table's keys as text, sorted.
    static std::vector<std::string> Keys(const engine::LuaTable& table) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : table.Pairs()) {
            if (const auto* text = std::get_if<std::string>(&key)) keys.push_back(*text);
            if (const auto* index = std::get_if<std::int64_t>(&key)) keys.push_back(std::to_string(*index));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    LogCapture logs;
    ScratchGame scratch;
};

}  // namespace qotest
