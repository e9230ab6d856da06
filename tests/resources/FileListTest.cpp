// The client and server file lists: reading them, their per-module differences, the present
// sizes of staged files, and applying or removing a module.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../core/LogCapture.h"
#include "../core/ScratchGame.h"
#include "../core/WaitFor.h"
#include "core/io/BinaryUtil.h"
#include "core/runtime/ThreadMgr.h"
#include "resources/update/FileVersionManager.h"
#include "resources/update/FileVersionPaths.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::FileVersionManager;
using Qolibs::FileVersionVo;

// CheckMd5 is the change digest that the difference step compares, while FileMd5 appears in the
// names of partly fetched staged files. Fields not set here, such as ZipName and IsCoreRes, keep
// their defaults unless a test sets them.
FileVersionVo Entry(const std::string& name, int module, const std::string& check, std::int64_t size = 10,
                    const std::string& fileMd5 = "f0") {
    FileVersionVo vo;
    vo.Name = name;
    vo.ModuleType = module;
    vo.CheckMd5 = check;
    vo.TotalSize = size;
    vo.FileMd5 = fileMd5;
    return vo;
}

class FileListTest : public ::testing::Test {
protected:
    // The manager is one instance for the whole process, so lists left in it would be seen by the
    // next test.
    void TearDown() override { versions->Clear(); }

    void WriteList(const std::string& name, const std::vector<FileVersionVo>& entries) const {
        // Entries are keyed by Name, which ContainsKey and Find look up later. A failed
        // ASSERT_TRUE in this helper ends the helper, not the test that called it.
        FileVersionManager::FileDic dic;
        for (const FileVersionVo& vo : entries) dic.Add(*vo.Name, vo);
        ASSERT_TRUE(Qolibs::BinaryUtil::Serialize(dic, (scratch.root / "data/GameRes" / name).string()));
    }
    void WriteLists(const std::vector<FileVersionVo>& client, const std::vector<FileVersionVo>& server) const {
        WriteList("VersionFileList.b", client);
        WriteList("server_VersionFileList.b", server);
    }

    // Runs a background step of the manager to its callback.
    template <class Start>
    void Finish(Start start) {
        // Each poll ticks ThreadMgr on the test's thread, so a step that reports back through it
        // can do so. A callback made at once inside `start` counts as well.
        bool called = false;
        start([&] { called = true; });
        ASSERT_TRUE(qotest::WaitFor([&] {
            Qolibs::ThreadMgr::Instance()->Tick(0);
            return called;
        }));
    }
    bool ReadLists() {
        // `answer` stays empty when no callback comes, which reads as false, like a failed read.
        // `done` is copied into the inner callback because the lambda that received it may have
        // returned before the answer arrives.
        std::optional<bool> answer;
        Finish([&](auto done) {
            versions->CreateFileListDic([&, done](bool ok) {
                answer = ok;
                done();
            });
        });
        return answer.value_or(false);
    }
    // Compares the lists that ReadLists has loaded, so it has to run after it. Fetches and the
    // module counts and sizes report its result.
    void Differences() {
        Finish([&](auto done) { versions->CreateDifferenceList(done); });
    }
    std::vector<std::string> Fetches(const std::vector<int>& modules) {
        std::vector<std::string> names;
        for (const FileVersionVo& vo : versions->GetDownLoadFileList(modules)) names.push_back(*vo.Name);
        return names;
    }
    fs::path Installed(const std::string& name) const { return scratch.root / "data/GameRes" / name; }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    FileVersionManager* versions = FileVersionManager::Instance();
};

TEST_F(FileListTest, AFileIsFetchedWhenItsChangeDigestOrModuleDiffersAndOnlyThen) {
    // In module 3, "changed" has a new digest and "new" is unknown to the client. "moved" keeps
    // its digest but is fetched for its new module 4. "same" differs in size and FileMd5 alone,
    // which does not trigger a fetch.
    WriteLists({Entry("changed", 3, "c1"), Entry("moved", 3, "c1"), Entry("same", 3, "c1"), Entry("gone", 3, "c1")},
               {Entry("changed", 3, "c2"), Entry("moved", 4, "c1"), Entry("same", 3, "c1", 99, "other"), Entry("new", 3, "c9")});
    ASSERT_TRUE(ReadLists());
    Differences();
    EXPECT_EQ(Fetches({3}), (std::vector<std::string>{"changed", "new"}));
    EXPECT_EQ(Fetches({4}), std::vector<std::string>{"moved"});
    // Two files of module 3 and one of module 4, at 10 bytes each: a count of 3 and 30 bytes.
    EXPECT_EQ(versions->GetModuleAssetsCount({3, 4}), 3);
    EXPECT_EQ(versions->GetModuleAssetsCount({8}), -1) << "no fetch list for a module the server lacks";
    EXPECT_EQ(versions->GetModuleAssetsSize({3, 4}), 1) << "30 bytes still to fetch, in KB rounded up";
    EXPECT_FALSE(versions->IsSameAsServer(0, "chang"));
    EXPECT_TRUE(versions->IsSameAsServer(0, "same"));
    EXPECT_FALSE(versions->IsSameAsServer(0, "gone")) << "a file only the client has differs too";
}

