// The whole-file loader: paths and file URLs, missing files, and waiting for a load.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/io/FileLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Routine.h"
#include "engine/support/SceneFixture.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

// Writes a small file of awkward bytes, loads it through FileLoader both as an operation and in
// one blocking call, and compares the bytes. The path tests poll the operation with AwaitDone
// before they look at its result; the routine test lets frames run until the coroutine has copied
// the bytes out.
const std::string kBytes("line one\r\nline two\0binary\xff", 26);

// Polls like a frame loop would, for at most ten seconds, so a lost worker fails instead of hanging.
bool AwaitDone(const FileLoadOperation& operation) {
    for (int i = 0; i < 10000 && !operation.isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again, so a load that finishes during the last sleep still counts.
    return operation.isDone();
}

class FileLoaderTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        file = dir / "data.bin";
        TempDir::Write(file, kBytes);
    }

    TempDir dir;
    std::string file;
};

TEST_F(FileLoaderTest, LoadsAPathOrAFileUrlWholeAndRaw) {
    for (const std::string& url : {file, "file://" + file}) {
        const auto operation = FileLoader::Load(url);
        ASSERT_TRUE(AwaitDone(*operation)) << url;
        EXPECT_FALSE(operation->failed()) << operation->error();
        EXPECT_EQ(operation->bytes(), kBytes) << url;

        std::string error = "untouched";
        EXPECT_EQ(FileLoader::ReadAll(url, &error), kBytes) << url;
        EXPECT_EQ(error, "untouched");
    }
}

TEST_F(FileLoaderTest, AMissingFileCompletesFailedWithNoBytes) {
    // The last entry is the directory itself: a path that exists but cannot be read as a file.
    for (const std::string& url : {dir / "missing.bin", "file://" + (dir / "missing.bin"), dir.path().string()}) {
        const auto operation = FileLoader::Load(url);
        ASSERT_TRUE(AwaitDone(*operation)) << url;
        EXPECT_TRUE(operation->failed()) << url;
        EXPECT_TRUE(operation->bytes().empty());
        EXPECT_FALSE(operation->error().empty());

        std::string error;
        EXPECT_EQ(FileLoader::ReadAll(url, &error), "");
        EXPECT_FALSE(error.empty()) << url;
    }
}

TEST_F(FileLoaderTest, AnOperationDroppedBeforeItIsDoneJoinsItsWorker) {
    // The returned operation is dropped at the end of the statement, with no wait for the load in
    // between.
    for (int i = 0; i < 20; ++i) FileLoader::Load(file);
}

class Loader : public MonoBehaviour {};

// The url comes by value so the coroutine frame owns it across suspensions. The pointers must
// outlive the routine, and done is set last, so a true done means the bytes are there.
Routine LoadInRoutine(std::string url, std::string* bytes, bool* done) {
    const auto operation = FileLoader::Load(std::move(url));
    co_await operation;
    *bytes = operation->bytes();
    *done = true;
}

TEST_F(FileLoaderTest, ARoutineCanWaitForALoad) {
    std::string bytes;
    bool done = false;
    GameObject::Create("loader")->AddComponent<Loader>()->StartCoroutine(LoadInRoutine(file, &bytes, &done));
    for (int i = 0; i < 10000 && !done; ++i) {
        RunFrames(1);
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(bytes, kBytes);
}

}  // namespace
}  // namespace engine::testing
