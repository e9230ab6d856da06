// The panel stack driven as the scripts drive it: panel tables in Lua whose functions call back
// into the manager, and the manager's per-frame step in fixed-step frames.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "ui/lua/wrap_ui.h"
#include "ui/panel/PopPanelManager.h"

namespace Qolibs {
namespace {

// The panel tables of the Lua tests (tests/lua/lib/panels.lua), as globals.
std::string PanelsChunk() {
    std::ifstream in(QO_LUA_TEST_LIB "/panels.lua");
    std::stringstream source;
    source << in.rdbuf();
    return "M = Qolibs.PopPanelManager\nPanels = (function()\n" + source.str() +
           "\nend)()\nPanel, Log, Note = Panels.Panel, Panels.Log, Panels.Note\n";
}

// Runs one manager on a scene object and one Lua environment beside it. Manager state is static,
// so it is reset at both ends of a test, and some tests reset it again between their cases.
class PopPanelManagerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PopPanelManager::ResetAll();
        // The bindings are registered before the environment is created, and the chunk run after
        // that already refers to Qolibs.PopPanelManager.
        engine::RegisterEngineMathLua();
        RegisterUiLua();
        env.emplace();
        env->DoString(PanelsChunk(), "panels");
        host = engine::GameObject::Create("[LAUNCH]");
        PopPanelManager::SetupInstance(host->AddComponent<PopPanelManager>());
        // Real time starts above 0, as it does after the first frame of a run.
        RunFrames(1);
    }
    void TearDown() override {
        // The environment goes first, while the manager may still hold records of its panels. Such
        // records must survive that, as the last test checks on its own.
        env.reset();
        PopPanelManager::ResetAll();
        SceneFixture::TearDown();
    }
    void Lua(const std::string& chunk) { env->DoString(chunk, "test"); }
    // Reading the log also empties it, so a bare Log() call in a test discards what the setup
    // wrote. Entries come back joined by commas, oldest first.
    std::string Log() { return std::get<std::string>(env->DoString("return Log()", "log").at(0)); }
    // Takes an expression, not a statement. A result that is not a boolean, nil included, makes
    // std::get throw instead of counting as false.
    bool LuaBool(const std::string& expression) {
        return std::get<bool>(env->DoString("return " + expression, "expression").at(0));
    }
    PopPanelLuaCache* Record(const std::string& name) { return PopPanelManager::GetLuaPanelCache(name); }
    // Presses for one frame and releases for the next, because the manager acts on the release and
    // needs a frame in which to see it.
    static void Escape() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        RunFrames(1);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        RunFrames(1);
    }

    // Optional so that it can be built after the bindings are registered and replaced in the
    // middle of a test.
    std::optional<engine::LuaEnv> env;
    engine::GameObject* host = nullptr;
};

TEST_F(PopPanelManagerTest, SetupMakesOneKeptEventSystemAndASecondSetupKeepsTheFirst) {
    engine::testing::LogRecorder log;
    engine::GameObject* eventSystem = engine::GameObject::Find("EventSystem");
    ASSERT_NE(eventSystem, nullptr);
    EXPECT_NE(eventSystem->GetComponent<engine::EventSystem>(), nullptr);
    EXPECT_NE(eventSystem->GetComponent<engine::StandaloneInputModule>(), nullptr);
    EXPECT_TRUE(eventSystem->IsDontDestroyOnLoad());
    PopPanelManager* first = PopPanelManager::Instance();
    // The refused component stays on its object, but Instance() keeps returning the first manager
    // and one error is logged.
    PopPanelManager::SetupInstance(engine::GameObject::Create("other")->AddComponent<PopPanelManager>());
    EXPECT_EQ(PopPanelManager::Instance(), first);
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"App Error ==> UI面板管理器已经存在"});
    PopPanelManager::ResetAll();
    EXPECT_EQ(PopPanelManager::Instance(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogType::Error).back(), "App Error ==> UI面板管理器没有启动! 请先启动UI面板管理器");
}

