/*
 * Carries one client run from the raw command line to an exit status. RunClient parses the
 * arguments, checks the folders and settings, configures the engine, registers the Lua bindings
 * and template types, builds the launch scene and hands control to the player loop; Finish then
 * turns the way that loop ended into closing lines and a status. Most steps pass their results on
 * through process-wide engine and settings state, not through arguments, so their order matters:
 * settings are loaded before names and the GPU choice are read from them, and registration comes
 * before the scene.
 */
#include "app/ClientMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsoleEcho.h"
#include "app/LaunchScene.h"
#include "app/ScriptStart.h"
#include "core/log/LogManager.h"
#include "core/config/Settings.h"
#include "core/errors/SettingsException.h"
#include "core/lua/wrap_core.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/LayerMask.h"
#include "engine/nav/NavMesh.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/player/EngineReaders.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiTemplateTypes.h"
#include "gpu_instancing/ContentTypes.h"
#include "net/lua/wrap_net_codec.h"
#include "net/lua/wrap_platform.h"
#include "net/platform/WindowHelper.h"
#include "qo/BuildVersion.h"
#ifndef QO_NO_JVM
#include "net/platform/JavaVm.h"
#endif
#include "resources/lua/wrap_resources.h"
#include "scene/AnimTemplateTypes.h"
#include "scene/GoUtil.h"
#include "effects/lua/wrap_effects.h"
#include "scene/lua/wrap_scene.h"
#include "story/lua/wrap_story.h"
#include "tools/lua/wrap_tools.h"
#include "ui/lua/wrap_ui.h"

