/*
 * Exercises the resource cache against a fake loader and compares three records: the entries the
 * cache still has, its add and remove histories, and the loader's balance of retains per path.
 * Unloading a path only marks its entry; a later sweep removes it once its delay has passed, and a
 * new load before then clears the mark. Sweeps come from Tick while marks age with the game clock,
 * so tests move both by hand. Tests about instance handles and template asset fields use the
 * shared ResMgr::Ins() and must clear it and detach their loader afterwards.
 */
#include "resources/cache/ResMgr.h"

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/GoRefHandle.h"
#include "support/BundleTree.h"
#include "support/FakeLoader.h"

namespace {

using qotest::FakeLoader;

// A fresh cache over a counting loader, with fixed-step frames for the game clock.
class ResMgrTest : public ::testing::Test {
protected:
    // Only these paths exist at the start. The tests use cfg/none.txt as a missing asset, so it
    // must stay out of this list.
    void SetUp() override {
        loader = std::make_shared<FakeLoader>();
        for (const char* path : {"ui/a.prefab", "ui/b.png", "anim/run.anim", "cfg/a.json", "cfg/b.txt", "x/other.bytes", "cfg/c.txt"}) {
            loader->Add(path);
        }
        mgr.SetLoader(loader);
    }
    // Advances the game clock by whole frames of 1/60 s and ticks the cache with each.
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting down, so Play(31) runs 1860
        // frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            qotest::BundleTree::Frames(1);
            // The frame ages the marks and the tick feeds the sweep timer. With only one of them,
            // marked entries would not leave as the tests expect.
            mgr.Tick(1.0f / 60);
        }
    }

    // Declared first so that it is built before the cache and destroyed after it: the engine state
    // is reset before the cache exists.
    qotest::BundleTree tree;
    std::shared_ptr<FakeLoader> loader;
    Qolibs::ResMgr mgr;
};

TEST_F(ResMgrTest, MarkedEntriesLeaveAtTheFirstSweepAfterTheirEndingsDelay) {
    struct Case {
        const char* path;
        double delay;
    };
    // The delays are checked first because the timeline below depends on them: after 31 s the
    // delays of 1 and 30 s have run out, those of 60 and 90 s have not.
    for (const Case& c : {Case{"ui/a.prefab", 90}, Case{"ui/b.png", 30}, Case{"anim/run.anim", 60}, Case{"cfg/a.json", 1}, Case{"x/other.bytes", 30}}) {
        EXPECT_FLOAT_EQ(mgr.GetUnloadTimeoutByPath(c.path), static_cast<float>(c.delay)) << c.path;
    }
    for (const char* path : {"ui/a.prefab", "ui/b.png", "anim/run.anim", "cfg/a.json", "x/other.bytes", "cfg/b.txt"}) mgr.Load(path);
    for (const char* path : {"ui/a.prefab", "ui/b.png", "anim/run.anim", "cfg/a.json", "x/other.bytes"}) mgr.UnLoad(path);
    Play(31);  // one sweep, 31 s after the marks
    EXPECT_EQ(mgr.FindEntry("cfg/a.json"), nullptr);
    EXPECT_EQ(mgr.FindEntry("ui/b.png"), nullptr);
    EXPECT_EQ(mgr.FindEntry("x/other.bytes"), nullptr);
    EXPECT_NE(mgr.FindEntry("anim/run.anim"), nullptr);
    EXPECT_NE(mgr.FindEntry("cfg/b.txt"), nullptr);  // never marked
    mgr.Load("ui/a.prefab");                           // a load clears the mark
    // Now 93 s have passed since the marks. That is past the 60 s of anim/run.anim, and also past
    // the 90 s of ui/a.prefab, which stays only because the load above cleared its mark.
    Play(62);
    EXPECT_EQ(mgr.FindEntry("anim/run.anim"), nullptr);
    EXPECT_NE(mgr.FindEntry("ui/a.prefab"), nullptr);
    Play(200);
    EXPECT_NE(mgr.FindEntry("ui/a.prefab"), nullptr);
    EXPECT_NE(mgr.FindEntry("cfg/b.txt"), nullptr);
    // Every removal gave back the one retain its entry held.
    for (const char* path : {"ui/b.png", "anim/run.anim", "cfg/a.json", "x/other.bytes"}) EXPECT_EQ(loader->Held(path), 0) << path;
    // Loaded twice but held once, as the second load found the entry still cached.
    EXPECT_EQ(loader->Held("ui/a.prefab"), 1);
}

