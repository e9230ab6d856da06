// Every library's registrations name their library as their module, including what a library's
// registration asks of the libraries below it.
#include <gtest/gtest.h>

#include <string>

#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"
#include "net/lua/wrap_net_codec.h"
#include "net/lua/wrap_platform.h"
#include "resources/lua/wrap_resources.h"
#include "scene/lua/wrap_scene.h"
#include "story/lua/wrap_story.h"
#include "tools/lua/wrap_tools.h"
#include "ui/lua/wrap_ui.h"

namespace tooltest {
namespace {

// The client's registrations, in its order.
void RegisterAll() {
    Qolibs::RegisterCoreLua();
    Qolibs::RegisterResourcesLua();
    Qolibs::RegisterNetCodecLua();
    Qolibs::RegisterPlatformLua();
    Qolibs::RegisterWebLua();
    Qolibs::RegisterUiLua();
    Qolibs::RegisterSceneLua();
    Qolibs::RegisterStoryLua();
    Qolibs::RegisterToolsLua();
}

TEST(RegistryModulesTest, EachClassBelongsToTheLibraryThatRegistersIt) {
    RegisterAll();
    const engine::LuaRegistry& registry = engine::LuaRegistry::Instance();
    const std::pair<const char*, const char*> classes[] = {
        {"Engine.GameObject", "qo_engine"}, {"Engine.Tween", "qo_engine"},       {"Engine.Camera", "qo_engine"},
        {"Qolibs.PathUtil", "qo_core"},     {"Qolibs.AssetsUtils", "qo_resources"}, {"Qolibs.Protocol", "qo_net"},
        {"Qolibs.WebUtil", "qo_net"},       {"Qolibs.FilterWordMgr", "qo_ui"},    {"Qolibs.GoUtil", "qo_scene"},
        {"GraphicBlit", "qo_render"},
    };
    for (const auto& [name, module] : classes) {
        const engine::LuaClassInfo* info = registry.FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->module, module) << name;
    }
    EXPECT_EQ(registry.FindEnum("Qolibs.WebUtil.HttpMethod")->module, "qo_net");

    // Nothing the framework registers is left without a module.
    const auto framework = [](const std::string& name) {
        for (const char* prefix : {"Engine.", "Qolibs", "engine::", "EStory", "GraphicBlit", "FixedDirection"}) {
            if (name.starts_with(prefix)) return true;
        }
        return false;
    };
    for (const engine::LuaClassInfo* info : registry.Classes()) {
        if (framework(info->name)) {
            EXPECT_FALSE(info->module.empty()) << info->name;
        }
    }
    for (const engine::LuaEnumInfo* info : registry.Enums()) {
        if (framework(info->name)) {
            EXPECT_FALSE(info->module.empty()) << info->name;
        }
    }
}

}  // namespace
}  // namespace tooltest