namespace qoclient {
namespace {

// Returns the status as well as printing, so a check can end RunClient in a single return
// statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qoclient: %s\n", message.c_str());
    return 2;
}

// The Android bridge's Java VM, loaded before the run so that a run that cannot have it ends at
// once; "" once loaded, else why not.
std::string LoadJavaVm() {
#ifdef QO_NO_JVM
    return "--platform android needs the Java VM, and this build has none (QO_WITH_JVM=OFF)";
#else
    try {
        Qolibs::JavaVm::Load();
        return "";
    } catch (const std::exception& error) {
        // The exception becomes text here, so RunClient handles a VM that fails to load and a
        // build without one in the same way.
        return std::string("--platform android: ") + error.what();
    }
#endif
}

// "1 error line", "2 error lines".
std::string Count(long count, const char* singular) {
    // Only appends an "s", so `singular` must be a word with a regular plural; 0 gives "0 error
    // lines".
    return std::to_string(count) + " " + singular + (count == 1 ? "" : "s");
}

// The closing line of a run its limit ended, and the exit status: 1 when the scripts could not
// start or, with --fail-on-error, any error line was logged.
int Finish(const engine::PlayerRunEnd& end, bool failOnError) {
    // Read once, so the closing line, the check and its message agree even if another thread logs
    // in between.
    const long errors = LoggedErrors();
    if (end.limitReached) {
        std::printf("qoclient: ran %s, %.2f s of game time, %s logged\n", Count(end.frames, "frame").c_str(),
                    engine::Time::time(), Count(errors, "error line").c_str());
        // Pushes the closing line out before anything goes to stderr, which keeps the two in order
        // when both streams share one destination.
        std::fflush(stdout);
    }
    // Comes before the error count, so a failed script start gives 1 with or without
    // --fail-on-error.
    if (!ScriptStart::Failure().empty()) {
        std::fprintf(stderr, "qoclient: the scripts could not start: %s\n", ScriptStart::Failure().c_str());
        return 1;
    }
    if (failOnError && errors > 0) {
        std::fprintf(stderr, "qoclient: %s logged (--fail-on-error)\n", Count(errors, "error line").c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Needs argc to be at least 1, because the argument range starts at argv + 1.
int RunClient(int argc, char** argv) {
    Options options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        return Fail(std::string(error.what()) + " (try qoclient --help)");
    }
    // Help and version end the run before any folder is checked; the parser lets them through
    // without --game. Given both, help wins.
    if (options.help) {
        std::printf("%s", HelpText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("qoclient %s\n", QO_VERSION_TEXT);
        return 0;
    }
    // Whole-client tests pin the wall clock (seconds since 1970) to check time-stamped output.
    if (const char* pinned = std::getenv("QOCLIENT_WALL_CLOCK"); pinned != nullptr && *pinned != '\0') {
        engine::WallClock::Set(engine::WallClock::TimePoint(std::chrono::seconds(std::atoll(pinned))));
    }
    namespace fs = std::filesystem;
    // Shared by the filesystem calls below, which report through it instead of throwing. Each call
    // sets it afresh, so an earlier failed check does not leak into a later test.
    std::error_code ec;
    if (!fs::is_directory(options.gameDir, ec)) return Fail("game folder not found: " + options.gameDir);
    // Error lines are counted from here on, so the echo has to be in place before the settings
    // load and the run for Finish to see their errors.
    InstallConsoleEcho(options.verbose);
    if (!options.settingsFile.empty()) {
        // Tested first to give a folder its own message; the regular-file test would call it "not
        // found".
        if (fs::is_directory(options.settingsFile, ec)) return Fail("settings file is a folder: " + options.settingsFile);
        if (!fs::is_regular_file(options.settingsFile, ec)) return Fail("settings file not found: " + options.settingsFile);
        try {
            Qolibs::Settings::Instance().LoadFile(options.settingsFile);
        } catch (const Qolibs::SettingsException& error) {
            return Fail(error.what());
        }
    }
    for (const auto& [layer, name] : Qolibs::Settings::Instance().LayerNames()) engine::LayerMask::SetLayerName(layer, name);
    for (const auto& [area, name] : Qolibs::Settings::Instance().AreaNames()) engine::NavMesh::SetAreaName(area, name);
    // Chosen now, opened only by the first GPU object, so a run without GPU work loads no GL.
    engine::GpuDevice::Choose(Qolibs::Settings::Instance().GpuDevice());
    fs::create_directories(options.dataDir, ec);
    // The error code is tested and not the return value, since create_directories also returns
    // false when the folder already exists.
    if (ec) return Fail("cannot create data folder " + options.dataDir + ": " + ec.message());

    engine::ApplicationConfig config;
    config.platform = options.platform;
    config.isEditor = options.editor;
    // Made absolute, then cleaned without touching the disk: from /work, "./a/../save/" becomes
    // "/work/save/", and the loop below cuts it to "/work/save". A lone "/" is kept by the size
    // test.
    config.dataPath = fs::absolute(options.dataDir).lexically_normal().generic_string();
    config.streamingAssetsPath = fs::absolute(options.gameDir).lexically_normal().generic_string();
    while (config.dataPath.size() > 1 && config.dataPath.ends_with('/')) config.dataPath.pop_back();
    while (config.streamingAssetsPath.size() > 1 && config.streamingAssetsPath.ends_with('/')) {
        config.streamingAssetsPath.pop_back();
    }
    engine::Application::Configure(config);
    engine::InstallEngineReaders();
    // The data folder exists by now, and dataPath has lost its trailing slash, so the join gives a
    // single separator.
    engine::PlayerPrefs::Open(config.dataPath + "/PlayerPrefs.json");
    Qolibs::RegisterCoreLua();
    Qolibs::RegisterResourcesLua();
    Qolibs::RegisterNetCodecLua();
    Qolibs::RegisterPlatformLua();
    Qolibs::RegisterWebLua();
    Qolibs::RegisterUiLua();
    Qolibs::RegisterSceneLua();
    Qolibs::RegisterEffectsLua();
    Qolibs::RegisterStoryLua();
    Qolibs::RegisterToolsLua();
    Qolibs::GoUtil::InstallForResources();
    Qolibs::WindowHelper::InstallNameSearch(&Qolibs::GoUtil::FindNameInChilds);
    engine::UiTemplateTypes::Register();
    Qolibs::AnimTemplateTypes::Register();
    GPUInstance::ContentTypes::Register();
    InstallLaunchProviders();
    // The other platforms never load the VM. A failure here still ends with status 2, before the
    // scene is built.
    if (options.platform == engine::RuntimePlatform::Android) {
        if (const std::string why = LoadJavaVm(); !why.empty()) return Fail(why);
    }
    Qolibs::LogManager::isOpenEncrypt = !options.logPlain;
    Qolibs::LogManager::captureAtLaunch = true;

    BuildLaunchScene();
    engine::PlayerOptions run;
    // The limits are handed on as parsed: without --frames or --seconds the matching optional is
    // empty.
    run.fixedStep = options.fixedStep;
    run.maxFrames = options.frames;
    run.maxSeconds = options.seconds;
    // Run returns before Finish starts, so the error count read there covers the whole loop.
    return Finish(engine::Player::Run(run), options.failOnError);
}

}  // namespace qoclient