TEST_F(PopPanelManagerTest, ASecondTypeOnePanelHidesTheFirstWhichComesBackWhenItCloses) {
    // Panel takes the name, the panel type, whether Escape may close it (1 or 0), and the destroy
    // delay in seconds, where -1 means the manager's default.
    Lua("A = Panel('A', 1, 1, -1); B = Panel('B', 1, 1, -1); argsA = 'first'");
    EXPECT_TRUE(LuaBool("M.Open(A, argsA)"));
    EXPECT_TRUE(LuaBool("M.Open(B, 'second')"));
    // Opening B walks every open type-1 panel, itself not yet among them.
    EXPECT_EQ(Log(), "A:close");
    EXPECT_EQ(Record("A")->isReShow(), 1);
    EXPECT_EQ(Record("A")->isPop, 0);
    EXPECT_EQ(PopPanelManager::GetWillReShowCount(), 1);
    // Close only notes the type of the closed panel. The re-show happens in the next step, which
    // opens A with its stored argument and then clears the note.
    Lua("M.Close(B)");
    EXPECT_EQ(PopPanelManager::lastClosePanelType, 1);
    RunFrames(1);
    EXPECT_EQ(Log(), "A:open:first:true");
    EXPECT_EQ(Record("A")->isPop, 1);
    EXPECT_EQ(PopPanelManager::lastClosePanelType, PopPanelManager::kNoPanelType);
    RunFrames(1);
    EXPECT_EQ(Log(), "") << "the re-show mark is one-shot";
}

TEST_F(PopPanelManagerTest, ReopeningAnOpenTypeOnePanelClosesItFirstAndLeavesItMarked) {
    Lua("A = Panel('A', 1, 1, -1); M.Open(A)");
    EXPECT_TRUE(LuaBool("M.Open(A, 'again')"));
    // Only the close is logged: M.Open does the manager's bookkeeping and does not call the
    // panel's own open function, which the step does on a re-show.
    EXPECT_EQ(Log(), "A:close");
    EXPECT_EQ(Record("A")->isPop, 1);
    // The walk that closes open type-1 panels marks A like any other, and the opening that follows
    // does not clear the mark. The name is still listed only once.
    EXPECT_EQ(Record("A")->isReShow(), 1);
    EXPECT_EQ(PopPanelManager::OpenNameList, std::vector<std::string>{"A"});
}

TEST_F(PopPanelManagerTest, ClosingAPopUpClearsTheMarkAndBringsNothingBack) {
    Lua("A = Panel('A', 1, 1, -1); B = Panel('B', 1, 1, -1); P = Panel('P', 2, 1, -1)");
    Lua("M.Open(A); M.Open(B); M.Open(P)");
    Log();
    EXPECT_TRUE(PopPanelManager::HasSubPopActive());
    Lua("M.Close(P)");
    EXPECT_EQ(PopPanelManager::lastClosePanelType, 2);
    // The step consumes the noted type 2 without a re-show, so A stays marked behind the open B.
    RunFrames(1);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(PopPanelManager::lastClosePanelType, PopPanelManager::kNoPanelType);
    EXPECT_EQ(Record("A")->isReShow(), 1);
    EXPECT_FALSE(PopPanelManager::HasSubPopActive());
}

TEST_F(PopPanelManagerTest, CountsAndQueries) {
    Lua("A = Panel('A', 1, 1, -1); P = Panel('P', 2, 1, -1); Q = Panel('Q', 2, 1, -1)");
    EXPECT_TRUE(PopPanelManager::AllPanelIsClose());
    Lua("M.Open(A); M.Open(P); M.Open(Q); M.Close(Q)");
    EXPECT_FALSE(PopPanelManager::AllPanelIsClose());
    // Without an argument the count is of type 1. Closed panels do not count, so type 2 gives 1
    // for P and leaves out Q.
    EXPECT_TRUE(LuaBool("M.GetAllPanelCount() == 1"));
    EXPECT_TRUE(LuaBool("M.GetAllPanelCount(2) == 1"));
    EXPECT_TRUE(LuaBool("M.GetAllPanelCount(2, false) == 1")) << "the second argument does not change the count";
    // An unknown name is ignored and creates no record, as the nil result below confirms.
    Lua("M.SetActiveArgs('P', 'stored'); M.SetActiveArgs('none', 'ignored')");
    EXPECT_TRUE(LuaBool("M.GetLuaPanelCache('P').args == 'stored'"));
    EXPECT_TRUE(LuaBool("M.GetLuaPanelCache('none') == nil"));
    // The second argument moves the record to the back of PanelCacheList, which is the top of the
    // stack.
    Lua("M.GetLuaPanelCache('A', true)");
    EXPECT_EQ(PopPanelManager::PanelCacheList.back()->panelName, "A");
    // The manager writes its state back into the panel tables: an open panel has close time -1, a
    // closed one the real time of its close.
    EXPECT_TRUE(LuaBool("P.isPop == 1 and P.panelCloseTime == -1 and Q.isPop == 0 and Q.panelCloseTime > 0"));
}