TEST_F(FileListTest, AModuleGoneFromTheServerLosesItsInstalledFilesButKeepsItsEntries) {
    scratch.Persistent("old5", "x");
    scratch.Persistent("kept3", "x");
    // Module 5 has no server entry left, whereas module 3 is still served through "a". The
    // difference step therefore deletes "old5" from disk but not "kept3", although the server has
    // dropped both names.
    WriteLists({Entry("old5", 5, "c1"), Entry("kept3", 3, "c1"), Entry("a", 3, "c1")}, {Entry("a", 3, "c1")});
    ASSERT_TRUE(ReadLists());
    Differences();
    EXPECT_FALSE(fs::exists(Installed("old5")));
    EXPECT_TRUE(versions->GetClientFileListDic().ContainsKey("old5"));
    EXPECT_TRUE(fs::exists(Installed("kept3"))) << "its module is still served: deleted only when applied";
}

TEST_F(FileListTest, PresentSizesCountOnlyThisVersionsStagedBytesAndPutPartlyFetchedFilesFirst) {
    const FileVersionVo none = Entry("arts/none.bin", 3, "c", 100, "aa");
    const FileVersionVo partial = Entry("arts/partial.bin", 3, "c", 3000000, "bb");
    const FileVersionVo whole = Entry("arts/whole.bin", 3, "c", 5, "cc");
    const FileVersionVo wrong = Entry("arts/wrong.bin", 3, "c", 5, "dd");
    const FileVersionVo otherHash = Entry("arts/other.bin", 3, "c", 2000000, "ee");
    // Staged files lie under DownLoad, then the module number, then the entry's name. An
    // unfinished one carries the entry's FileMd5 before its extension and ends in .temp; "bb"
    // matches `partial`, so these 1000000 bytes count.
    scratch.Persistent("DownLoad/3/arts/partial(HASH-bb).bin.temp", std::string(1000000, 'p'));
    scratch.Persistent("DownLoad/3/arts/whole.bin", "12345");
    scratch.Persistent("DownLoad/3/arts/wrong.bin", "123");
    // The digest "00" is not the entry's "ee", so these 1000 bytes are ignored.
    scratch.Persistent("DownLoad/3/arts/other(HASH-00).bin.temp", std::string(1000, 'o'));
    WriteLists({Entry("x", 3, "c")}, {none, partial, whole, wrong, otherHash});
    ASSERT_TRUE(ReadLists());
    Differences();
    EXPECT_EQ(versions->GetExistSize("arts/partial.bin"), 1000000);
    EXPECT_EQ(versions->GetExistSize("arts/whole.bin"), 5);
    EXPECT_EQ(versions->GetExistSize("arts/wrong.bin"), 0);
    EXPECT_FALSE(fs::exists(Installed("DownLoad/3/arts/wrong.bin"))) << "a staged file of the wrong length is deleted";
    EXPECT_EQ(versions->GetExistSize("arts/other.bin"), 0) << "a partial file of another version does not count";
    // Two entries have bytes present. The other three have none, and their order among themselves
    // is left open.
    const std::vector<std::string> order = Fetches({3});
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "arts/partial.bin");
    EXPECT_EQ(order[1], "arts/whole.bin");
}

TEST_F(FileListTest, AnUnparsableServerListIsDeletedAndBothListsStayEmpty) {
    // This list is valid, so finding the client side empty below shows that one bad list voids
    // both.
    WriteList("VersionFileList.b", {Entry("a", 3, "c")});
    scratch.Persistent("server_VersionFileList.b", "garbage");
    EXPECT_FALSE(ReadLists());
    EXPECT_FALSE(fs::exists(Installed("server_VersionFileList.b")));
    EXPECT_EQ(versions->GetClientFileListDic().Count(), 0u);
    EXPECT_EQ(versions->GetServerFileListDic().Count(), 0u);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "清理CDN端文件列表配置"), 1);
}

