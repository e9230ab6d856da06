// The Lua host over a scratch package and persistent folder.
#include "core/script/LuaModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../LogCapture.h"
#include "../ScratchGame.h"
#include "core/config/AssetSetting.h"
#include "core/errors/AssertException.h"
#include "core/crypto/EncryptUtil.h"
#include "core/io/FileProxy.h"
#include "core/script/LuaFileWatcher.h"
#include "core/script/LuaProxy.h"
#include "core/script/LuaUtil.h"
#include "engine/lua/LuaException.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::LuaModule;

// Opens a Lua environment over scratch folders for each test. `root` refers into `scratch` and so
// must be declared after it. TearDown closes the module even when a test has already closed it, so
// Close must accept a second call.
class LuaModuleTest : public ::testing::Test {
protected:
    void SetUp() override { module.Init(); }
    void TearDown() override { module.Close(); }

    void Packaged(const std::string& rel, const std::string& bytes) { scratch.Packaged("LuaScripts/" + rel, bytes); }
    void Persistent(const std::string& rel, const std::string& bytes) { scratch.Persistent("LuaScripts/" + rel, bytes); }
    // Gives the chunk's first result, or an empty value when it returns nothing. The std::get
    // calls on the result throw if the script returned another type, which fails the test.
    engine::LuaValue Run(const std::string& chunk) {
        engine::LuaArgs results = module.Env()->DoString(chunk, "test");
        return results.empty() ? engine::LuaValue{} : results.front();
    }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    const fs::path& root = scratch.root;
    LuaModule module;
};

TEST_F(LuaModuleTest, ModuleNamesMapToFilesBelowBothRoots) {
    // The two roots differ in form: the persistent one ends in a slash and the packaged one does
    // not. An empty module name gives back the root exactly as written here.
    const std::string persistent = (root / "data").string() + "/GameRes/LuaScripts/";
    const std::string packaged = (root / "game").string() + "/LuaScripts";
    EXPECT_EQ(Qolibs::LuaUtil::GetPersistentLuaPath("ui.login.main"), persistent + "ui/login/main.lua");
    // A name that already ends in ".lua" gets no second suffix, and the dot of that suffix is not
    // turned into a slash.
    EXPECT_EQ(Qolibs::LuaUtil::GetPersistentLuaPath("ui.login.main.lua"), persistent + "ui/login/main.lua");
    EXPECT_EQ(Qolibs::LuaUtil::GetPersistentLuaPath(""), persistent);
    EXPECT_EQ(Qolibs::LuaUtil::GetStreamingLuaPath("a.b"), packaged + "/a/b.lua");
    EXPECT_EQ(Qolibs::LuaUtil::GetStreamingLuaPath(""), packaged);
}

TEST_F(LuaModuleTest, ThePersistentCopyWinsAndAnEmptyOneFallsBack) {
    Packaged("both.lua", "return 'packaged'");
    Persistent("both.lua", "return 'persistent'");
    Packaged("empty.lua", "return 'packaged'");
    // An existing but empty persistent file counts as absent, so the loader goes on to the
    // packaged copy.
    Persistent("empty.lua", "");
    Packaged("sub/mod.lua", "return 'sub'");
    EXPECT_EQ(std::get<std::string>(Run("return require('both')")), "persistent");
    EXPECT_EQ(std::get<std::string>(Run("return require('empty')")), "packaged");
    EXPECT_EQ(std::get<std::string>(Run("return require('sub.mod')")), "sub");
}

TEST_F(LuaModuleTest, AMissingModuleNamesItsPackagedPath) {
    const std::string expected = "Not exist Lua: " + (root / "game").string() + "/LuaScripts/nope.lua";
    try {
        module.CallScript("nope");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    // Called from C++, the missing module surfaces as a std::runtime_error with the plain message.
    // Raised by require inside a chunk, it arrives as a LuaException.
    EXPECT_THROW(Run("require('nope')"), engine::LuaException);
}

TEST_F(LuaModuleTest, CallScriptRunsAModuleOnceAndKeepsANullResult) {
    // The script returns nothing, so the record of finished modules must tell "ran and gave null"
    // from "has not run". If it did not, the second CallScript would run the file again and count
    // would be 2.
    Packaged("count.lua", "count = (count or 0) + 1");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(module.CallScript("count")));
    module.CallScript("count");
    EXPECT_EQ(std::get<std::int64_t>(Run("return count")), 1);
    module.Reset();
    module.CallScript("count");
    EXPECT_EQ(std::get<std::int64_t>(Run("return count")), 1) << "a reset runs it again in a new environment";
}

