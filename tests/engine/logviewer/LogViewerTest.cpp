// The log viewer's collection, its show request and its two exports.
#include "engine/logviewer/LogViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

// Binary mode keeps line ends as they were written, so the comparison covers the exact bytes. A
// file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Local times are read in UTC at a pinned instant, so the time text is known.
class LogViewerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ; TearDown does the same after restoring it.
        tzset();
        WallClock::Set(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + std::chrono::hours{13} +
                       std::chrono::minutes{4} + std::chrono::seconds{5});
        ApplicationConfig config;
        config.dataPath = folder.path().string();
        Application::Configure(config);
        viewer = GameObject::Create("viewer")->AddComponent<LogViewer>();
    }
    void TearDown() override {
        // The scene goes first, so the viewer is torn down while the pinned clock and the data
        // path are still in place.
        SceneFixture::TearDown();
        WallClock::UseReal();
        // A variable that was unset is removed again rather than set to empty, since the two are
        // different states.
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Application::Configure({});
    }

    TempDir folder;
    LogViewer* viewer = nullptr;
    std::optional<std::string> savedZone;
};

TEST_F(LogViewerTest, LinesFromAnyThreadAreCollectedAtTheNextFrameAndFormattedOldestFirst) {
    Debug::Write(LogType::Warning, "first", "at first()");
    // Joining before going on fixes the order of the two lines: "second" is logged after "first"
    // and from another thread.
    std::thread([] { Debug::LogError("second"); }).join();
    EXPECT_TRUE(viewer->entries().empty());
    RunFrames(1);

    // An entry is its header line followed by its stack text, and entries are joined by a line
    // break. The error has no stack text, so its part ends right after the break.
    EXPECT_EQ(viewer->GetLogsContent(), "Warning => 13:04:05 => first\nat first()\nError => 13:04:05 => second\n");
}

TEST_F(LogViewerTest, ContentIsEmptyWithoutEntriesAndItsOwnLinesComeLater) {
    // The call logs two lines of its own. They wait for the next frame like any others and so are
    // not in the text it returns.
    EXPECT_EQ(viewer->GetLogsContent(), "");
    RunFrames(1);
    ASSERT_EQ(viewer->entries().size(), 2u);
    EXPECT_EQ(viewer->entries()[0].message, "Start Get logs");
    EXPECT_EQ(viewer->entries()[1].message, "Get logs Success!");
}

TEST_F(LogViewerTest, AnInactiveViewerCollectsNothing) {
    viewer->gameObject()->SetActive(false);
    Debug::Log("unseen");
    // Activating the viewer again before the frame does not bring back what was logged while it
    // was inactive.
    viewer->gameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(viewer->entries().empty());
}

TEST_F(LogViewerTest, ForcedBackgroundCollectionRefusesToShow) {
    viewer->IsForceBackgroundCollect = true;
    viewer->Show();
    EXPECT_FALSE(viewer->IsShowing());
    viewer->IsForceBackgroundCollect = false;
    viewer->Show();
    EXPECT_TRUE(viewer->IsShowing());
}

TEST_F(LogViewerTest, SavingReplacesTheFileWithOneLinePerEntryAndReturnsTheirText) {
    Debug::Log("one");
    Debug::Log("two");
    RunFrames(1);
    const std::string path = folder / "QoGameLog.txt";
    // The old content is longer than the new, so a write that did not replace the whole file would
    // leave a tail behind.
    TempDir::Write(path, "an older export that is longer than the new one, by far");

    // An empty path stands for QoGameLog.txt in the data folder, so both rounds must write the
    // same file. No frame runs between them, which keeps the entries at the same two.
    for (const std::string& given : {std::string(), path}) {
        EXPECT_EQ(viewer->SaveLogsToDevice(given), "Log => 13:04:05 => one\n\nLog => 13:04:05 => two\n") << given;
        // The file has one line break more than the returned text: there each entry is ended by a
        // break, here they are only separated by one.
        EXPECT_EQ(ReadFile(path), "Log => 13:04:05 => one\n\nLog => 13:04:05 => two\n\n") << given;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(LogViewerTest, SavingIntoAMissingFolderRaisesTheFileSystemError) {
    EXPECT_THROW(viewer->SaveLogsToDevice(folder / "missing/QoGameLog.txt"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace engine::testing