TEST_F(PopPanelManagerTest, UiCodeFollowsTheLastOpenAndClearsOnItsClose) {
    Lua("A = Panel('A', 2, 1, -1); A.m_uicode = 7; B = Panel('B', 2, 1, -1); B.m_uicode = 0");
    // B's code of 0 does not replace A's 7, and closing B does not clear it. Only closing the
    // panel whose code is current sets it back to 0.
    Lua("M.Open(A); M.Open(B)");
    EXPECT_EQ(PopPanelManager::openUICode, 7);
    Lua("M.Close(B)");
    EXPECT_EQ(PopPanelManager::openUICode, 7);
    Lua("M.Close(A)");
    EXPECT_EQ(PopPanelManager::openUICode, 0);
    Lua("M.openUICode = 3");
    EXPECT_EQ(PopPanelManager::openUICode, 3);
}

TEST_F(PopPanelManagerTest, EscapeClosesTheTopPanelOnlyWhenNothingBlocksIt) {
    struct Case {
        const char* setup;
        // 40 frames are 0.67 s and 20 are 0.33 s. The same two panels close in the first case and
        // not in the second, so Escape is ignored for a while after an opening.
        int waitFrames;
        const char* expected;
    } cases[] = {
        {"M.Open(Panel('A', 1, 1, -1)); M.Open(Panel('P', 2, 1, -1))", 40, "P:escape"},
        {"M.Open(Panel('A', 1, 1, -1)); M.Open(Panel('P', 2, 1, -1))", 20, ""},
        // A panel below the top that may not be closed by Escape blocks it for every panel.
        {"M.Open(Panel('A', 2, 0, -1)); M.Open(Panel('P', 2, 1, -1))", 40, ""},
        {"M.Open(Panel('A', 2, 1, -1)); M.Open(Panel('P', 2, 0, -1))", 40, ""},
        // A closed top panel is not closed again.
        {"M.Open(Panel('A', 2, 1, -1)); local p = Panel('P', 2, 1, -1); M.Open(p); M.Close(p)", 40, ""},
    };
    for (const Case& c : cases) {
        PopPanelManager::ResetAll();
        PopPanelManager::SetupInstance(host->AddComponent<PopPanelManager>());
        Lua(c.setup);
        // Drops whatever the setup logged, so the comparison below sees only what followed it.
        Log();
        RunFrames(c.waitFrames);
        Escape();
        EXPECT_EQ(Log(), c.expected) << c.setup << " after " << c.waitFrames << " frames";
    }
}

TEST_F(PopPanelManagerTest, EscapeActsOnTheFrameOfItsReleaseOnly) {
    Lua("M.Open(Panel('P', 2, 1, -1))");
    RunFrames(40);
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    RunFrames(3);
    EXPECT_EQ(Log(), "") << "holding the key does nothing";
    // Q opens while the key is still down. The release then goes to Q, the top panel at that
    // moment, and not to P, which was on top at the press.
    Lua("M.Open(Panel('Q', 2, 1, -1))");
    RunFrames(40);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    RunFrames(3);
    EXPECT_EQ(Log(), "Q:escape");
}

