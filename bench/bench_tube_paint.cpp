// The painter's cost per frame at a long stroke: with 1,000 stroke points, each new point reduces
// the whole stroke (Ramer-Douglas-Peucker at the painter's default 0.15) and the tube's mesh is
// rebuilt from the reduced points; printed as a ratio to building that tube's mesh once from the
// same reduced points, which is the least a frame that changes the tube must do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "RatioReporter.h"
#include "engine/render/TubeMesh.h"
#include "engine/splines/PointReduction.h"

namespace {

constexpr int kStrokePoints = 1000;
constexpr float kTolerance = 0.15f;

void Repeated(benchmark::internal::Benchmark* bench) { bench->Repetitions(7)->ReportAggregatesOnly(true); }

// A hand-drawn wave 10 units before the camera: points a few pixels apart, as a mouse gives them.
std::vector<engine::Vector3> Stroke() {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kStrokePoints; ++i) {
        const float t = static_cast<float>(i) * 0.01f;
        points.push_back({t, std::sin(t * 3) + 0.02f * std::sin(t * 40), 10});
    }
    return points;
}

const engine::TubeShape kShape{.radius = 0.05f, .edgeCount = 12, .normalMode = 0, .capMode = 3};

void PaintFrame(benchmark::State& state) {
    const std::vector<engine::Vector3> stroke = Stroke();
    std::vector<engine::Vector3> reduced;
    reduced.reserve(512);
    engine::TubeMesh mesh;
    for (auto _ : state) {
        engine::ReducePoints(stroke, kTolerance, reduced);
        mesh.Build(reduced, {}, kShape);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["reduced"] = static_cast<double>(reduced.size());
}
BENCHMARK(PaintFrame)->Apply(Repeated);

void BuildOnce(benchmark::State& state) {
    std::vector<engine::Vector3> reduced;
    engine::ReducePoints(Stroke(), kTolerance, reduced);
    engine::TubeMesh mesh;
    for (auto _ : state) {
        mesh.Build(reduced, {}, kShape);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BuildOnce)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("A painting frame at 1,000 stroke points against one build of its tube", "PaintFrame", "BuildOnce",
                        8.0);
    return 0;
}
