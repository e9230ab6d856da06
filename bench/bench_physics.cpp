// The physics layer's hot paths, each against a reference measured in the same run:
//   1. a raycast among 10,000 boxes against Bullet's own ray test over a world of the same boxes
//      (the same broadphase, the same ray length, the closest hit, and the same exact GJK cast
//      against each convex shape that the engine's casts ask for);
//   2. a fixed step with 1,000 touching pairs (sync, detection, enter/stay bookkeeping and
//      delivery to a behaviour on every object) against Bullet's own detection pass alone over
//      the same 2,000 boxes. Neither side bounds again a box that has not moved: the fixed step
//      bounds only what its sync moved, so the reference's world skips Bullet's pass over every
//      box too, which it would otherwise pay for objects that never move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "RatioReporter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BroadphaseReach.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vector3;

constexpr int kBoxes = 10000;
constexpr int kPairs = 1000;
constexpr int kRays = 256;

struct RayScene {
    RayScene() {
        engine::Debug::SetConsoleEnabled(false);
        engine::MainThread::BindCurrentThread();
        std::mt19937 random(29);
        std::uniform_real_distribution<float> spread(-100, 100);
        std::uniform_real_distribution<float> turn(0, 360);
        for (int i = 0; i < kBoxes; ++i) {
            engine::GameObject* object = engine::GameObject::Create("box");
            object->transform().SetPosition({spread(random), spread(random), spread(random)});
            object->transform().SetRotation(engine::Quaternion::Euler({turn(random), turn(random), turn(random)}));
            boxes.push_back(object->AddComponent<engine::BoxCollider>());
            AddReference(object->transform().position(), object->transform().rotation());
        }
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({spread(random), spread(random), spread(random)});
            directions.push_back(Vector3{spread(random), spread(random), spread(random)}.normalized());
        }
        engine::Physics::Raycast(origins[0], directions[0], nullptr);  // the first sync
    }

    void AddReference(const Vector3& position, const engine::Quaternion& rotation) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&unitBox);
        object->setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                              btVector3(position.x, position.y, position.z)));
        reference->addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    // An infinite cast reaches past every box: the farthest corner of the broadphase's bounds.
    btScalar Reach(const btVector3& from) const { return engine::collision::BroadphaseReach(*broadphase, from); }

    std::vector<engine::BoxCollider*> boxes;
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::unique_ptr<btBroadphaseInterface> broadphase = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btCollisionWorld> reference =
        std::make_unique<btCollisionWorld>(&dispatcher, broadphase.get(), &configuration);
    btBoxShape unitBox{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

RayScene& Rays() {
    static RayScene scene;
    return scene;
}

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(5)->ReportAggregatesOnly(true); }

void RaycastAmong10000Boxes(benchmark::State& state) {
    RayScene& scene = Rays();
    int i = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(scene.origins[i], scene.directions[i], &hit));
        i = (i + 1) % kRays;
    }
}
BENCHMARK(RaycastAmong10000Boxes)->Apply(Repeated);

void BulletRayTestOnTheSameBoxes(benchmark::State& state) {
    RayScene& scene = Rays();
    int i = 0;
    for (auto _ : state) {
        const btVector3 from(scene.origins[i].x, scene.origins[i].y, scene.origins[i].z);
        const btVector3 direction(scene.directions[i].x, scene.directions[i].y, scene.directions[i].z);
        const btVector3 to = from + direction * scene.Reach(from);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        closest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        scene.reference->rayTest(from, to, closest);
        benchmark::DoNotOptimize(closest.m_closestHitFraction);
        i = (i + 1) % kRays;
    }
}
BENCHMARK(BulletRayTestOnTheSameBoxes)->Apply(Repeated);

class Hearer : public engine::MonoBehaviour {
public:
    long heard = 0;

protected:
    void OnCollisionEnter(const engine::Collision&) override { ++heard; }
    void OnCollisionStay(const engine::Collision&) override { ++heard; }
};

// Pairs of unit boxes overlapping by 0.1, far enough apart that no pair touches another.
Vector3 PairPlace(int pair, int side) {
    return {static_cast<float>(pair % 32) * 3 + side * 0.9f, 0, static_cast<float>(pair / 32) * 3};
}

// A collision world whose objects never move after they are added, so their boxes stay as added.
class RestingWorld final : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

struct StepScene {
    StepScene() {
        Rays();  // built first and left in place: both sides see the same 10,000 quiet boxes too
        for (int pair = 0; pair < kPairs; ++pair) {
            for (int side = 0; side < 2; ++side) {
                engine::GameObject* object = engine::GameObject::Create("pair");
                object->transform().SetPosition(PairPlace(pair, side) + Vector3{0, 300, 0});
                object->AddComponent<engine::BoxCollider>();
                object->AddComponent<Hearer>();
                if (side == 0) object->AddComponent<engine::Rigidbody>();
            }
        }
        engine::PhysicsWorld::Instance().FixedStep();

        reference = std::make_unique<RestingWorld>(&dispatcher, broadphase.get(), &configuration);
        for (const engine::BoxCollider* box : Rays().boxes)
            Add(box->transform().position(), box->transform().rotation());
        for (int pair = 0; pair < kPairs; ++pair) {
            for (int side = 0; side < 2; ++side) Add(PairPlace(pair, side) + Vector3{0, 300, 0}, {});
        }
        reference->performDiscreteCollisionDetection();
    }

    void Add(const Vector3& position, const engine::Quaternion& rotation) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&unitBox);
        object->setCollisionFlags(0);
        object->setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                              btVector3(position.x, position.y, position.z)));
        reference->addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::unique_ptr<btBroadphaseInterface> broadphase = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btCollisionWorld> reference;
    btBoxShape unitBox{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

StepScene& Steps() {
    static StepScene scene;
    return scene;
}

void FixedStepWith1000TouchingPairs(benchmark::State& state) {
    Steps();
    for (auto _ : state) engine::PhysicsWorld::Instance().FixedStep();
    state.counters["pairs"] = static_cast<double>(engine::PhysicsWorld::Instance().contacts().pairCount());
}
BENCHMARK(FixedStepWith1000TouchingPairs)->Apply(Repeated);

void BulletDetectionPassAlone(benchmark::State& state) {
    StepScene& scene = Steps();
    for (auto _ : state) scene.reference->performDiscreteCollisionDetection();
    state.counters["manifolds"] = scene.dispatcher.getNumManifolds();
}
BENCHMARK(BulletDetectionPassAlone)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("raycast among 10,000 boxes against Bullet's ray test on the same boxes",
                        "RaycastAmong10000Boxes", "BulletRayTestOnTheSameBoxes", 1.5);
    reporter.PrintRatio("fixed step with 1,000 touching pairs against Bullet's detection pass alone",
                        "FixedStepWith1000TouchingPairs", "BulletDetectionPassAlone", 1.5);
    engine::Scene::DestroyAll();
    return 0;
}
