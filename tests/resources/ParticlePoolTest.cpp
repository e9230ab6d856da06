/*
 * Checks how pooled effects find their way back and how ThreadComponent runs updates on a worker
 * thread. ParticleMgr hands out handles whose objects are parked in the process-wide GOPoolMgr,
 * either once their systems have stopped or through Destroy, and a later Get yields the same
 * handle again. Simulated frames of 1/60 s drive the effect timers, so the expected frame counts
 * are exact. The ThreadComponent test waits in real time instead, because its worker runs in
 * parallel with the test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/assets/ComponentFactory.h"
#include "core/LogCapture.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/ResMgr.h"
#include "resources/pool/GOPoolMgr.h"
#include "resources/pool/ParticleMgr.h"
#include "resources/pool/ThreadComponent.h"
#include "support/BundleTree.h"
#include "support/FakeLoader.h"

namespace {

using Qolibs::ParticleMgr;

// Effect templates behind the cache; the process-wide pool parks under a fresh root.
class ParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates below name their component by this string, so it has to be registered
        // before one is instantiated.
        engine::ComponentFactory::Instance().Register<engine::ParticleSystem>("ParticleSystem");
        // Two systems, 2.5 s on the root and 1 s on the child; the longer one decides when the
        // effect has stopped.
        loader->assets["fx/burst.prefab"] = std::make_shared<engine::ObjectTemplate>("burst.prefab", R"({"name": "Burst",
            "components": [{"type": "ParticleSystem", "fields": {"duration": 2.5}}],
            "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"duration": 1}}]}]})");
        loader->assets["fx/empty.prefab"] = std::make_shared<engine::ObjectTemplate>("empty.prefab", R"({"name": "Empty"})");
        Qolibs::ResMgr::Ins()->SetLoader(loader);
        engine::GameObject* root = engine::GameObject::Create("[POOL]");
        engine::GameObject::Create("[BASE_CACHE]")->transform().SetParent(&root->transform());
        engine::GameObject::Create("[OTHER_CACHE]")->transform().SetParent(&root->transform());
        Qolibs::GOPoolMgr::Instance()->Setup(&root->transform());
    }
    void TearDown() override {
        // The pool outlives the fixture. Its parked objects are cleared with an empty keep list,
        // so none of them reaches the next test, which calls Setup with a new root.
        Qolibs::GOPoolMgr::Instance()->ClearAll({});
        Qolibs::GOPoolMgr::Instance()->StopPool();
        Qolibs::ResMgr::Ins()->Clear(true, true);
        Qolibs::ResMgr::Ins()->SetLoader(nullptr);
    }
    static void Frames(int n) { qotest::BundleTree::Frames(n); }

    qotest::BundleTree tree;
    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
};

TEST_F(ParticlePoolTest, AnEffectReturnsToThePoolAtTheFirstStopCheckAfterItsSystemsStop) {
    std::vector<std::string> stops;
    Qolibs::ParticleHandle* handle = ParticleMgr::Instance()->Get("fx/burst.prefab", true, [&](const std::string& path) { stops.push_back(path); });
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->ParticleCount(), 2u);
    int frames = 0;
    // The bound of 600 ends the loop if the effect never returns. Checks fall on frames 61, 122
    // and 183, and 2.5 s x 60 = 150, so 183 is the first to find both systems stopped.
    while (stops.empty() && frames < 600) {
        Frames(1);
        ++frames;
    }
    // Systems stop after 150 frames; checks come every 61 frames (more than one second).
    EXPECT_EQ(frames, 183);
    EXPECT_EQ(stops, std::vector<std::string>{"fx/burst.prefab"});
    EXPECT_EQ(Qolibs::GOPoolMgr::Instance()->GetCountByName("fx/burst.prefab"), 1);
    // Out of the pool again: the same object, with its handle's settings overwritten.
    Qolibs::ParticleHandle* again = ParticleMgr::Instance()->Get("fx/burst.prefab", false);
    EXPECT_EQ(again, handle);
    EXPECT_FALSE(again->IsAutoRecover());
}

TEST_F(ParticlePoolTest, TheRemovalTimerDeactivatesInPlaceWithoutAutoReturn) {
    Qolibs::ParticleHandle* handle = ParticleMgr::Instance()->Get("fx/burst.prefab", false);
    handle->SetRemoveTime(0.51f);
    // 30 frames take 0.5 s and leave 0.01; the 31st brings the timer to about -0.007 and fires it,
    // after which it reads -1.
    Frames(30);
    EXPECT_TRUE(handle->gameObject()->activeSelf());  // 0.51 - 30/60 s: not yet below 0
    Frames(1);
    EXPECT_FALSE(handle->gameObject()->activeSelf());
    EXPECT_EQ(handle->RemoveTime(), -1);
    handle->SetSpeed(2);
    EXPECT_EQ(handle->gameObject()->GetComponent<engine::ParticleSystem>()->simulationSpeed(), 2);
}

TEST_F(ParticlePoolTest, AnObjectWithoutSystemsWarnsOnceAndReturnsOnlyByTimerOrDestroy) {
    qotest::LogCapture log;
    Qolibs::ParticleHandle* handle = ParticleMgr::Instance()->Get("fx/empty.prefab");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "ParticleSystem count == 0!!"), 1);
    // 200 frames cover the stop checks at 61, 122 and 183, and with no system that could stop,
    // none of them returns the object.
    Frames(200);
    EXPECT_EQ(Qolibs::GOPoolMgr::Instance()->GetCountByName("fx/empty.prefab"), 0);
    // Destroy on the handle parks the object in the pool, as the count shows.
    handle->Destroy();
    EXPECT_EQ(Qolibs::GOPoolMgr::Instance()->GetCountByName("fx/empty.prefab"), 1);
}

TEST_F(ParticlePoolTest, AsynchronousGetsAnswerFromTheParkOrLaterAndCanBeCancelled) {
    Qolibs::ParticleHandle* parked = ParticleMgr::Instance()->Get("fx/empty.prefab");
    parked->Destroy();
    Qolibs::ParticleHandle* got = nullptr;
    ParticleMgr::Instance()->GetAsyc("fx/empty.prefab", [&](Qolibs::ParticleHandle* h) { got = h; });
    EXPECT_EQ(got, parked);  // before GetAsyc returned

    loader->assets["fx/cold.prefab"] = std::make_shared<engine::ObjectTemplate>("cold.prefab", R"({"name": "Cold"})");
    int calls = 0;
    const auto sn = ParticleMgr::Instance()->GetAsyc("fx/cold.prefab", [&](Qolibs::ParticleHandle*) { ++calls; });
    // Cancelling drops the callback, not the load: the loader still holds one pending request, and
    // delivering it must not reach the callback.
    ParticleMgr::Instance()->CancelAsyc(sn);
    ASSERT_EQ(loader->pending.size(), 1u);
    loader->Deliver(0);
    EXPECT_EQ(calls, 0);
}

TEST(ThreadComponentTest, ItemsRunOffTheMainThreadInQueueOrderAndSkipDestroyedInstances) {
    qotest::BundleTree tree;
    // Guards `ran`, which the worker writes and the test reads. `total` is atomic so that the
    // waiting loops can poll it without the lock.
    std::mutex mutex;
    std::vector<std::string> ran;
    std::atomic<int> total{0};
    auto* a = engine::GameObject::Create("a")->AddComponent<Qolibs::ThreadComponent>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Qolibs::ThreadComponent>();
    const auto main = std::this_thread::get_id();
    for (auto [component, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        component->SetUpdateFun([&, name = std::string(name)](float dt, float) {
            std::lock_guard lock(mutex);
            // An update on the wrong thread or with a zero dt is missing from `ran` but still
            // counted in `total`, so the wait ends and the comparison below fails.
            if (std::this_thread::get_id() != main && dt > 0) ran.push_back(name);
            ++total;
        });
    }
    qotest::LogCapture log;
    auto* thrower = engine::GameObject::Create("c")->AddComponent<Qolibs::ThreadComponent>();
    // An exception must not end the worker: two frames give two warnings while a and b go on
    // running.
    thrower->SetUpdateFun([](float, float) { throw std::runtime_error("update failed"); });
    qotest::BundleTree::Frames(2);
    // Two frames times two counting components make 4; the thrower adds nothing. The wait gives up
    // after 200 x 10 ms = 2 s.
    for (int i = 0; i < 200 && total < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a", "b"}));
    }
    EXPECT_EQ(log.Count(engine::LogType::Warning, "update failed"), 2);

    Qolibs::ThreadComponent::DestroyThread();
    EXPECT_FALSE(Qolibs::ThreadComponent::ThreadRunning());
    engine::Object::DestroyImmediate(b->gameObject());
    engine::Object::DestroyImmediate(thrower->gameObject());
    qotest::BundleTree::Frames(1);  // queues an item of a; the thread is gone
    auto* d = engine::GameObject::Create("d")->AddComponent<Qolibs::ThreadComponent>();
    d->SetUpdateFun([&](float, float) { ++total; });
    qotest::BundleTree::Frames(1);  // d starts a new thread
    EXPECT_TRUE(Qolibs::ThreadComponent::ThreadRunning());
    for (int i = 0; i < 200 && total < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The 4 earlier runs plus one each of a and d make 6. The item a queued while there was no
    // thread may add a seventh, hence "at least".
    EXPECT_GE(total.load(), 6);
    // The update functions refer to locals of this test, so the worker has to stop before those go
    // out of scope.
    Qolibs::ThreadComponent::DestroyThread();
}

}  // namespace