TEST_F(FileListTest, ApplyingAModuleRecordsItsFilesAndDeletesWhatTheServerDropped) {
    scratch.Persistent("gone", "x");
    FileVersionVo zipped = Entry("changed", 3, "c1");
    // The server entry sets no zip name, so finding "z.zip" after the update proves that the
    // client entry was not simply replaced by the server's.
    zipped.ZipName = "z.zip";
    zipped.IsCoreRes = true;
    WriteLists({zipped, Entry("gone", 3, "c1")}, {Entry("changed", 3, "c2", 44), Entry("new", 3, "c9")});
    ASSERT_TRUE(ReadLists());
    Differences();
    versions->UpdateClientFileConfig(3);
    EXPECT_FALSE(fs::exists(Installed("gone")));
    // Reads the file back from disk, since the list in memory would not show whether the update
    // was saved.
    auto saved = Qolibs::BinaryUtil::Deserialize<FileVersionVo>(Installed("VersionFileList.b").string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->ContainsKey("gone"));
    EXPECT_EQ(saved->Find("changed")->CheckMd5, "c2");
    EXPECT_EQ(saved->Find("changed")->TotalSize, 44);
    EXPECT_EQ(saved->Find("changed")->ZipName, "z.zip") << "an existing entry keeps its own zip name";
    EXPECT_EQ(saved->Find("new")->ZipName, "");
    EXPECT_FALSE(saved->Find("new")->IsCoreRes);
    EXPECT_TRUE(Fetches({3}).empty());
}

TEST_F(FileListTest, RemovingAModuleDeletesItsFilesAndQueuesThemForALaterDownload) {
    scratch.Persistent("a", "x");
    // Both lists agree, so the difference step queues nothing for "a". Its place in the fetch list
    // at the end comes from the removal itself.
    WriteLists({Entry("a", 3, "c1"), Entry("b", 4, "c1")}, {Entry("a", 3, "c1"), Entry("b", 4, "c1")});
    ASSERT_TRUE(ReadLists());
    Differences();
    versions->DelClientFileConfig(3);
    EXPECT_FALSE(fs::exists(Installed("a")));
    EXPECT_FALSE(versions->GetClientFileListDic().ContainsKey("a"));
    EXPECT_TRUE(versions->GetClientFileListDic().ContainsKey("b"));
    EXPECT_EQ(Fetches({3}), std::vector<std::string>{"a"});
}

TEST_F(FileListTest, RemovingAModuleWhoseListCannotBeSavedKeepsItsFiles) {
    scratch.Persistent("a", "x");
    WriteLists({Entry("a", 3, "c1")}, {Entry("a", 3, "c1")});
    ASSERT_TRUE(ReadLists());
    // A folder in the saved list's place: the new list cannot replace it.
    fs::remove(Installed("VersionFileList.b"));
    // The subfolder matters: fs::remove can delete an empty folder but not one with contents. The
    // shortened list has to be saved before files are deleted, and a failed save must stop the
    // removal.
    fs::create_directories(Installed("VersionFileList.b") / "taken");
    versions->DelClientFileConfig(3);
    EXPECT_TRUE(fs::exists(Installed("a"))) << "the files went while a saved list could still name them";
}

TEST_F(FileListTest, TheStartUpRollbackDeletesInstalledCoreFilesAndKeepsTheRest) {
    std::optional<bool> answer;
    Finish([&](auto done) {
        versions->DelStartUpMatchSign([&, done](bool ok) {
            answer = ok;
            done();
        });
    });
    EXPECT_EQ(answer, true) << "without a persistent client list nothing was installed";

    FileVersionVo core1 = Entry("core1", 0, "c");
    FileVersionVo core2 = Entry("core2", 0, "c");
    FileVersionVo core3 = Entry("core3", 0, "c");
    // The flag makes an entry core, not its name. "core3" has the flag but gets no file on disk,
    // so its entry has to survive the rollback.
    core1.IsCoreRes = core2.IsCoreRes = core3.IsCoreRes = true;
    scratch.Persistent("core1", "x");
    scratch.Persistent("core2", "x");
    scratch.Persistent("plain", "x");
    WriteList("VersionFileList.b", {core1, core2, core3, Entry("plain", 0, "c")});
    // Without the reset, the true from the first run would pass for an answer to the second.
    answer.reset();
    Finish([&](auto done) {
        versions->DelStartUpMatchSign([&, done](bool ok) {
            answer = ok;
            done();
        });
    });
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(fs::exists(Installed("core1")));
    EXPECT_FALSE(fs::exists(Installed("core2")));
    EXPECT_TRUE(fs::exists(Installed("plain")));
    auto saved = Qolibs::BinaryUtil::Deserialize<FileVersionVo>(Installed("VersionFileList.b").string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->ContainsKey("core1"));
    EXPECT_TRUE(saved->ContainsKey("core3")) << "a core file that was not installed keeps its entry";
    EXPECT_TRUE(saved->ContainsKey("plain"));
}

TEST(FileListKb, RoundsUp) {
    // 1024 bytes fit exactly into 1 KB, 1025 need a second one, and 0 stays 0.
    const std::pair<std::int64_t, int> cases[] = {{0, 0}, {1, 1}, {1024, 1}, {1025, 2}, {1048576, 1024}};
    for (const auto& [bytes, kb] : cases) EXPECT_EQ(FileVersionManager::GetKbByByteLength(bytes), kb) << bytes;
}

}  // namespace
