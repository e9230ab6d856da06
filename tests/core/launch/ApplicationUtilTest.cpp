// Quality, platform and loading switches, the log viewer reached through the launch object, the
// version-control tool, and the scripts' view of all of them.
#include "core/launch/ApplicationUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "../LogCapture.h"
#include "../TempDir.h"
#include "core/lua/wrap_core.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/lua/LuaEnv.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "engine/player/Player.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::ApplicationUtil;

class ApplicationUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        Configure(engine::RuntimePlatform::Desktop, false);
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        engine::Application::Configure({});
        engine::QualitySettings::SetQualityLevel(0);
        engine::Graphics::SetActiveTier(0);
        engine::QualitySettings::SetSkinWeights(engine::SkinWeights::FourBones);
        engine::BackgroundLoading::SetPriority(engine::ThreadPriority::BelowNormal);
    }

    void Configure(engine::RuntimePlatform platform, bool editor) const {
        engine::ApplicationConfig config;
        config.platform = platform;
        config.isEditor = editor;
        config.dataPath = folder.File("");
        engine::Application::Configure(config);
    }

    // "[LAUNCH]" with the log viewer's child, as the launch scene holds them.
    static engine::LogViewer* MakeLaunch() {
        engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
        engine::GameObject* child = engine::GameObject::Create(ApplicationUtil::kLogViewerName);
        child->transform().SetParent(&launch->transform());
        return child->AddComponent<engine::LogViewer>();
    }

    qotest::LogCapture logs;
    qotest::TempDir folder;
};

TEST_F(ApplicationUtilTest, QualityLevelsSelectQualityAndTierTogetherAndResetSkinning) {
    const struct {
        int level;
        int quality;
    } cases[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0}, {4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        engine::QualitySettings::SetQualityLevel(9);
        engine::Graphics::SetActiveTier(9);
        ApplicationUtil::BlendWeights(engine::SkinWeights::OneBone);
        ApplicationUtil::QualitySettings(c.level);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality) << c.level;
        EXPECT_EQ(engine::Graphics::activeTier(), c.quality) << c.level;
        EXPECT_EQ(engine::QualitySettings::skinWeights(), engine::SkinWeights::FourBones) << c.level;
    }
}

TEST_F(ApplicationUtilTest, OnlyDesktopPlayersAndEditorsArePCs) {
    const struct {
        engine::RuntimePlatform platform;
        bool editor;
        bool pc;
    } cases[] = {
        {engine::RuntimePlatform::Desktop, false, true},  {engine::RuntimePlatform::Desktop, true, true},
        {engine::RuntimePlatform::Android, false, false}, {engine::RuntimePlatform::IOS, false, false},
        {engine::RuntimePlatform::Android, true, true},
    };
    for (const auto& c : cases) {
        Configure(c.platform, c.editor);
        EXPECT_EQ(ApplicationUtil::IsPC(), c.pc) << static_cast<int>(c.platform) << c.editor;
    }
}