TEST_F(PopPanelManagerTest, ClosedPanelsAreDestroyedAfterTheirDelay) {
    struct Case {
        float destroyTime;
        // The pairs bracket the delay: 149 frames are 2.48 s and 152 are 2.53 s around 2.5 s, and
        // 3599 and 3602 do the same around 60 s.
        int framesBefore;  // still kept after this many frames
        int framesDue;     // destroyed after this many frames in all
    } cases[] = {
        {-1, 3599, 3602},  // the manager's 60 s
        {0, 0, 1},         // the first step after the close
        {999, 36000, 36000},
        {2.5f, 149, 152},
    };
    for (const Case& c : cases) {
        PopPanelManager::ResetAll();
        PopPanelManager::SetupInstance(host->AddComponent<PopPanelManager>());
        Lua("X = Panel('X', 2, 1, " + std::to_string(c.destroyTime) + "); M.Open(X); M.Close(X)");
        Log();
        RunFrames(c.framesBefore);
        EXPECT_NE(Record("X"), nullptr) << c.destroyTime;
        // For 999 both counts are equal, so this runs no frames and the record must simply still
        // be there after 600 s.
        RunFrames(c.framesDue - c.framesBefore);
        const bool kept = c.destroyTime >= 999;
        EXPECT_EQ(Record("X") == nullptr, !kept) << c.destroyTime;
        EXPECT_EQ(Log(), kept ? "" : "X:destroy") << c.destroyTime;
        if (!kept) {
            // A destroyed record is kept for reuse, with its name, table and delay wiped so that
            // nothing of the old panel reaches the next one.
            ASSERT_EQ(PopPanelManager::PanelCachePool.size(), 1u);
            const PopPanelLuaCache& pooled = *PopPanelManager::PanelCachePool.front();
            EXPECT_EQ(pooled.panelName, "");
            EXPECT_FALSE(pooled.luaPanel.IsValid());
            EXPECT_EQ(pooled.destroyTime(), -1);
        }
    }
}

// The step finds due records in a copy of their times; every road that makes a record due
// between two steps must reach the next step.
TEST_F(PopPanelManagerTest, ARecordMadeDueBetweenStepsIsDestroyedOnTime) {
    // B, under A or over it, is kept for ever.
    const std::string closed = "B = Panel('B', 2, 1, 999); M.Open(A); M.Open(B); M.Close(A); M.Close(B)";
    // The records are set up first and seen by one step, and only then does apply make A due. A
    // change made before that step would not test whether a later one is noticed.
    struct Case {
        const char* change;
        std::string records;
        std::function<void()> apply;
    } cases[] = {
        {"a delay written from Lua", "A = Panel('A', 2, 1, 999); " + closed,
         [this] { Lua("M.GetLuaPanelCache('A').destroyTime = 0"); }},
        {"a delay written from C++", "A = Panel('A', 2, 1, 999); " + closed,
         [this] { Record("A")->SetDestroyTime(0); }},
        {"a close time written to an open record",
         "A = Panel('A', 2, 1, 1); B = Panel('B', 2, 1, 999); M.Open(A); M.Open(B); M.Close(B)",
         [this] { Lua("M.GetLuaPanelCache('A').panelCloseTime = 0.01"); }},
        {"a re-show mark cleared", "A = Panel('A', 2, 1, 1); " + closed + "; M.HideOnePanel(A)",
         [this] { Lua("M.GetLuaPanelCache('A').isReShow = 0"); }},
        {"the record moved to the top", "A = Panel('A', 2, 1, 1); " + closed,
         [this] { Lua("M.GetLuaPanelCache('A', true)"); }},
        {"the default delay for a record that follows it", "A = Panel('A', 2, 1, 999); " + closed,
         [this] {
             // A first follows the default of 60 s and a step sees it that way. Lowering the
             // default to 1 s must then reach A, although nothing was written to its record.
             Lua("M.GetLuaPanelCache('A').destroyTime = -1");
             RunFrames(1);
             PopPanelManager::DelayCloseTime = 1;
         }},
    };
    for (const Case& c : cases) {
        PopPanelManager::ResetAll();
        PopPanelManager::SetupInstance(host->AddComponent<PopPanelManager>());
        Lua(c.records);
        RunFrames(1);
        Log();
        ASSERT_NE(Record("A"), nullptr) << c.change;
        c.apply();
        // 90 frames are 1.5 s: enough for the delays of 0 and 1 s used here, far short of the
        // default 60 s. B, at 999, must not appear in the log.
        RunFrames(90);
        EXPECT_EQ(Log(), "A:destroy") << c.change;
        EXPECT_EQ(Record("A"), nullptr) << c.change;
    }
}

