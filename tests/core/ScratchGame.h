/*
 * Makes a folder tree named after the running test and points the engine's paths at its two
 * halves: "game" as the streaming assets and "data" as the data path. Packaged and Persistent then
 * place files in the matching half, and the destructor removes the tree. Build it inside a test or
 * its fixture, since the name is taken from the test in progress.
 */
#pragma once
// A scratch package and persistent folder for one test, with the application pointed at them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/io/PathUtil.h"
#include "core/lua/wrap_core.h"
#include "engine/runtime/Application.h"

namespace qotest {

class ScratchGame {
public:
    ScratchGame() {
        // The process id keeps two trees (or two checkouts) running one test at once apart.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("qolibs-" + std::to_string(::getpid()) + "-" +
                                                         test->test_suite_name() + "-" + test->name());
        // Process ids are reused, so a run that ended early may have left a folder of this name
        // behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "game/LuaScripts");
        std::filesystem::create_directories(root / "data/GameRes/LuaScripts");
        Configure(false);
        Qolibs::RegisterCoreLua();
    }
    ~ScratchGame() { std::filesystem::remove_all(root); }

    // May be called again in mid-test to switch the editor flag; the files stay as they are.
    void Configure(bool editor) const {
        engine::ApplicationConfig config;
        config.isEditor = editor;
        config.dataPath = (root / "data").string();
        config.streamingAssetsPath = (root / "game").string();
        engine::Application::Configure(config);
        // Comes after the new configuration, so that roots worked out from the old paths are not
        // kept.
        Qolibs::PathUtil::ResetRoots();
    }

    std::string Game() const { return (root / "game").string(); }
    void Packaged(const std::string& rel, const std::string& bytes) const { Write(root / "game" / rel, bytes); }
    void Persistent(const std::string& rel, const std::string& bytes) const { Write(root / "data/GameRes" / rel, bytes); }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // once Write returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
};

}  // namespace qotest