// Separates the two clocks: a mark whose delay is long over still waits until the summed tick time
// exceeds 30 s.
TEST_F(ResMgrTest, TheSweepWaitsForMoreThanThirtySecondsOfTickTime) {
    mgr.Load("cfg/a.json");
    mgr.UnLoad("cfg/a.json");
    // 120 frames are 2 s of game time, more than the 1 s delay of a .json, and the cache gets no
    // tick for them.
    qotest::BundleTree::Frames(120);
    mgr.Tick(30.0f);
    EXPECT_NE(mgr.FindEntry("cfg/a.json"), nullptr);
    // The sum was exactly 30 s, which is not enough; this small step takes it over the limit.
    mgr.Tick(0.01f);
    EXPECT_EQ(mgr.FindEntry("cfg/a.json"), nullptr);
}

TEST_F(ResMgrTest, OneEntryHoldsExactlyOneLoaderRetain) {
    // A hit takes no second retain.
    mgr.Load("cfg/b.txt");
    // Held would read 2 here if a hit went to the loader again.
    mgr.Load("cfg/b.txt");
    EXPECT_EQ(loader->Held("cfg/b.txt"), 1);
    // A miss whose asset is missing gives its retain back.
    EXPECT_EQ(mgr.Load("cfg/none.txt"), nullptr);
    EXPECT_EQ(loader->Held("cfg/none.txt"), 0);
    EXPECT_EQ(mgr.Load<engine::Texture2D>("cfg/b.txt"), nullptr);  // wrong kind: removed, reloaded, refused
    // Two loads against two releases: the first entry's retain went back on removal, the second
    // load's on refusal.
    EXPECT_EQ(loader->Held("cfg/b.txt"), 0);
    // Removing a path without an entry releases nothing.
    mgr.SetRule("cfg/", 0, 0, false);
    // With a limit of 0 and no safe paths the entry is removed as soon as it is added. Its one
    // retain goes back once; a second release would bring Held to -1.
    mgr.Load("cfg/c.txt");
    EXPECT_EQ(mgr.FindEntry("cfg/c.txt"), nullptr);
    EXPECT_EQ(loader->Held("cfg/c.txt"), 0);
    mgr.ClearRule();
    // A dead asset found on lookup releases what its entry held, then loads anew.
    mgr.Load("x/other.bytes");
    // Destroys the asset while its entry still points to it. The Add that follows puts a living
    // asset under the same path for the reload to find.
    loader->assets["x/other.bytes"]->Destroy();
    loader->Add("x/other.bytes");
    EXPECT_NE(mgr.Load("x/other.bytes"), nullptr);
    EXPECT_EQ(loader->Held("x/other.bytes"), 1);
    EXPECT_EQ(loader->loads["x/other.bytes"], 2);
}

TEST_F(ResMgrTest, ATypedLoadOfAnotherKindReplacesTheEntry) {
    // Set directly because Add would make a text asset, and this test needs a texture first and a
    // sprite second under one path.
    loader->assets["ui/b.png"] = std::make_shared<engine::Texture2D>("b.png", "");
    mgr.Load("ui/b.png");
    loader->assets["ui/b.png"] = std::make_shared<engine::Sprite>("b.png", "");
    EXPECT_NE(mgr.LoadSprite("ui/b.png"), nullptr);
    EXPECT_EQ(loader->unloads["ui/b.png"], 1);
    // Each path follows a line break, and a path added twice is listed twice. Asking for more than
    // was recorded, as with 5 below, gives just what there is.
    EXPECT_EQ(mgr.GetResourceAddHistory(2), "\nui/b.png\nui/b.png");
    EXPECT_EQ(mgr.GetResourceRemoveHistory(5), "\nui/b.png");
}

TEST_F(ResMgrTest, HistoriesKeepTheNewestTen) {
    // Eleven loads are one more than the history keeps, so h/0.txt drops out.
    for (int i = 0; i < 11; ++i) {
        loader->Add("h/" + std::to_string(i) + ".txt");
        mgr.Load("h/" + std::to_string(i) + ".txt");
    }
    EXPECT_EQ(mgr.GetResourceAddHistory(3), "\nh/10.txt\nh/9.txt\nh/8.txt");
    EXPECT_EQ(mgr.GetResourceAddHistory(50).find("h/0.txt"), std::string::npos);
    EXPECT_EQ(mgr.GetResourceAddHistory(0), "");
}

