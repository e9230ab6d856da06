// The flight of 1,000 homing copies (EffectRandomSet, wobbling in all three axes), one engine
// frame per iteration, against the same arithmetic on plain structs: distance to the aim, the
// speed rescale, the wobble offset, the step towards the aim and the turn to face the new point.
// What the components, their transforms and the frame add to the flight's own maths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "RatioReporter.h"
#include "engine/player/Player.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "render/EffectRandomSet.h"
#include "render/HomingMotion.h"

namespace {

using engine::Vector3;
using QoEffect::RandomMoveCoordinates;

constexpr int kCopies = 1000;
constexpr float kStep = 1.0f / 60;
// Far and long enough that no copy arrives or runs out of time while the benchmark runs.
const Vector3 kAim{0, 0, 1.0e6f};
constexpr float kAllTime = 1.0e9f;

// The settings every copy flies with, on the component and on the plain struct alike.
constexpr float kSpeed = 5;
constexpr float kHeightRate = 0.2f;
constexpr float kReduceDistance = 1;

struct Copies {
    Copies() {
        engine::Debug::SetConsoleEnabled(false);
        engine::Player::SetFixedStep(true);
        engine::Random::InitState(1);
        auto* target = engine::GameObject::Create("target");
        target->transform().SetPosition(kAim);
        for (int i = 0; i < kCopies; ++i) {
            auto* object = engine::GameObject::Create("copy");
            object->SetActive(false);
            object->transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
            auto* copy = object->AddComponent<QoEffect::EffectRandomSet>();
            copy->RandomMoveCoordinates = RandomMoveCoordinates::XYZ;
            copy->MoveMix = 0.5f;
            copy->MoveMax = 2;
            copy->RandomMoveSpeed = 3;
            copy->RandomRange = 0.2f;
            copy->HeightRate = kHeightRate;
            copy->ReduceDistance = kReduceDistance;
            copy->MoveSpeed = kSpeed;
            copy->BeginFixTime = kAllTime;
            copy->allTime = kAllTime;
            copy->InitSet(&target->transform(), false);
            object->SetActive(true);
            copies.push_back(copy);
        }
    }
    std::vector<QoEffect::EffectRandomSet*> copies;
};

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

void ComponentFlight1000(benchmark::State& state) {
    static Copies copies;
    const Vector3 start = copies.copies.front()->transform().position();
    for (auto _ : state) engine::Player::RunFrame();
    if (copies.copies.front()->transform().position() == start) state.SkipWithError("nothing moved");
}
BENCHMARK(ComponentFlight1000)->Apply(Repeated);

struct PlainCopy {
    Vector3 position;
    glm::quat rotation{1, 0, 0, 0};
    QoEffect::WobbleDraw wobble;
    Vector3 offset;
    Vector3 oldOffset;
    float speed = kSpeed;
    double startTime = 0;
};

void PlainFlight1000(benchmark::State& state) {
    std::vector<PlainCopy> copies(kCopies);
    for (int i = 0; i < kCopies; ++i) {
        PlainCopy& copy = copies[static_cast<size_t>(i)];
        copy.position = {static_cast<float>(i % 10), 0, static_cast<float>(i / 10)};
        copy.wobble = {1.2f, 0.8f, 0.7f, 0.9f, i % 2 ? 1 : -1, i % 3 ? 1 : -1, i % 5 ? 1 : -1};
    }
    double time = 0;
    for (auto _ : state) {
        time += kStep;
        for (PlainCopy& copy : copies) {
            const float distance = Vector3::Distance(copy.position, kAim);
            const auto flight = static_cast<float>(time - copy.startTime);
            if (distance < 0.01f || flight > kAllTime) continue;
            copy.speed = QoEffect::RescaledSpeed(copy.speed, distance, kAllTime);
            copy.offset = QoEffect::WobbleOffset(RandomMoveCoordinates::XYZ, copy.wobble, kHeightRate, flight, copy.offset);
            const Vector3 wobbleStep = copy.offset - copy.oldOffset;
            const Vector3 next = QoEffect::MoveTowards(copy.position, kAim, copy.speed * kStep) +
                                 wobbleStep * std::min(distance / kReduceDistance, 1.0f);
            const glm::vec3 direction = (next - copy.position).glm();
            if (glm::length(direction) > 1e-6f) {
                copy.rotation = glm::normalize(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
            }
            copy.position = next;
            copy.oldOffset = copy.offset;
        }
        benchmark::DoNotOptimize(copies.data());
    }
    if (copies.front().position == Vector3(0, 0, 0)) state.SkipWithError("nothing moved");
}
BENCHMARK(PlainFlight1000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("the flight of 1000 homing copies vs the same arithmetic on plain structs",
                        "ComponentFlight1000", "PlainFlight1000", 2.3);
    return 0;
}