TEST_F(LuaModuleTest, EncipheredScriptsAreDecipheredAndPlainOnesUsedAsStored) {
    // The loader gets no hint that the file is enciphered; it has to find that out from the bytes,
    // using the common key.
    Packaged("secret.lua", Qolibs::EncryptUtil::EncryptBytes("return 'deciphered'", Qolibs::AssetSetting::CommonKey()));
    EXPECT_EQ(std::get<std::string>(Run("return require('secret')")), "deciphered");
}

TEST_F(LuaModuleTest, APlainScriptThatHappensToDecipherIsStillUsedAsStored) {
    // About one plain text in 256 whose length is a multiple of 8 "deciphers" without a padding
    // error; the loader must see that the result is no script and keep the stored bytes.
    std::string plain;
    // Searches for a plain script that also deciphers to something non-empty. The number sits in a
    // Lua comment, so it varies the bytes and leaves the result alone. Spaces fill the text to a
    // multiple of 8: with i = 0 it has 19 characters and grows to 24. The bound of 100000 only
    // keeps a failed search from running forever.
    for (int i = 0; i < 100000 && plain.empty(); ++i) {
        std::string candidate = "return 'plain' -- " + std::to_string(i);
        while (candidate.size() % 8 != 0) candidate += ' ';
        const auto deciphered = Qolibs::FileProxy::DecryptBytes(candidate);
        if (deciphered && !deciphered->empty()) plain = candidate;
    }
    // Without a candidate the test would prove nothing, so it stops here.
    ASSERT_FALSE(plain.empty());
    Packaged("lucky.lua", plain);
    EXPECT_EQ(std::get<std::string>(Run("return require('lucky')")), "plain");
}

TEST_F(LuaModuleTest, HandlesFromAClosedEnvironmentAreInert) {
    Run("tick = { update = function(self) hits = (hits or 0) + 1 end }");
    engine::LuaTable table = module.GetLuaTable("tick");
    engine::LuaFunction update = table.GetFunction("update");
    // Passes the table as `self` and sets the global `hits` to 1 in the first environment, which
    // shows that the handle worked before the reset.
    update.Invoke(table);
    module.Reset();
    EXPECT_FALSE(table.IsValid());
    EXPECT_FALSE(update.IsValid());
    EXPECT_FALSE(Qolibs::LuaUtil::IsLuaCallValid(update));
    update.Invoke(table);
    // The second call on the dead function must stay silent, since the count below allows one
    // warning for both calls.
    update.Invoke(table);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, ""), 1) << "one warning for the inert handle";
    // `hits` is nil in the new environment, so neither of the late calls reached a script.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Run("return hits")));
}

TEST_F(LuaModuleTest, CallFunctionSkipsMissingFunctionsAndCallLuaFunctionAsserts) {
    Run("function add(a, b) return a + b end  helpers = { twice = function(x) return x * 2 end }");
    // CallFunction treats a missing function as a normal case and gives an empty optional, both
    // for globals and for members of a table. CallLuaFunction below raises an AssertException for
    // the same situation.
    EXPECT_FALSE(module.CallFunction("missing", {}).has_value());
    EXPECT_FALSE(module.CallFunction(module.GetLuaTable("helpers"), "missing", {}).has_value());
    // The arguments go in as 64-bit integers, and Lua's integer addition keeps that type, so the
    // sum can be read back as std::int64_t.
    auto sum = module.CallFunction("add", {std::int64_t{2}, std::int64_t{3}});
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(std::get<std::int64_t>(sum->at(0)), 5);
    Packaged("lib.lua", "return { name = function() return 'lib' end }");
    EXPECT_EQ(std::get<std::string>(module.CallLuaFunction("lib", "name", {}).at(0)), "lib");
    try {
        module.CallLuaFunction("lib", "nope", {});
        FAIL() << "no exception";
    } catch (const Qolibs::AssertException& error) {
        EXPECT_EQ(std::string(error.what()), "Assert Failed! Not Lua Function: LuaTable:lib,Function:nope");
    }
}

