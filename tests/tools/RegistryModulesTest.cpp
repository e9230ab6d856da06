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

// Runs the Lua registration functions of the libraries and checks the module name that ends up on
// what they register. Every row runs its registration first and only then looks its class up in
// the one registry that all of them fill. The entries pile up there, so the closing sweep over
// classes and enums sees the result of all the calls before it.
TEST(RegistryModulesTest, EachClassBelongsToTheLibraryThatRegistersIt) {
    // Each library's registration, with a class it registers itself or asks a lower library for.
    const struct {
        // A plain function pointer. Rows may name the same function, so RegisterCoreLua runs three
        // times here and has to stand being repeated.
        void (*registration)();
        const char* name;
        const char* module;
    } rows[] = {
        {&Qolibs::RegisterCoreLua, "Qolibs.PathUtil", "qo_core"},
        {&Qolibs::RegisterCoreLua, "Engine.GameObject", "qo_engine"},
        {&Qolibs::RegisterCoreLua, "Engine.Tween", "qo_engine"},
        {&Qolibs::RegisterResourcesLua, "Qolibs.AssetsUtils", "qo_resources"},
        {&Qolibs::RegisterNetCodecLua, "Qolibs.Protocol", "qo_net"},
        {&Qolibs::RegisterPlatformLua, "Qolibs.SDKManager", "qo_net"},
        {&Qolibs::RegisterWebLua, "Qolibs.WebUtil", "qo_net"},
        {&Qolibs::RegisterUiLua, "Qolibs.FilterWordMgr", "qo_ui"},
        {&Qolibs::RegisterSceneLua, "Qolibs.GoUtil", "qo_scene"},
        {&Qolibs::RegisterSceneLua, "Engine.Camera", "qo_engine"},
        {&Qolibs::RegisterSceneLua, "GraphicBlit", "qo_render"},
    };
    const engine::LuaRegistry& registry = engine::LuaRegistry::Instance();
    for (const auto& row : rows) {
        row.registration();
        const engine::LuaClassInfo* info = registry.FindClass(row.name);
        // Stops the test on a missing class, since the next line reads through the pointer.
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_EQ(info->module, row.module) << row.name;
    }
    // These two have no row of their own. They run so that the sweep below also covers what they
    // add.
    Qolibs::RegisterStoryLua();
    Qolibs::RegisterToolsLua();
    EXPECT_EQ(registry.FindEnum("Qolibs.WebUtil.HttpMethod")->module, "qo_net");

    // Nothing the framework registers is left without a module.
    const auto framework = [](const std::string& name) {
        for (const char* prefix : {"Engine.", "Qolibs", "engine::", "EStory", "GraphicBlit", "FixedDirection"}) {
            // A match at the start of the name is enough: "Engine." needs its dot, while "Qolibs"
            // also takes in a name that goes on without one. Names outside the list are not
            // checked.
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
