// The camera registry's World2UI over 10,000 world points, against a plain glm loop doing the
// same work: the scene camera's view and projection to a screen point, then the UI camera's
// inverse to a ray through that pixel, met with the parent rectangle's plane and taken into its
// local space. The reference computes its matrices once; the registry derives them per call, as
// a script's call does.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "RatioReporter.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scene/CameraMgr.h"

namespace {

// Two benchmarks take the same points through the same cameras and parent rectangle, one by
// calling the registry and one with matrices worked out beforehand. The scene they share is built
// by whichever asks first and is then kept, so neither may move a camera or the parent. Each adds
// up the resulting coordinates so that the work has a visible result.
constexpr int kPoints = 10000;
constexpr float kWidth = 1920;
constexpr float kHeight = 1080;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// Building this sets the screen size and registers both cameras with the registry, which must
// happen before World2UI is measured. The pointers refer to objects owned by the engine's scene;
// nothing here destroys them.
struct Scene {
    Scene() {
        engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        sceneCamera = engine::GameObject::Create("scene")->AddComponent<engine::Camera>();
        sceneCamera->transform().SetPosition({0, 5, -20});
        sceneCamera->transform().SetEulerAngles({15, 0, 0});
        uiCamera = engine::GameObject::Create("ui")->AddComponent<engine::Camera>();
        uiCamera->transform().SetPosition({0, 0, -100});
        parent = engine::GameObject::Create("parent")->AddComponent<engine::RectTransform>();
        Qolibs::CameraMgr::Ins()->SetDefSceneCamera(sceneCamera);
        Qolibs::CameraMgr::Ins()->SetUICamera(uiCamera);
        for (int i = 0; i < kPoints; ++i) {
            // The three remainders spread the points over x from -10 to 9.8, y from 0 to 3.6 and z
            // from 0 to 26. For example, i = 250 gives (0, 2.8, 19).
            points.push_back({static_cast<float>(i % 100) * 0.2f - 10, static_cast<float>(i % 37) * 0.1f,
                              static_cast<float>(i % 53) * 0.5f});
        }
    }
    engine::Camera* sceneCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::RectTransform* parent = nullptr;
    std::vector<engine::Vector3> points;
};

// The local static is constructed on the first call, so repetitions and both benchmarks reuse one
// set of objects.
Scene& Shared() {
    static Scene scene;
    return scene;
}

void World2UIRegistry(benchmark::State& state) {
    Scene& scene = Shared();
    Qolibs::CameraMgr& mgr = *Qolibs::CameraMgr::Ins();
    for (auto _ : state) {
        float sum = 0;
        for (const engine::Vector3& p : scene.points) {
            const engine::Vector2 local = mgr.World2UI(p, scene.parent);
            sum += local.x + local.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(World2UIRegistry)->Apply(Repeated);

void World2UIGlm(benchmark::State& state) {
    Scene& scene = Shared();
    // Matrices apply from right to left: world to camera first, then projection.
    const glm::mat4 sceneViewProjection =
        scene.sceneCamera->projectionMatrix().m * scene.sceneCamera->worldToCameraMatrix().m;
    const glm::mat4 uiInverse =
        glm::inverse(scene.uiCamera->projectionMatrix().m * scene.uiCamera->worldToCameraMatrix().m);
    const glm::mat4 parentToWorld = scene.parent->localToWorldMatrix().m;
    const glm::mat4 worldToParent = glm::inverse(parentToWorld);
    // The fourth column holds the translation, which is the parent's origin and so a point on its
    // plane.
    const glm::vec3 planePoint(parentToWorld[3]);
    // A w of 0 keeps the translation out of a direction. The sign of the normal does not matter,
    // since it cancels in the division that gives the distance.
    const glm::vec3 normal = glm::normalize(glm::vec3(parentToWorld * glm::vec4(0, 0, -1, 0)));
    for (auto _ : state) {
        float sum = 0;
        for (const engine::Vector3& p : scene.points) {
            const glm::vec4 clip = sceneViewProjection * glm::vec4(p.x, p.y, p.z, 1);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Two depths at the same pixel give two points on one ray. Each must be divided by its
            // own w before they are subtracted.
            const glm::vec4 nearPoint = uiInverse * glm::vec4(ndc, -1, 1);
            const glm::vec4 farPoint = uiInverse * glm::vec4(ndc, 1, 1);
            const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
            const glm::vec3 direction = glm::normalize(glm::vec3(farPoint) / farPoint.w - origin);
            // With the origin 100 in front of the plane, a direction of (0, 0, 1) and a normal of
            // (0, 0, -1), this is -100 / -1 = 100.
            const float distance = glm::dot(planePoint - origin, normal) / glm::dot(direction, normal);
            const glm::vec4 local = worldToParent * glm::vec4(origin + direction * distance, 1);
            sum += local.x + local.y;
        }
        // Using the sum keeps the compiler from dropping the loop that produced it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(World2UIGlm)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("World2UI over 10,000 points", "World2UIRegistry", "World2UIGlm", 2.0);
    return 0;
}
