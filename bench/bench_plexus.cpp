// The plexus pass over 1,000 live particles, one engine frame per iteration, against a plain
// pairwise squared-distance loop over the same positions: what the component, its line copies and
// the frame add to the n × (n − 1) ÷ 2 distance tests. 200 close pairs are joined, below the
// 300-line budget, so every pass tests every pair.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "RatioReporter.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/player/Player.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/ParticlePlexus.h"
#include "render/lua/wrap_render.h"

namespace {

using engine::Vector3;

// One pass over 1,000 particles makes 1000 * 999 / 2 = 499,500 distance tests.
constexpr int kParticles = 1000;
constexpr int kClosePairs = 200;
constexpr float kMaxDistance = 1;

// Pairs 0.1 apart, 10 apart from each other, then lone particles further out.
std::vector<engine::Particle> Particles() {
    // Pair p sits at x = 10p and 10p + 0.1, so the last pair is at 1990. The lone particles start
    // at index 400, x = 9000, and go on in steps of 10. Only the two members of a pair are within
    // kMaxDistance, which makes the expected count exactly kClosePairs.
    std::vector<engine::Particle> particles;
    for (int p = 0; p < kClosePairs; ++p) {
        const auto x = static_cast<float>(10 * p);
        particles.push_back({{x, 0, 0}, 1, 1});
        particles.push_back({{x + 0.1f, 0, 0}, 1, 1});
    }
    for (int i = 2 * kClosePairs; i < kParticles; ++i)
        particles.push_back({{5000 + 10 * static_cast<float>(i), 0, 0}, 1, 1});
    return particles;
}

struct Plexus {
    Plexus() {
        engine::Debug::SetConsoleEnabled(false);
        engine::Player::SetFixedStep(true);
        engine::Random::InitState(1);
        Qolibs::RegisterRenderLua();
        auto* object = engine::GameObject::Create("plexus");
        // The object stays inactive while it is put together, so the plexus is switched on only
        // once its particles, line template and limits are set.
        object->SetActive(false);
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->SetParticles(Particles());
        auto* line = engine::GameObject::Create("line");
        // As a child of the plexus object, the template line is inactive along with it until the
        // end of the setup.
        line->transform().SetParent(&object->transform());
        plexus = object->AddComponent<Qolibs::ParticlePlexus>();
        plexus->lineRendererTemplate = line->AddComponent<engine::LineRenderer>();
        plexus->MaxDistance = kMaxDistance;
        plexus->lrVertexCount = 8;
        object->SetActive(true);
    }
    Qolibs::ParticlePlexus* plexus = nullptr;
};

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

void ComponentPlexus1000(benchmark::State& state) {
    // Static, so the scene is built once, outside the timed loop, and later repetitions reuse it.
    static Plexus plexus;
    for (auto _ : state) engine::Player::RunFrame();
    // Checks the result of the last frame: one line per close pair, 200 in all. Any other number
    // means the timed work was not the intended work.
    if (plexus.plexus->lineRenderers.size() != kClosePairs) state.SkipWithError("not every close pair was joined");
}
BENCHMARK(ComponentPlexus1000)->Apply(Repeated);

void PlainPairs1000(benchmark::State& state) {
    std::vector<Vector3> positions;
    // Positions come from the same generator as the component's particles, so both sides test the
    // same pairs.
    for (const auto& particle : Particles()) positions.push_back(particle.position);
    // Comparing squares avoids a root per pair: a close pair gives about 0.01 against a limit of
    // 1, and the nearest strangers, 9.9 apart, give about 98.
    const float maxSq = kMaxDistance * kMaxDistance;
    int joined = 0;
    for (auto _ : state) {
        // Reset on each pass, so the check after the loop sees one pass's count and not a running
        // total.
        joined = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Starting at i + 1 tests each pair once and never a particle against itself.
            for (std::size_t j = i + 1; j < positions.size(); ++j) {
                const Vector3 apart = positions[i] - positions[j];
                if (Vector3::Dot(apart, apart) <= maxSq) ++joined;
            }
        }
        benchmark::DoNotOptimize(joined);
    }
    if (joined != kClosePairs) state.SkipWithError("not every close pair was found");
}
BENCHMARK(PlainPairs1000)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("the plexus pass over 1000 live particles vs a plain pairwise distance loop",
                        "ComponentPlexus1000", "PlainPairs1000", 2.8);
    return 0;
}