// The limit is 5 and the safe count 2. The sixth load exceeds the limit, so icon/0 to icon/3 go
// and only icon/4 and icon/5 stay, not the newest five.
TEST_F(ResMgrTest, ARulePastItsLimitRemovesAllButTheSafeNewestPaths) {
    mgr.SetRule("icon/", 5, 2, false);
    mgr.SetRule("icon/", 1, 0, false);  // an equal key keeps the first rule
    // The count is engine-wide, so it starts from zero here. The 1 expected below means one call
    // for the whole batch of four removals.
    engine::Resources::ResetCounts();
    for (int i = 0; i < 6; ++i) {
        loader->Add("icon/" + std::to_string(i) + ".png");
        mgr.Load("icon/" + std::to_string(i) + ".png");
    }
    EXPECT_EQ(mgr.Rules().size(), 1u);
    EXPECT_EQ(mgr.Rules()[0].ResPathList, (std::vector<std::string>{"icon/4.png", "icon/5.png"}));
    EXPECT_EQ(mgr.GetResourceCacheCount(), 2);
    EXPECT_EQ(mgr.GetResourceRemoveHistory(4), "\nicon/0.png\nicon/1.png\nicon/2.png\nicon/3.png");
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), 1);

    // Checking all cached paths when a rule arrives.
    mgr.Load("cfg/a.json");
    mgr.Load("cfg/b.txt");
    // The last argument makes the rule count paths cached before it came. Two paths exceed the
    // limit of 1, so the older goes and the newest is safe.
    mgr.SetRule("cfg/", 1, 1, true);
    EXPECT_EQ(mgr.FindEntry("cfg/a.json"), nullptr);
    EXPECT_NE(mgr.FindEntry("cfg/b.txt"), nullptr);
}

TEST_F(ResMgrTest, AsynchronousLoadsCacheWhatArrivesAndListsAnswerInArrivalOrder) {
    std::vector<std::string> got;
    mgr.LoadAysnList({"cfg/a.json", "cfg/b.txt", "ui/b.png"}, [&](const std::vector<engine::AssetPtr>& results) {
        for (const auto& r : results) got.push_back(r->name());
    });
    ASSERT_EQ(loader->pending.size(), 3u);
    // Each delivery shifts the later requests down. After index 2 (ui/b.png) is gone, index 0 is
    // cfg/a.json, and then cfg/b.txt.
    loader->Deliver(2);
    loader->Deliver(0);
    EXPECT_TRUE(got.empty());
    loader->Deliver(0);
    EXPECT_EQ(got, (std::vector<std::string>{"ui/b.png", "cfg/a.json", "cfg/b.txt"}));
    EXPECT_EQ(mgr.GetResourceCacheCount(), 3);
    // An empty list starts nothing and does not call back; the callback would have emptied got,
    // which still has 3 names.
    EXPECT_TRUE(mgr.LoadAysnList({}, [&](const std::vector<engine::AssetPtr>&) { got.clear(); }).empty());
    EXPECT_EQ(got.size(), 3u);

    // A cached path answers at once with the caller's argument.
    int arg = 0;
    // Returns 0 because no request was started. The argument must be read back as the int it was
    // passed as, since any_cast throws for another type.
    EXPECT_EQ(mgr.LoadAysn("cfg/a.json", [&](engine::AssetPtr, const Qolibs::LoadArg& a) { arg = std::any_cast<int>(a); }, 5), 0u);
    EXPECT_EQ(arg, 5);
}

TEST_F(ResMgrTest, ListPreloadsCountTheirDeliveriesAndMarkEachPath) {
    std::vector<std::pair<int, int>> progress;
    mgr.PreLoadListAsyn01({"cfg/a.json", "cfg/b.txt", "ui/b.png", "ui/a.prefab"},
                          [&](const Qolibs::LoadArg&, int done, int total) { progress.emplace_back(done, total); }, {});
    while (!loader->pending.empty()) loader->Deliver(0);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    // A preloaded entry is marked at once, so it leaves after its delay unless a load claims it.
    EXPECT_TRUE(mgr.FindEntry("cfg/b.txt")->mUnloading);
    int called = 0;
    // Does not call back for an empty list, so the final count is 1 and not 2.
    mgr.PreLoadListAsyn({}, [&](const Qolibs::LoadArg&) { ++called; }, {});
    mgr.PreLoadListAsyn({"cfg/c.txt", "x/other.bytes"}, [&](const Qolibs::LoadArg&) { ++called; }, {});
    loader->Deliver(0);
    EXPECT_EQ(called, 0);
    loader->Deliver(0);
    EXPECT_EQ(called, 1);
}

