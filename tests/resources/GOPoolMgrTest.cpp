/*
 * Exercises the object pool through its public calls: objects parked with Recover under a name
 * come back out of Get, and the tests check which ones are kept, refused or expired. The tests
 * call Setup themselves, because a return before it destroys the object. Destroyed objects are
 * followed through weak references, which turn false once EndFrame has carried out the deferred
 * destroys. Idle age runs on a virtual clock moved by Advance, while the time passed to Tick
 * drives the interval between expiry checks.
 */
#include "resources/pool/GOPoolMgr.h"

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/runtime/Clock.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/ResMgr.h"
#include "support/BundleTree.h"
#include "support/FakeLoader.h"

namespace {

using Qolibs::GOPoolMgr;

// A pool root with its two cache nodes, a virtual stopwatch, and a cache over a counting loader.
class GOPoolMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MonotonicClock::UseVirtual(true);
        root = engine::GameObject::Create("[POOL]");
        engine::GameObject::Create("[BASE_CACHE]")->transform().SetParent(&root->transform());
        engine::GameObject::Create("[OTHER_CACHE]")->transform().SetParent(&root->transform());
        loader->Add("ui/item.prefab");
        Qolibs::ResMgr::Ins()->SetLoader(loader);
    }
    void TearDown() override {
        // ResMgr and the clock are shared by the whole process and would otherwise carry this
        // test's cache, loader and virtual time into the next one.
        Qolibs::ResMgr::Ins()->Clear(true, true);
        Qolibs::ResMgr::Ins()->SetLoader(nullptr);
        engine::MonotonicClock::UseVirtual(false);
    }
    static engine::GameObject* Make(const std::string& name) { return engine::GameObject::Create(name); }
    // Destroys are deferred to the end of a frame.
    static void EndFrame() { qotest::BundleTree::Frames(1); }
    static bool Alive(const engine::Weak<engine::GameObject>& go) { return static_cast<bool>(go); }

    qotest::BundleTree tree;
    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    engine::GameObject* root = nullptr;
    GOPoolMgr pool;
};

TEST_F(GOPoolMgrTest, PoolsHandOutInReturnOrderUpToTheirLimit) {
    engine::Weak<engine::GameObject> early = Make("early");
    pool.Recover(early.get(), "fx");  // before Setup: destroyed
    EndFrame();
    EXPECT_FALSE(Alive(early));

    pool.Setup(&root->transform());
    EXPECT_FALSE(root->transform().Find("[BASE_CACHE]")->gameObject()->activeSelf());
    std::vector<engine::Weak<engine::GameObject>> objects;
    // No limit was set for "fx", so the default of 16 applies: indices 0 to 15 are parked and
    // index 16 is refused.
    for (int i = 0; i < 17; ++i) {
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        objects.emplace_back(Make("o" + std::to_string(i)));
#pragma GCC diagnostic pop
        pool.Recover(objects.back().get(), "fx");
    }
    EndFrame();
    EXPECT_EQ(pool.GetCountByName("fx"), 16);
    EXPECT_EQ(pool.GetPoolObjectCount(), 16);
    EXPECT_FALSE(Alive(objects[16]));  // the 17th is destroyed
    EXPECT_EQ(pool.Get("fx"), objects[0].get());
    EXPECT_EQ(pool.Get("fx"), objects[1].get());
    pool.SetMaxObjectCount("small", 1);
    pool.Recover(Make("a"), "small");
    engine::Weak<engine::GameObject> b = Make("b");
    pool.Recover(b.get(), "small");
    EndFrame();
    EXPECT_FALSE(Alive(b));

    qotest::LogCapture log;
    pool.Recover(nullptr, "fx");
    pool.Recover(Make("c"), "");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[fx] obj must not be null"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "recover gameObject have to add name"), 1);

    // The second return of the same object must be refused, or two later Gets could hand one
    // object to two users.
    pool.SetCheckRepeat(true);
    engine::GameObject* twice = Make("twice");
    pool.Recover(twice, "rep");
    pool.Recover(twice, "rep");
    EXPECT_EQ(log.Count(engine::LogType::Error, "rep obj is already in go pool"), 1);
    EXPECT_EQ(pool.GetCountByName("rep"), 1);

    // An empty pool loads a fresh instance through the cache.
    engine::GameObject* fresh = pool.Get("ui/item.prefab");
    // The pool name doubles as the asset path: nothing was ever parked under "ui/item.prefab", so
    // Get falls back to the asset registered in SetUp.
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "T");
}