TEST_F(ApplicationUtilTest, TheLogViewersChildIsShownHiddenAndKeptCollectingInTheBackground) {
    engine::LogViewer* viewer = MakeLaunch();
    engine::GameObject* child = viewer->gameObject();

    ApplicationUtil::SetDebugVisible(false);
    EXPECT_FALSE(child->activeSelf());
    ApplicationUtil::SetDebugVisible(true);
    EXPECT_TRUE(child->activeSelf());

    ApplicationUtil::SetDebugVisible(false);
    ApplicationUtil::SetDebugBackgroundCollect(true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(viewer->IsForceBackgroundCollect);
    ApplicationUtil::ShowDebugView();
    EXPECT_FALSE(viewer->IsShowing());

    ApplicationUtil::SetDebugBackgroundCollect(false);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(viewer->IsForceBackgroundCollect);
    ApplicationUtil::SetDebugVisible(true);
    ApplicationUtil::ShowDebugView();
    ApplicationUtil::ShowDebugView();
    EXPECT_TRUE(viewer->IsShowing());
}

TEST_F(ApplicationUtilTest, CollectedLogsComeBackAsTextAndAreSavedWhenAPathIsGiven) {
    engine::LogViewer* viewer = MakeLaunch();
    engine::Debug::Log("collected");
    engine::Player::RunFrame();
    const std::string content = viewer->GetLogsContent();
    ASSERT_NE(content.find("collected"), std::string::npos);

    EXPECT_EQ(ApplicationUtil::GetDebugBackgroundCollect(""), content);
    EXPECT_FALSE(fs::exists(folder.File("QoGameLog.txt")));
    const std::string path = folder.File("saved.txt");
    EXPECT_EQ(ApplicationUtil::GetDebugBackgroundCollect(path), content);
    EXPECT_EQ(qotest::TempDir::Read(path), content + "\n");
}

TEST_F(ApplicationUtilTest, LogViewerMembersFailWithoutTheirSceneObjects) {
    const std::function<void()> calls[] = {
        [] { ApplicationUtil::SetDebugVisible(true); },
        [] { ApplicationUtil::SetDebugBackgroundCollect(true); },
        [] { ApplicationUtil::GetDebugBackgroundCollect(""); },
        [] { ApplicationUtil::ShowDebugView(); },
    };
    const struct {
        std::function<void()> build;
        bool objectFound;  // showing or hiding needs only the object, not the viewer on it
    } scenes[] = {
        {[] {}, false},
        {[] { engine::GameObject::Create("[LAUNCH]"); }, false},
        {[] { MakeLaunch()->gameObject()->transform().SetParent(nullptr); }, false},
        {[] { engine::Object::DestroyImmediate(MakeLaunch()); }, true},
    };
    for (std::size_t scene = 0; scene < std::size(scenes); ++scene) {
        for (std::size_t call = 0; call < std::size(calls); ++call) {
            engine::Scene::DestroyAll();
            scenes[scene].build();
            if (call == 0 && scenes[scene].objectFound) {
                EXPECT_NO_THROW(calls[call]()) << scene;
            } else {
                EXPECT_THROW(calls[call](), std::runtime_error) << scene << " " << call;
            }
        }
    }
}

// A stand-in "svn" first on the search path: it writes a lot to its standard output, then its
// arguments, one a line, into a file beside itself.
class ControlPathSVnTest : public ApplicationUtilTest {
protected:
    void SetUp() override {
        ApplicationUtilTest::SetUp();
        if (const char* path = std::getenv("PATH")) savedPath = path;
        fs::create_directories(bin);
        folder.Write("bin/svn",
                     "#!/bin/sh\n"
                     "i=0\n"
                     "while [ $i -lt 4000 ]; do echo 'output line that fills the pipe 0123456789'; i=$((i+1)); done\n"
                     "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n");
        fs::permissions(folder.File("bin/svn"), fs::perms::owner_all);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        ApplicationUtilTest::TearDown();
    }

    std::string savedPath;
    fs::path bin = folder.File("bin");
};

TEST_F(ControlPathSVnTest, TheClientGetsOperationAndPathAsTwoArgumentsAndIsWaitedFor) {
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    const std::string marker = folder.File("expanded");
    const std::string target = "work copy/$(touch " + marker + ");x";
    ApplicationUtil::ControlPathSVn(target, "update");
    EXPECT_EQ(qotest::TempDir::Read(folder.File("bin/args")), "update\n" + target + "\n");
    EXPECT_FALSE(fs::exists(marker));  // no shell ever read the path
}

TEST_F(ControlPathSVnTest, AMissingClientFailsToTheCaller) {
    fs::remove(folder.File("bin/svn"));
    setenv("PATH", bin.string().c_str(), 1);
    EXPECT_THROW(ApplicationUtil::ControlPathSVn("p", "update"), std::system_error);
}

TEST_F(ApplicationUtilTest, ScriptsReachEveryMember) {
    Qolibs::RegisterCoreLua();
    engine::LuaEnv env;
    const engine::LuaArgs names = env.DoString(
        "local missing = {}\n"
        "for _, name in ipairs({'SetResolutionLv', 'SetResolutionLv01', 'GetCurResolution', 'QualitySettings',\n"
        "    'BlendWeights', 'IsPC', 'GetLoadingPriority', 'SetLoadingPriority', 'SetDebugVisible',\n"
        "    'SetDebugBackgroundCollect', 'GetDebugBackgroundCollect', 'ShowDebugView', 'ControlPathSVn',\n"
        "    'CleanGameRes'}) do\n"
        "  if type(Qolibs.ApplicationUtil[name]) ~= 'function' then missing[#missing + 1] = name end\n"
        "end\n"
        "return table.concat(missing, ',')",
        "members");
    EXPECT_EQ(std::get<std::string>(names.at(0)), "");

    const engine::LuaArgs results = env.DoString(
        "local U = Qolibs.ApplicationUtil\n"
        "U.QualitySettings(3)\n"
        "U.BlendWeights(2)\n"
        "U.SetLoadingPriority(4)\n"
        "return U.IsPC(), U.GetLoadingPriority(), type(U.IsEditorRun)",
        "calls");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(engine::QualitySettings::skinWeights(), engine::SkinWeights::TwoBones);
    EXPECT_EQ(engine::BackgroundLoading::priority(), engine::ThreadPriority::Highest);
    EXPECT_EQ(std::get<bool>(results.at(0)), true);
    EXPECT_EQ(std::get<std::int64_t>(results.at(1)), 4);
    EXPECT_EQ(std::get<std::string>(results.at(2)), "boolean");

    MakeLaunch();
    engine::Debug::Log("for the scripts");
    engine::Player::RunFrame();
    const engine::LuaArgs text = env.DoString("return Qolibs.ApplicationUtil.GetDebugBackgroundCollect(nil)", "logs");
    EXPECT_NE(std::get<std::string>(text.at(0)).find("for the scripts"), std::string::npos);
}

}  // namespace