TEST_F(LuaModuleTest, EditorRunsSkipCachesAndDeciphering) {
    scratch.Configure(true);
    // Editor runs read from data/LuaScripts, not from the data/GameRes/LuaScripts folder that the
    // persistent helper fills, so the file is written directly.
    qotest::ScratchGame::Write(root / "data/LuaScripts/edit.lua", "edits = (edits or 0) + 1");
    module.CallScript("edit");
    module.CallScript("edit");
    // Both calls run the file, so edits goes from nil to 1 and then to 2. In a player run the
    // second call would be skipped.
    EXPECT_EQ(std::get<std::int64_t>(Run("return edits")), 2);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "不存在Lua文件"), 0);
}

}  // namespace

namespace {

TEST_F(LuaModuleTest, IsLuaCallValidTellsLiveScriptCallbacksFromDeadOnes) {
    EXPECT_FALSE(Qolibs::LuaUtil::IsLuaCallValid(std::function<void()>{}));
    EXPECT_TRUE(Qolibs::LuaUtil::IsLuaCallValid(std::function<void()>([] {})));
    Run("function done(ok) end");
    // Wraps the Lua function in a C++ callable. A plain std::function is valid whenever it is not
    // empty, but this one is also tied to its environment and turns invalid when the module
    // closes.
    auto callback = module.GetLuaFunction("done").As<void(bool)>();
    EXPECT_TRUE(Qolibs::LuaUtil::IsLuaCallValid(callback));
    module.Close();
    EXPECT_FALSE(Qolibs::LuaUtil::IsLuaCallValid(callback));
    callback(true);  // inert: nothing runs, nothing crashes
}

TEST_F(LuaModuleTest, CheckLuaPathIsCaseSensitive) {
    Persistent("ui/Login.lua", "return 1");
    // Drops the remembered file list, so that the check works from a list that includes the file
    // just written.
    Qolibs::FileProxy::ResetLuaFileList();
    const std::string base = (root / "data").string() + "/GameRes/LuaScripts/";
    EXPECT_TRUE(Qolibs::FileProxy::CheckLuaPath(base + "ui/Login.lua"));
    EXPECT_FALSE(Qolibs::FileProxy::CheckLuaPath(base + "ui/login.lua"));
}

TEST_F(LuaModuleTest, ChangedFilesReloadOnlyInEditorRuns) {
    std::vector<std::string> reloaded;
    // The callback refers to the local list while the watcher's state outlives the test, so the
    // watcher must not call it after this function returns.
    Qolibs::LuaFileWatcher::SetLuaReloadCallback([&](const std::string& path) { reloaded.push_back(path); });
    // Everything up to LuaScripts and the ".lua" suffix are cut off and backslashes become
    // slashes, which leaves "ui/login".
    Qolibs::LuaFileWatcher::LuaFileOnChanged("C:\\game\\LuaScripts\\ui\\login.lua");
    EXPECT_EQ(Qolibs::LuaFileWatcher::ChangedFiles(), std::set<std::string>{"ui/login"});
    // A reload in a player run keeps the change pending. The editor reload below still delivers
    // it, and only then is the set emptied.
    Qolibs::LuaFileWatcher::Reload();
    EXPECT_TRUE(reloaded.empty()) << "player runs do not reload";
    scratch.Configure(true);
    Qolibs::LuaFileWatcher::Reload();
    EXPECT_EQ(reloaded, std::vector<std::string>{"ui/login"});
    EXPECT_TRUE(Qolibs::LuaFileWatcher::ChangedFiles().empty());
    Qolibs::LuaFileWatcher::StopLuaWatcher();
}

}  // namespace