// Uses the shared cache because that is the one a handle marks when its object is destroyed; the
// fixture's own cache would see nothing.
TEST_F(ResMgrTest, InstancesCarryAHandleWhoseDestructionMarksTheirTemplate) {
    Qolibs::ResMgr& ins = *Qolibs::ResMgr::Ins();  // the cache the handles mark
    ins.SetLoader(loader);
    engine::GameObject* first = ins.LoadGO("ui/a.prefab");
    engine::GameObject* second = ins.LoadGO("ui/a.prefab");
    ASSERT_NE(first, nullptr);
    const auto* handle = first->GetComponent<Qolibs::GoRefHandle>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->RefKey(), std::optional<std::string>("ui/a.prefab"));
    EXPECT_EQ(handle->GetGOID(), handle->GetInstanceID());
    EXPECT_FALSE(ins.FindEntry("ui/a.prefab")->mUnloading);

    int destroyedId = 0;
    Qolibs::GoRefHandle::SetDestroyListener([&](int id) { destroyedId = id; });
    // Read before the destruction, since the handle goes away with its object.
    const int id = handle->GetGOID();
    engine::Object::DestroyImmediate(first);
    // The listener is static and refers to a local variable, so it must be removed before the test
    // returns.
    Qolibs::GoRefHandle::SetDestroyListener(nullptr);
    EXPECT_EQ(destroyedId, id);
    EXPECT_TRUE(ins.FindEntry("ui/a.prefab")->mUnloading);  // even while the second instance lives
    ASSERT_NE(second, nullptr);
    ins.LoadGO("ui/a.prefab");
    EXPECT_FALSE(ins.FindEntry("ui/a.prefab")->mUnloading);

    qotest::LogCapture log;
    // A text asset cannot be instantiated. The load still leaves an entry, which is marked so that
    // it does not stay for good.
    EXPECT_EQ(ins.LoadGO("cfg/b.txt"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[cfg/b.txt] can't load go"), 1);
    EXPECT_TRUE(ins.FindEntry("cfg/b.txt")->mUnloading);
    ins.Clear(true, true);
    ins.SetLoader(nullptr);
}

TEST_F(ResMgrTest, ForcedUnloadKeepsFilteredPathsAndClearForgetsEverything) {
    for (const char* path : {"ui/a.prefab", "ui/b.png", "cfg/a.json"}) mgr.Load(path);
    // The filter keeps both ui/ paths, so of three entries only cfg/a.json goes.
    mgr.ForceUnload(false, false, {"ui/"});
    EXPECT_EQ(mgr.GetResourceCacheCount(), 2);
    EXPECT_EQ(loader->forced, (std::vector<bool>{false}));
    mgr.ForceUnload(true, false, {});
    EXPECT_EQ(mgr.GetResourceCacheCount(), 0);

    mgr.Load("cfg/a.json");
    mgr.Clear(true, true);
    EXPECT_EQ(mgr.GetResourceCacheCount(), 0);
    EXPECT_EQ(mgr.GetResourceAddHistory(10), "");
    EXPECT_EQ(loader->clears, 1);

    // Without a loader each call still answers at once: null for a load, a null callback with id
    // 0, and a single progress of 100 for a scene.
    Qolibs::ResMgr none;
    EXPECT_EQ(none.Load("cfg/a.json"), nullptr);
    bool answered = false;
    EXPECT_EQ(none.LoadAysn("cfg/a.json", [&](engine::AssetPtr a, const Qolibs::LoadArg&) { answered = a == nullptr; }), 0u);
    EXPECT_TRUE(answered);
    std::vector<float> progress;
    none.LoadSceneAsync("s", "s.unity", [&](float p) { progress.push_back(p); }, Qolibs::LoadSceneMode::Single);
    EXPECT_EQ(progress, (std::vector<float>{100}));
}

}  // namespace

namespace {

// TemplateAssets is not told of the cache here: obtaining the shared instance and giving it a
// loader is enough for Resolve to go through it.
TEST(ResMgrTemplateAssets, TheCacheResolvesTemplateAssetFieldsFromItsFirstUseOn) {
    auto loader = std::make_shared<FakeLoader>();
    loader->Add("cfg/data.txt");
    Qolibs::ResMgr& cache = *Qolibs::ResMgr::Ins();
    cache.SetLoader(loader);
    const auto asset = engine::TemplateAssets::Resolve("cfg/data.txt");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(cache.FindEntry("cfg/data.txt"), nullptr);  // loaded through the cache, and cached
    EXPECT_EQ(engine::TemplateAssets::Resolve("cfg/data.txt"), asset);
    EXPECT_EQ(engine::TemplateAssets::Resolve("cfg/none.txt"), nullptr);
    cache.Clear(true, true);
    cache.SetLoader(nullptr);
}

}  // namespace
