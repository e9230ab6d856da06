/*
 * Checks how PathUtil turns the configured application folders into read, write and streaming
 * paths, and how it puts hash tags into file names. The folder tests first configure Application
 * and then ask PathUtil, which keeps a root once it has found one that is not empty. Both hold
 * state shared by the whole process, so the fixture resets the kept roots with each new
 * configuration and clears everything after a test. The hash tests work on the text of a path
 * alone and need no fixture.
 */
#include "core/io/PathUtil.h"

#include <gtest/gtest.h>

#include "engine/runtime/Application.h"

namespace {

using engine::Application;
using engine::ApplicationConfig;
using engine::RuntimePlatform;
using Qolibs::PathUtil;

class PathUtilTest : public ::testing::Test {
protected:
    // Puts back empty desktop settings, so that no test inherits the folders of the one before.
    void TearDown() override { Use(RuntimePlatform::Desktop, false, "", ""); }

    // Configuring alone is not enough: PathUtil would go on answering with the roots it kept from
    // an earlier configuration. The reset makes it ask Application again.
    static void Use(RuntimePlatform platform, bool editor, const std::string& data, const std::string& streaming) {
        ApplicationConfig config;
        config.platform = platform;
        config.isEditor = editor;
        config.dataPath = data;
        config.streamingAssetsPath = streaming;
        Application::Configure(config);
        PathUtil::ResetRoots();
    }
};

struct PlatformCase {
    const char* name;
    RuntimePlatform platform;
    bool editor;
    const char* data;
    const char* streaming;
    const char* readRoot;
    const char* writeRoot;
    const char* resourceRead;  // GetPersistentAssetsRPath("a/b.lua")
    const char* zipWrite;      // GetZipPersistentAssetsWPath("a/b.lua")
    const char* emptyRead;     // GetPersistentAssetsRPath("")
};

TEST_F(PathUtilTest, RootsAndResourcePathsPerPlatform) {
    const PlatformCase cases[] = {
        {"desktop", RuntimePlatform::Desktop, false, "/d/data", "/g/game", "/d/data", "/d/data",
         "/d/data/GameRes/a/b.lua", "/d/data/ZipGameRes/a/b.lua", "/d/data/GameRes"},
        {"android", RuntimePlatform::Android, false, "/d/data", "/g/game", "file:///d/data", "/d/data",
         "file:///d/data/GameRes/a/b.lua", "/d/data/ZipGameRes/a/b.lua", "file:///d/data/GameRes"},
        {"ios", RuntimePlatform::IOS, false, "/d/data", "/g/game", "file:///d/data", "/d/data",
         "file:///d/data/GameRes/a/b.lua", "/d/data/ZipGameRes/a/b.lua", "file:///d/data/GameRes"},
        {"editor", RuntimePlatform::Desktop, true, "/p/Proj/Assets", "/p/Proj/Assets/StreamingAssets", "/p/Proj",
         "/p/Proj", "/p/Proj/a/b.lua", "/p/Proj/a/b.lua", "/p/Proj"},
        {"editor on android", RuntimePlatform::Android, true, "/p/Assets/x/Assets", "/s", "/p/x", "/p/x",
         "/p/x/a/b.lua", "/p/x/a/b.lua", "/p/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.platform, c.editor, c.data, c.streaming);
        EXPECT_EQ(PathUtil::DataPath(), c.data);
        EXPECT_EQ(PathUtil::PersistentRPath(), c.readRoot);
        EXPECT_EQ(PathUtil::PersistentWPath(), c.writeRoot);
        EXPECT_EQ(PathUtil::GetPersistentAssetsRPath("a/b.lua"), c.resourceRead);
        // Leading separators are dropped however many there are, so the joined path has exactly
        // one.
        EXPECT_EQ(PathUtil::GetPersistentAssetsRPath("///a/b.lua"), c.resourceRead);
        EXPECT_EQ(PathUtil::GetZipPersistentAssetsWPath("/a/b.lua"), c.zipWrite);
        EXPECT_EQ(PathUtil::GetPersistentAssetsRPath(""), c.emptyRead);
        // A lone separator counts as an empty name, and both give the folder itself without a
        // trailing slash.
        EXPECT_EQ(PathUtil::GetPersistentAssetsRPath("/"), c.emptyRead);
    }
}

// The zip paths mirror the plain ones: the reading form has the prefix on Android, the writing
// form has not, and only the folder name differs.
TEST_F(PathUtilTest, ZipPairsUseTheirOwnFolderOutsideTheEditor) {
    Use(RuntimePlatform::Android, false, "/d", "/g");
    EXPECT_EQ(PathUtil::GetZipPersistentAssetsRPath("x"), "file:///d/ZipGameRes/x");
    EXPECT_EQ(PathUtil::GetPersistentAssetsWPath("x"), "/d/GameRes/x");
    EXPECT_EQ(PathUtil::GetZipPersistentAssetsWPath(""), "/d/ZipGameRes");
}

// On iOS the streaming path carries the prefix unless the caller asks for the file load form, here
// by passing true. On Android the configured path comes back as it is.
TEST_F(PathUtilTest, StreamingPaths) {
    Use(RuntimePlatform::IOS, false, "/d", "/g/game");
    EXPECT_EQ(PathUtil::StreamingPath(), "file:///g/game");
    EXPECT_EQ(PathUtil::StreamingPathByFileLoad(), "/g/game");
    EXPECT_EQ(PathUtil::GetStreamingAssetsPath("a/b"), "file:///g/game/a/b");
    EXPECT_EQ(PathUtil::GetStreamingAssetsPath("a/b", true), "/g/game/a/b");
    EXPECT_EQ(PathUtil::GetStreamingAssetsPath(""), "file:///g/game");
    EXPECT_EQ(PathUtil::GetStreamingAssetsPath("", true), "/g/game");

    Use(RuntimePlatform::Android, false, "/d", "/g/game");
    EXPECT_EQ(PathUtil::StreamingPath(), "/g/game");
    EXPECT_EQ(PathUtil::GetStreamingAssetsPath("a"), "/g/game/a");
}

TEST_F(PathUtilTest, WebRequestPathPrefixesOnlyOnMobileAndNeverTwice) {
    Use(RuntimePlatform::Android, false, "/d", "/g");
    EXPECT_EQ(PathUtil::GetWebRequestPath("/x/y"), "file:///x/y");
    EXPECT_EQ(PathUtil::GetWebRequestPath("file:///x/y"), "file:///x/y");
    EXPECT_EQ(PathUtil::GetWebRequestPath(PathUtil::GetPersistentAssetsRPath("y")), "file:///d/GameRes/y");
    Use(RuntimePlatform::IOS, false, "/d", "/g");
    EXPECT_EQ(PathUtil::GetWebRequestPath("/x"), "file:///x");
    Use(RuntimePlatform::Desktop, false, "/d", "/g");
    EXPECT_EQ(PathUtil::GetWebRequestPath("/x"), "/x");
    // The editor flag outweighs the platform: an editor set to Android gets the path unchanged.
    Use(RuntimePlatform::Android, true, "/d", "/g");
    EXPECT_EQ(PathUtil::GetWebRequestPath("/x"), "/x");
}

// An empty root is not kept, so a question asked before the application is configured does no
// lasting harm. The first root with text stays until ResetRoots.
TEST_F(PathUtilTest, RootsAreKeptOnceKnownAndAskedAgainWhileEmpty) {
    Use(RuntimePlatform::Desktop, false, "", "");
    EXPECT_EQ(PathUtil::DataPath(), "");
    EXPECT_EQ(PathUtil::StreamingPath(), "");
    ApplicationConfig config;
    config.dataPath = "/first";
    config.streamingAssetsPath = "/game";
    // Configures directly and not through Use, whose reset would hide whether the empty answers
    // had been kept.
    Application::Configure(config);
    EXPECT_EQ(PathUtil::DataPath(), "/first");
    EXPECT_EQ(PathUtil::PersistentWPath(), "/first");
    config.dataPath = "/second";
    Application::Configure(config);
    // The configuration now says "/second", but the root found earlier still answers.
    EXPECT_EQ(PathUtil::DataPath(), "/first");
    EXPECT_EQ(PathUtil::PersistentWPath(), "/first");
    PathUtil::ResetRoots();
    EXPECT_EQ(PathUtil::DataPath(), "/second");
}

TEST_F(PathUtilTest, EmptyMobileRootGetsNoLonePrefix) {
    Use(RuntimePlatform::IOS, false, "", "");
    EXPECT_EQ(PathUtil::PersistentRPath(), "");
    EXPECT_EQ(PathUtil::StreamingPath(), "");
    Application::Configure({RuntimePlatform::IOS, false, "/d", "/g"});
    EXPECT_EQ(PathUtil::PersistentRPath(), "file:///d");
    EXPECT_EQ(PathUtil::StreamingPath(), "file:///g");
}

struct HashCase {
    const char* path;
    const char* hash;
    const char* tagged;
};

// The extension starts at the last dot of the last name part, where both "/" and "\" end a part,
// so "a.b/c" has none and gets the tag at its end. A final dot, as in "file.", does not count as
// an extension either. The tag goes in front of each place where the extension's text occurs,
// folders included: "dir.png/x.png" gets two. An older tag is removed first, so tags never pile up
// in these cases.
TEST(PathUtilHashTest, AppendHashTagsBeforeEveryOccurrenceOfTheExtension) {
    const HashCase cases[] = {
        {"a/b.png", "h1", "a/b(HASH-h1).png"},
        {"a/b", "h1", "a/b(HASH-h1)"},
        {"a.b/c", "h1", "a.b/c(HASH-h1)"},
        {"a.b\\c", "h1", "a.b\\c(HASH-h1)"},
        {"file.", "h1", "file.(HASH-h1)"},
        {"", "h1", "(HASH-h1)"},
        {".hidden", "h1", "(HASH-h1).hidden"},
        {"x.png.png", "h1", "x(HASH-h1).png(HASH-h1).png"},
        {"dir.png/x.png", "h1", "dir(HASH-h1).png/x(HASH-h1).png"},
        {"a/b(HASH-old).png", "new", "a/b(HASH-new).png"},
        {"a/b(HASH-old)", "new", "a/b(HASH-new)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathUtil::GetPathAppendHash(c.path, c.hash), c.tagged) << c.path;
    // Tagging twice leaves only the second tag, also for a name without an extension.
    EXPECT_EQ(PathUtil::GetPathAppendHash(PathUtil::GetPathAppendHash("lua/main", "1"), "2"), "lua/main(HASH-2)");
}

// Removal undoes tagging for ordinary paths, but not where the extension occurs twice: "x.png.png"
// is tagged twice and comes back as "x.png". The tag is matched in capitals, so "(hash-1)" is
// plain text to both functions.
TEST(PathUtilHashTest, RemoveHashAndHasHash) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b(HASH-h1).png", "a/b.png"},
        {"a/b.png", "a/b.png"},
        {"a.b/c(HASH-h1)", "a.b/c"},
        {"x(HASH-h1).png(HASH-h1).png", "x.png"},  // the rule keeps only the first name part
        {"a(hash-1).png", "a(hash-1).png"},
    };
    for (const auto& [tagged, plain] : cases) EXPECT_EQ(PathUtil::GetPathRemoveHash(tagged), plain) << tagged;
    // One path has an extension, one has none, one has a short extension and one has a dot only in
    // its folder; each must come back unchanged.
    for (const char* path : {"a/b.png", "a/b", "assetBundle/ui.k", "a.b/c"}) {
        const std::string tagged = PathUtil::GetPathAppendHash(path, "0123abcd");
        EXPECT_TRUE(PathUtil::GetPathHasHash(tagged)) << tagged;
        EXPECT_EQ(PathUtil::GetPathRemoveHash(tagged), path);
    }
    EXPECT_FALSE(PathUtil::GetPathHasHash("a(hash-1).png"));
    EXPECT_FALSE(PathUtil::GetPathHasHash("a/b.png"));
}

}  // namespace
