// File tests under the data folder: only regular files inside it count; a name that would leave
// it answers false even where that file exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/TempDir.h"
#include "engine/io/DataFolder.h"
#include "engine/runtime/Application.h"

namespace {

using engine::DataFolder;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.File("data/sub/inner"));
        root.Write("data/story.json", "{}");
        root.Write("data/sub/clip.anim", "{}");
        root.Write("outside.txt", "not ours");
        engine::ApplicationConfig config;
        config.dataPath = root.File("data");
        engine::Application::Configure(config);
    }
    void TearDown() override { engine::Application::Configure({}); }

    qotest::TempDir root;
};

TEST_F(DataFolderTest, OnlyRegularFilesInsideTheFolderCount) {
    const struct {
        std::string name;
        bool file;
    } cases[] = {
        {"story.json", true},
        {"sub/clip.anim", true},
        {"missing.json", false},
        {"", false},        // the folder itself
        {"sub", false},     // a folder in it
        {"sub/inner", false},
        {"../outside.txt", false},
        {"sub/../../outside.txt", false},
        {"/story.json", false},  // absolute: not read as "story.json" below the folder
        {std::string("story.json\0x", 12), false},  // the system would read up to the NUL
    };
    for (const auto& c : cases) EXPECT_EQ(DataFolder::HasFile(c.name), c.file) << '"' << c.name << '"';
}

}  // namespace
