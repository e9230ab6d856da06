// Walking temporary trees with a visitor: the order of calls, Skip and Exit, hidden folders,
// patterns, file lists, and creating the directories of a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LogCapture.h"
#include "core/TempDir.h"
#include "tools/util/FileUtils.h"

namespace tooltest {
namespace {

namespace fs = std::filesystem;
using ShaderVariantCollector::BaseTreeWalker;
using ShaderVariantCollector::FileUtils;
using ShaderVariantCollector::TreeWalkerCmd;

// Records every call as "file <path>" or "dir <path>" and answers from its tables.
class RecordingWalker : public BaseTreeWalker {
public:
    // Each answer of this class comes from a public field, so a test sets up a walk by assigning
    // to the walker before it passes it on.
    bool IsRecursive() override { return recursive; }
    TreeWalkerCmd DoFile(const std::string& name) override { return Record("file ", name); }
    TreeWalkerCmd DoDirectory(const std::string& name) override { return Record("dir ", name); }
    std::string FileSearchPattern() override { return filePattern; }
    std::string DirectorySearchPattern() override { return directoryPattern; }

    // Calls pile up in the order they are made, and no method here empties the list, so a second
    // walk with the same walker appends to the first one's calls.
    std::vector<std::string> calls;
    // The key is the full recorded text with its kind, such as "dir " followed by the absolute
    // path, so a file and a directory can be answered apart.
    std::map<std::string, TreeWalkerCmd> answers;  // by the recorded call
    bool recursive = true;
    std::string filePattern = "*";
    std::string directoryPattern = "*";

private:
    // The call is stored before its answer is looked up, so the call that is answered with Exit
    // still shows as the last entry. A call without an entry in the table gets Continue. The
    // lookup uses find because operator[] would insert an entry for every path visited.
    TreeWalkerCmd Record(const char* kind, const std::string& name) {
        calls.push_back(kind + name);
        const auto answer = answers.find(calls.back());
        return answer == answers.end() ? TreeWalkerCmd::Continue : answer->second;
    }
};

// Builds a new tree for each test, as googletest makes one fixture object per test. Expected paths
// are made with Path, and Walk runs the walker and hands back what it recorded.
class FileUtilsTest : public ::testing::Test {
protected:
    // root/a.txt, root/sub1/b.txt, root/sub1/deep/d.txt, root/sub2/c.txt and the hidden parts.
    void SetUp() override {
        // Each name has a part to play: z.log is the one file a "*.txt" pattern leaves out,
        // .dot.txt is a hidden file that is still listed, and .hidden is a folder that must not be
        // offered.
        for (const char* file : {"a.txt", "z.log", ".dot.txt", "sub1/b.txt", "sub1/deep/d.txt", "sub2/c.txt",
                                 ".hidden/h.txt"}) {
            const fs::path path = Root() / file;
            // The parents are made through the absolute path, while Write below gets the name
            // relative to the temporary folder; both lead to the same file because Root() is
            // "root" inside that folder.
            fs::create_directories(path.parent_path());
            mTemp.Write((fs::path("root") / file).string(), "x");
        }
    }

    fs::path Root() const { return fs::path(mTemp.File("root")); }
    // Joins by plain concatenation, so the argument has to bring its own leading slash: "/a.txt"
    // gives the root followed by /a.txt. The / operator of fs::path would instead drop the root
    // before such an argument.
    std::string Path(const std::string& relative) const { return Root().string() + relative; }

    // Returns a copy of everything the walker has recorded so far, earlier walks included.
    std::vector<std::string> Walk(RecordingWalker& walker, const std::string& start) {
        FileUtils::WalkTree(start, walker);
        return walker.calls;
    }