TEST_F(GOPoolMgrTest, IdlePoolsExpireTenObjectsAPassAndLightWeightPoolsEmptyAtEveryCheck) {
    pool.Setup(&root->transform());
    // 25 objects would not fit under the default limit of 16.
    pool.SetMaxObjectCount("old", 30);
    std::vector<engine::Weak<engine::GameObject>> old;
    for (int i = 0; i < 25; ++i) {
        old.emplace_back(Make("old"));
        pool.Recover(old.back().get(), "old");
    }
    engine::MonotonicClock::Advance(20);
    engine::Weak<engine::GameObject> fresh = Make("fresh");
    pool.Recover(fresh.get(), "fresh");
    engine::Weak<engine::GameObject> light = Make("light");
    pool.RecoverLightWeight("lw", light.get());
    EXPECT_EQ(pool.GetLightWeightObjectCount(), 1);
    engine::MonotonicClock::Advance(21);  // "old" received its last object 41 s ago, "fresh" 21 s ago

    pool.Tick(60.0f);  // not past the interval yet
    EXPECT_EQ(pool.GetCountByName("old"), 25);
    // The interval comparison is strict: a sum of 60.0 is not enough, 60.5 is. Then 25 - 2 x 10 =
    // 5 objects remain.
    pool.Tick(0.5f);
    EndFrame();
    EXPECT_EQ(pool.GetCountByName("old"), 5);  // two passes of 10 in the frame of the check
    // Expiry takes from the newest end, opposite to Get: indices 24 down to 5 go, 0 to 4 stay.
    EXPECT_FALSE(Alive(old[24]));              // the most recently returned goes first
    EXPECT_TRUE(Alive(old[4]));
    EXPECT_FALSE(Alive(light));
    // Draining goes on at the next tick without another 60 s wait. "fresh", idle for 21 s, has not
    // reached the expiry age.
    pool.Tick(0.01f);
    EndFrame();
    EXPECT_EQ(pool.GetCountByName("old"), 0);
    EXPECT_TRUE(Alive(fresh));
}

TEST_F(GOPoolMgrTest, AsynchronousGetsAnswerAtOnceFromTheParkedObjects) {
    pool.Setup(&root->transform());
    engine::GameObject* parked = Make("parked");
    pool.Recover(parked, "fx");
    engine::GameObject* got = nullptr;
    int arg = 0;
    // The result 0 goes with an answer given before GetAsyc returns, so no request is left
    // pending. The argument travels as std::any, and the cast must name the type that was passed,
    // here int.
    EXPECT_EQ(pool.GetAsyc("fx", [&](engine::GameObject* go, const Qolibs::LoadArg& a) {
        got = go;
        arg = std::any_cast<int>(a);
    }, 7), 0u);
    EXPECT_EQ(got, parked);
    EXPECT_EQ(arg, 7);
    EXPECT_EQ(parked->transform().parent(), nullptr);
    EXPECT_EQ(pool.GetAsyc("fx", nullptr), 0u);
}

TEST_F(GOPoolMgrTest, ClearingKeepsOrRemovesPoolsByTheirNames) {
    pool.Setup(&root->transform());
    for (const char* name : {"ui/a", "ui/b", "fx/c", "fx/d"}) pool.Recover(Make(name), name);
    pool.RecoverLightWeight("ui/lw", Make("lw"));
    pool.RecoverLightWeight("fx/lw", Make("lw"));
    // ClearAll is given the names to keep, ClearSameRes the names to remove. "ui/" covers "ui/a",
    // "ui/b" and "ui/lw"; "ui/b" leaves "ui/a" alone.
    pool.ClearAll({"ui/"});
    EXPECT_EQ(pool.GetCountByName("ui/a"), 1);
    EXPECT_EQ(pool.GetCountByName("fx/c"), 0);
    EXPECT_NE(pool.GetLightWeight("ui/lw"), nullptr);
    EXPECT_EQ(pool.GetLightWeight("fx/lw"), nullptr);
    pool.ClearSameRes({"ui/b"});
    EXPECT_EQ(pool.GetCountByName("ui/b"), 0);
    EXPECT_EQ(pool.GetCountByName("ui/a"), 1);
    pool.StopPool();
    // After StopPool a returned object is destroyed even though "ui/a" has room.
    engine::Weak<engine::GameObject> late = Make("late");
    pool.Recover(late.get(), "ui/a");
    EndFrame();
    EXPECT_FALSE(Alive(late));
}

}  // namespace

namespace {

TEST_F(GOPoolMgrTest, ParkedObjectsComeOutPlacedUnderTheirNewParent) {
    pool.Setup(&root->transform());
    engine::GameObject* parent = Make("parent");
    // Offset and scale make local and world positions differ. Get01 takes a local position, so {1,
    // 2, 3} stays as given and lies at world {12, 4, 6}; Get02 takes a world position and converts
    // it.
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    pool.Recover(Make("a"), "fx");
    pool.Recover(Make("b"), "fx");
    engine::GameObject* a = pool.Get01("fx", &parent->transform(), {1, 2, 3});
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    engine::GameObject* b = pool.Get02("fx", &parent->transform(), {14, 0, 0}, {0, 90, 0});
    EXPECT_EQ(b->transform().localPosition(), (engine::Vector3{2, 0, 0}));  // world 14 = 10 + 2 x 2
    EXPECT_EQ(b->transform().localEulerAngles(), (engine::Vector3{0, 90, 0}));
    EXPECT_EQ(b->transform().position(), (engine::Vector3{14, 0, 0}));
}

}  // namespace