TEST_F(PopPanelManagerTest, PausedDestructionKeepsPanelsAndCountsFromTheCloseWhenResumed) {
    Lua("X = Panel('X', 2, 1, 1); M.Open(X); M.Close(X); M.SetPauseDestroyPanel(true)");
    EXPECT_TRUE(LuaBool("M.IsPauseDestroyPanel()"));
    RunFrames(120);
    EXPECT_NE(Record("X"), nullptr);
    Lua("M.SetPauseDestroyPanel(false)");
    // One step is enough because the delay runs from the close, not from the resume: 120 paused
    // frames are already 2 s.
    RunFrames(1);
    EXPECT_EQ(Record("X"), nullptr) << "2 s after the close, past its 1 s delay";
    Lua("Y = Panel('Y', 2, 1, 1); M.Open(Y); M.Close(Y)");
    // 30 frames are 0.5 s, half of Y's delay, so resuming has not made later closes destroy at
    // once.
    RunFrames(30);
    EXPECT_NE(Record("Y"), nullptr);
}

TEST_F(PopPanelManagerTest, PooledRecordsAreReusedWithTheNewPanelsSettings) {
    Lua("X = Panel('X', 2, 1, 0); M.Open(X); M.Close(X)");
    RunFrames(2);
    ASSERT_EQ(PopPanelManager::PanelCachePool.size(), 1u);
    PopPanelLuaCache* pooled = PopPanelManager::PanelCachePool.front().get();
    Lua("Y = Panel('Y', 1, 0, -1); M.Open(Y, 'y')");
    // The pointer is the same, so every setting checked below must have been overwritten from Y.
    // Its delay of -1 is stored as the default, 60.
    EXPECT_EQ(Record("Y"), pooled);
    EXPECT_EQ(pooled->panelType, 1);
    EXPECT_EQ(pooled->escapeClose, 0);
    EXPECT_EQ(pooled->destroyTime(), 60);
    EXPECT_TRUE(PopPanelManager::PanelCachePool.empty());
}

TEST_F(PopPanelManagerTest, DestroyAllPanelDestroysOpenPanelsButNotHiddenOnes) {
    Lua("A = Panel('A', 1, 1, 999); B = Panel('B', 1, 1, 999); M.Open(A); M.Open(B); P = Panel('P', 2, 1, 999); M.Open(P)");
    // 150 frames are 2.5 s, past the 2 s of real time that DestroyAllPanel's times need in order
    // to be due.
    RunFrames(150);
    Log();
    PopPanelManager::DestroyAllPanel();
    // The panels go during the call itself, from the top down, and the 999 delay does not protect
    // them.
    EXPECT_EQ(Log(), "P:destroy,B:destroy");
    ASSERT_NE(Record("A"), nullptr) << "waits for re-show";
    // The shortened delay is written to A as well. Only its re-show mark keeps it for now.
    EXPECT_EQ(Record("A")->destroyTime(), 1.0f);
}

TEST_F(PopPanelManagerTest, OpenDuringCloseAllReturnsFalseYetOpens) {
    Lua(R"(
      A = Panel('A', 1, 1, -1); B = Panel('B', 1, 1, -1); K = Panel('K', 2, 0, -1)
      M.Open(A); M.Open(B); M.Open(K)
      function B:onCloseAllCall() Note('B:closeAll'); M.Close(self); opened = M.Open(Panel('N', 2, 1, -1)) end
    )");
    Log();
    Lua("M.CloseAll()");
    // Top down: K is skipped (no Escape close), B closes and opens N, A was hidden and closes.
    EXPECT_EQ(Log(), "B:closeAll,A:closeAll");
    // The manager refuses to report success while closing all, but it does record N as open, so a
    // script cannot take false to mean that nothing was opened.
    EXPECT_FALSE(LuaBool("opened"));
    EXPECT_EQ(Record("N")->isPop, 1);
    EXPECT_EQ(Record("K")->isPop, 1);
    // A's mark is cleared and no closed type is left noted, so the next step brings nothing back.
    EXPECT_EQ(PopPanelManager::GetWillReShowCount(), 0);
    EXPECT_EQ(PopPanelManager::lastClosePanelType, PopPanelManager::kNoPanelType);
    EXPECT_FALSE(PopPanelManager::isCloseAllState);
    // With true the call also reaches K, which Escape may not close. B and A were dealt with in
    // the first pass and are not called again.
    Lua("M.CloseAll(true)");
    EXPECT_EQ(Log(), "N:closeAll,K:closeAll");
}