    qotest::TempDir mTemp;
};

// Both subdirectories of the root are offered before either is entered, and then sub2 is walked
// ahead of sub1, as if taken from the top of a stack. Inside sub1 the same order starts again:
// b.txt, the offer of deep, then the contents of deep.
TEST_F(FileUtilsTest, WalksFilesFirstThenOffersEverySubdirectoryThenWalksThemFromTheLast) {
    RecordingWalker walker;
    EXPECT_EQ(Walk(walker, Root().string()),
              (std::vector<std::string>{
                  "file " + Path("/.dot.txt"), "file " + Path("/a.txt"), "file " + Path("/z.log"),
                  "dir " + Path("/sub1"), "dir " + Path("/sub2"),
                  "file " + Path("/sub2/c.txt"),
                  "file " + Path("/sub1/b.txt"), "dir " + Path("/sub1/deep"),
                  "file " + Path("/sub1/deep/d.txt"),
              }));
}

TEST_F(FileUtilsTest, ANormalisedStartGivesSlashSeparatedPaths) {
    RecordingWalker walker;
    // Only the first call is compared, so the walk can stay within the files of the root.
    walker.recursive = false;
    const std::string start = Root().string();
    std::string backslashed = start;
    for (char& c : backslashed) c = c == '/' ? '\\' : c;
    // The temporary folder is absolute, so the backslashed path names the same folder only once
    // its separators are normalised: a walk that lists anything proves it was.
    EXPECT_EQ(Walk(walker, start + "/").front(), "file " + Path("/.dot.txt"));
    // Without this, front() would still return the first walk's entry and the check of the
    // backslashed path would pass even if that walk listed nothing.
    walker.calls.clear();
    EXPECT_EQ(Walk(walker, backslashed).front(), "file " + Path("/.dot.txt"));
}

TEST_F(FileUtilsTest, TheVisitorsAnswersSteerTheWalk) {
    const struct {
        const char* what;
        // Keys and expected calls are written relative to the root, because the temporary folder
        // is known only at run time; the loop below puts the root in.
        std::map<std::string, TreeWalkerCmd> answers;
        std::vector<std::string> calls;  // relative to the root
    } cases[] = {
        {"Skip keeps a directory out",
         {{"dir /sub1", TreeWalkerCmd::Skip}},
         {"file /.dot.txt", "file /a.txt", "file /z.log", "dir /sub1", "dir /sub2", "file /sub2/c.txt"}},
        {"Skip from a file changes nothing",
         {{"file /a.txt", TreeWalkerCmd::Skip}, {"dir /sub1", TreeWalkerCmd::Skip}},
         {"file /.dot.txt", "file /a.txt", "file /z.log", "dir /sub1", "dir /sub2", "file /sub2/c.txt"}},
        {"Exit from a file stops at once", {{"file /a.txt", TreeWalkerCmd::Exit}}, {"file /.dot.txt", "file /a.txt"}},
        {"Exit from a directory stops at once",
         {{"dir /sub1", TreeWalkerCmd::Exit}},
         {"file /.dot.txt", "file /a.txt", "file /z.log", "dir /sub1"}},
        {"Exit deep down stops at once",
         {{"file /sub2/c.txt", TreeWalkerCmd::Exit}},
         {"file /.dot.txt", "file /a.txt", "file /z.log", "dir /sub1", "dir /sub2", "file /sub2/c.txt"}},
    };
    for (const auto& c : cases) {
        // A new walker for each case starts with no calls and no answers left from the case
        // before.
        RecordingWalker walker;
        for (const auto& [call, answer] : c.answers) {
            // The first space parts the kind from the path. For "file /a.txt" it is at index 4, so
            // the pieces are "file " and "/a.txt", and the root goes between them. The split comes
            // before the root is inserted, so spaces in the temporary path do no harm.
            const std::size_t space = call.find(' ');
            walker.answers[call.substr(0, space + 1) + Path(call.substr(space + 1))] = answer;
        }
        std::vector<std::string> expected;
        for (const std::string& call : c.calls) {
            const std::size_t space = call.find(' ');
            expected.push_back(call.substr(0, space + 1) + Path(call.substr(space + 1)));
        }
        EXPECT_EQ(Walk(walker, Root().string()), expected) << c.what;
    }
}

// Without recursion the subdirectories are not merely left unwalked, they are not offered to
// DoDirectory either.
TEST_F(FileUtilsTest, ANonRecursiveWalkSeesOnlyTheFilesOfTheStart) {
    RecordingWalker walker;
    walker.recursive = false;
    EXPECT_EQ(Walk(walker, Root().string()),
              (std::vector<std::string>{"file " + Path("/.dot.txt"), "file " + Path("/a.txt"), "file " + Path("/z.log")}));
}

TEST_F(FileUtilsTest, PatternsChooseFilesAndDirectoriesByName) {
    RecordingWalker walker;
    walker.filePattern = "*.txt";
    // The directory pattern decides what is offered, so sub1 and everything below it drops out.
    // The start is not held against it: the root is walked although its name is not "sub2".
    walker.directoryPattern = "sub2";
    EXPECT_EQ(Walk(walker, Root().string()),
              (std::vector<std::string>{"file " + Path("/.dot.txt"), "file " + Path("/a.txt"), "dir " + Path("/sub2"),
                                        "file " + Path("/sub2/c.txt")}));
}

TEST_F(FileUtilsTest, HiddenSubdirectoriesAreNeverOfferedButAHiddenStartIsWalked) {
    RecordingWalker walker;
    const std::vector<std::string> calls = Walk(walker, Root().string());
    for (const std::string& call : calls) EXPECT_EQ(call.find(".hidden"), std::string::npos) << call;

    // The second walker keeps these calls apart from the first list. A hidden folder is left out
    // only when found as a subdirectory, not when it is named as the start.
    RecordingWalker hidden;
    EXPECT_EQ(Walk(hidden, Path("/.hidden")), (std::vector<std::string>{"file " + Path("/.hidden/h.txt")}));
}

TEST_F(FileUtilsTest, AMissingStartGivesNoCall) {
    RecordingWalker walker;
    EXPECT_TRUE(Walk(walker, Path("/missing")).empty());
    // A start that is a regular file gives nothing, just like one that does not exist.
    EXPECT_TRUE(Walk(walker, Path("/a.txt")).empty());
}

TEST_F(FileUtilsTest, TheWalkersFailurePassesToTheCaller) {
    struct Throwing : BaseTreeWalker {
        // The root holds files, so the walk reaches this override at its first file and the
        // exception has to come out through WalkTree.
        TreeWalkerCmd DoFile(const std::string&) override { throw std::runtime_error("visitor failed"); }
    } walker;
    EXPECT_THROW(FileUtils::WalkTree(Root().string(), walker), std::runtime_error);
}

TEST_F(FileUtilsTest, GetFileListCollectsTheFilesAFilterAccepts) {
    const auto txt = [](const std::string& path) { return path.ends_with(".txt"); };
    // An empty start gives an empty list, even with no filter to ask.
    EXPECT_TRUE(FileUtils::GetFileList("", nullptr, true).empty());
    // The list keeps the walk's order, sub2 before sub1. The filter judges files only: d.txt is
    // found although neither sub1 nor deep ends in ".txt".
    EXPECT_EQ(FileUtils::GetFileList(Root().string(), txt, true),
              (std::vector<std::string>{Path("/.dot.txt"), Path("/a.txt"), Path("/sub2/c.txt"), Path("/sub1/b.txt"),
                                        Path("/sub1/deep/d.txt")}));
    // A null filter accepts every file, so z.log is back; without recursion the list ends with the
    // root's own files.
    EXPECT_EQ(FileUtils::GetFileList(Root().string(), nullptr, false),
              (std::vector<std::string>{Path("/.dot.txt"), Path("/a.txt"), Path("/z.log")}));
}

// Relative paths are taken from the working folder, which the test points at its temporary one.
class CreateDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old folder has to be read before the switch, since TearDown needs it to undo the
        // change.
        mOuter = fs::current_path();
        fs::current_path(mTemp.File(""));
    }
    // The working folder belongs to the whole process, so it must be put back for the tests that
    // follow. TearDown also runs after a failed assertion, and before mTemp is destroyed.
    void TearDown() override { fs::current_path(mOuter); }

