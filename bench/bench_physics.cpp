// The physics layer's hot paths, each against a reference measured in the same run:
//   1. a raycast among 10,000 boxes against a brute-force loop of analytic ray-box tests over the
//      same boxes (each reading its box's placement from the transform, as the cast's sync does),
//      and against the same loop over placements copied into a plain array;
//   2. a fixed step with 1,000 touching pairs (sync, detection, enter/stay bookkeeping and
//      delivery to a behaviour on every object) against Bullet's own detection pass alone over
//      the same 2,000 boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "RatioReporter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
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

struct Placement {
    Vector3 position;
    engine::Quaternion rotation;
    Vector3 half;
};

// Slab test in the box's own frame; the distance along the ray, or infinity.
float RayBox(const Vector3& origin, const Vector3& direction, const Placement& box) {
    const engine::Quaternion back = engine::Quaternion::Inverse(box.rotation);
    const Vector3 o = back * (origin - box.position);
    const Vector3 d = back * direction;
    float near = 0;
    float far = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {box.half.x, box.half.y, box.half.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(ds[axis]) < 1e-9f) {
            if (std::fabs(os[axis]) > hs[axis]) return std::numeric_limits<float>::infinity();
            continue;
        }
        float t1 = (-hs[axis] - os[axis]) / ds[axis];
        float t2 = (hs[axis] - os[axis]) / ds[axis];
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return std::numeric_limits<float>::infinity();
    }
    // A ray from inside a box does not hit it, as the engine's casts do not.
    return near > 0 ? near : std::numeric_limits<float>::infinity();
}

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
            placements.push_back({object->transform().position(), object->transform().rotation(), {0.5f, 0.5f, 0.5f}});
        }
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({spread(random), spread(random), spread(random)});
            directions.push_back(Vector3{spread(random), spread(random), spread(random)}.normalized());
        }
        engine::Physics::Raycast(origins[0], directions[0], nullptr);  // the first sync
    }

    std::vector<engine::BoxCollider*> boxes;
    std::vector<Placement> placements;
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;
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

void BruteForceFromTransforms(benchmark::State& state) {
    RayScene& scene = Rays();
    int i = 0;
    for (auto _ : state) {
        float best = std::numeric_limits<float>::infinity();
        for (const engine::BoxCollider* box : scene.boxes) {
            const engine::Transform& t = box->transform();
            const Vector3 scale = t.lossyScale();
            const Placement placement{t.TransformPoint(box->center()), t.rotation(),
                                      Vector3::Scale(box->size(), scale) * 0.5f};
            best = std::min(best, RayBox(scene.origins[i], scene.directions[i], placement));
        }
        benchmark::DoNotOptimize(best);
        i = (i + 1) % kRays;
    }
}
BENCHMARK(BruteForceFromTransforms)->Apply(Repeated);

void BruteForceOverAnArray(benchmark::State& state) {
    RayScene& scene = Rays();
    int i = 0;
    for (auto _ : state) {
        float best = std::numeric_limits<float>::infinity();
        for (const Placement& placement : scene.placements)
            best = std::min(best, RayBox(scene.origins[i], scene.directions[i], placement));
        benchmark::DoNotOptimize(best);
        i = (i + 1) % kRays;
    }
}
BENCHMARK(BruteForceOverAnArray)->Apply(Repeated);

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

        reference = std::make_unique<btCollisionWorld>(&dispatcher, broadphase.get(), &configuration);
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
    reporter.PrintRatio("raycast among 10,000 boxes against brute force from the transforms", "RaycastAmong10000Boxes",
                        "BruteForceFromTransforms", std::nullopt);
    reporter.PrintRatio("raycast among 10,000 boxes against brute force over an array", "RaycastAmong10000Boxes",
                        "BruteForceOverAnArray", std::nullopt);
    reporter.PrintRatio("fixed step with 1,000 touching pairs against Bullet's detection pass alone",
                        "FixedStepWith1000TouchingPairs", "BulletDetectionPassAlone", std::nullopt);
    engine::Scene::DestroyAll();
    return 0;
}