TEST_F(PopPanelManagerTest, HideOnePanelClosesMarksAndMovesTheRecordToTheTop) {
    Lua("A = Panel('A', 2, 1, -1); B = Panel('B', 2, 1, -1); M.Open(A); M.Open(B)");
    EXPECT_TRUE(LuaBool("M.HideOnePanel(A)"));
    EXPECT_FALSE(LuaBool("M.HideOnePanel(Panel('none', 2, 1, -1))"));
    EXPECT_EQ(Log(), "A:close");
    EXPECT_EQ(Record("A")->isReShow(), 1);
    EXPECT_EQ(PopPanelManager::PanelCacheList.back()->panelName, "A");
    // Unlike an ordinary close, hiding notes no closed type, so the next step does not take it as
    // a reason to re-show a panel.
    EXPECT_EQ(PopPanelManager::lastClosePanelType, PopPanelManager::kNoPanelType);
}

TEST_F(PopPanelManagerTest, AFailingPanelFunctionOrMissingFieldLeavesTheManagerWorking) {
    Lua(R"(
      A = Panel('A', 1, 1, -1); M.Open(A)
      function A:close() error('close failed') end
    )");
    // Opening B closes A, whose function fails. The error reaches the caller, and the open flag
    // must still drop, or later closes would be treated as part of an opening.
    EXPECT_THROW(Lua("M.Open(Panel('B', 1, 1, -1))"), engine::LuaException);
    EXPECT_FALSE(PopPanelManager::isOpenState);
    // A later close outside an open still sets the re-show mark.
    Lua("M.Close(A)");
    EXPECT_EQ(PopPanelManager::lastClosePanelType, 1);

    Lua("C = Panel('C', 2, 1, -1); C.escapeClose = nil");
    try {
        Lua("M.Open(C)");
        // Reached only if M.Open returned normally, which would mean the missing field went
        // unnoticed.
        ADD_FAILURE() << "an absent number field is an error";
    } catch (const engine::LuaException& error) {
        EXPECT_NE(error.message().find("field 'escapeClose' (integer expected, got nil)"), std::string::npos)
            << error.message();
    }
    EXPECT_FALSE(PopPanelManager::isOpenState);

    Lua(R"(
      K = Panel('K', 2, 1, -1); M.Open(K)
      function K:onCloseAllCall() error('closeAll failed') end
    )");
    EXPECT_THROW(Lua("M.CloseAll()"), engine::LuaException);
    EXPECT_FALSE(PopPanelManager::isCloseAllState);
    // Open returns false during a CloseAll, so true here shows that the failed call did not leave
    // that state behind.
    EXPECT_TRUE(LuaBool("M.Open(Panel('D', 2, 1, -1))"));
}

TEST_F(PopPanelManagerTest, APanelWithoutNameIsRefusedWithTheModelName) {
    engine::testing::LogRecorder log;
    Lua("X = Panel('', 2, 1, -1)");
    // The third argument serves only to name the culprit in the error. The two nil panels below
    // are refused without a message, so the log holds one entry.
    EXPECT_FALSE(LuaBool("M.Open(X, nil, 'LoginView')"));
    EXPECT_FALSE(LuaBool("M.Open(nil)"));
    EXPECT_FALSE(LuaBool("M.Close(nil)"));
    EXPECT_TRUE(PopPanelManager::PanelCacheList.empty());
    EXPECT_FALSE(PopPanelManager::isOpenState);
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"App Error ==> LoginView未设置窗口名：panelName='' 请查看View.lua"});
}

TEST_F(PopPanelManagerTest, RecordsOfAResetEnvironmentAreInertAndDestroyedSafely) {
    Lua("X = Panel('X', 2, 1, 0); M.Open(X); M.Close(X); Y = Panel('Y', 2, 1, 999); M.Open(Y)");
    env.reset();
    env.emplace();
    // X is due at the first step, but its table died with the old environment, so its record must
    // go without a call into Lua.
    RunFrames(2);
    EXPECT_EQ(Record("X"), nullptr);
    ASSERT_NE(Record("Y"), nullptr);
    EXPECT_FALSE(Record("Y")->luaPanel.IsValid());
    // Y is open and on top, so the release makes the step consider a record whose table is no
    // longer valid.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    RunFrames(40);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    // DestroyAllPanel's times are due once more than 2 s of real time have passed.
    RunFrames(120);
    // By now 2 + 40 + 120 = 162 frames, or 2.7 s, have passed since the setup, so Y goes at once
    // despite its delay of 999.
    PopPanelManager::DestroyAllPanel();
    EXPECT_EQ(Record("Y"), nullptr);
}

}  // namespace
}  // namespace Qolibs