    qotest::TempDir mTemp;
    fs::path mOuter;
};

// The last part of a path is taken as a file name, and not created, when it has an extension, as
// in file.json or leaf.tar.gz. A trailing dot ("a.") or a leading one (".cache") does not make an
// extension, and a dot in an earlier part, as in name.d, does not matter. Backslashes, doubled
// slashes and a closing slash all work as separators.
TEST_F(CreateDirectoryTest, CreatesEveryDirectoryOfAPath) {
    const struct {
        std::string path;
        std::vector<std::string> directories;  // that exist afterwards
        std::vector<std::string> absent;
    } cases[] = {
        {"out/sub/file.json", {"out", "out/sub"}, {"out/sub/file.json"}},
        {"two/sub", {"two", "two/sub"}, {}},
        {"back\\slash\\x", {"back", "back/slash", "back/slash/x"}, {}},
        {"a.", {"a."}, {}},
        {"dots/.cache", {"dots", "dots/.cache"}, {}},
        {"name.d/leaf.tar.gz", {"name.d"}, {"name.d/leaf.tar.gz"}},
        {mTemp.File("") + "//abs//x/", {mTemp.File("abs"), mTemp.File("abs/x")}, {}},
    };
    // The cases share one working folder, so each uses a top directory of its own; a shared one
    // could already exist and hide a failure.
    for (const auto& c : cases) {
        EXPECT_TRUE(FileUtils::CreateDirectory(c.path)) << c.path;
        for (const std::string& directory : c.directories) EXPECT_TRUE(fs::is_directory(directory)) << directory;
        for (const std::string& path : c.absent) EXPECT_FALSE(fs::exists(path)) << path;
    }
}

TEST_F(CreateDirectoryTest, AnAbsolutePathStaysAbsolute) {
    const std::string absolute = mTemp.File("abs/x");
    // The check below joins a folder and this path without a separator, which works only if the
    // path starts with a slash.
    ASSERT_EQ(absolute.front(), '/');
    // Read as relative, the path would land below the working folder.
    fs::create_directory(mTemp.File("elsewhere"));
    // An empty folder as the working one makes a wrongly relative result easy to spot. TearDown
    // leads back from here too.
    fs::current_path(mTemp.File("elsewhere"));
    EXPECT_TRUE(FileUtils::CreateDirectory(absolute));
    EXPECT_TRUE(fs::is_directory(absolute));
    EXPECT_FALSE(fs::exists(mTemp.File("elsewhere") + absolute));
}

TEST_F(CreateDirectoryTest, LogsWhatItCannotCreate) {
    // A regular file holds the name, so no directory can be created there or below it.
    mTemp.Write("blocker", "a file where a folder should go");
    const struct {
        std::string path;
        std::string logged;
    } cases[] = {
        {"", "CreateDirectory( \"\" ) failed: the path names no directory"},
        {"/", "CreateDirectory( \"/\" ) failed: the path names no directory"},
        {"file.json", "CreateDirectory( \"file.json\" ) failed: the path names no directory"},
        {"blocker/inner", "CreateDirectory( \"blocker/inner\" ) failed: cannot create \"blocker\""},
    };
    for (const auto& c : cases) {
        // A capture for each case keeps the count of one from including the errors of earlier
        // cases.
        const qotest::LogCapture log;
        EXPECT_FALSE(FileUtils::CreateDirectory(c.path)) << c.path;
        EXPECT_EQ(log.Count(engine::LogType::Error, c.logged), 1) << c.path;
    }
}

TEST_F(CreateDirectoryTest, WhatWasCreatedBeforeAFailureStays) {
    const qotest::LogCapture log;
    // The 300-character name is longer than the 255 bytes that common file systems allow for one
    // name, so "kept" succeeds and the next step fails. Nothing is rolled back.
    EXPECT_FALSE(FileUtils::CreateDirectory("kept/" + std::string(300, 'n') + "/inner"));
    EXPECT_TRUE(fs::is_directory("kept"));
    // Only the beginning of the long path is given, which is enough to show that the error names
    // the part that failed.
    EXPECT_EQ(log.Count(engine::LogType::Error, "cannot create \"kept/nnn"), 1);
}

}  // namespace
}  // namespace tooltest
