// Laying out 1,000 different texts of 20 characters at 30 px with the text generator (rich text
// on, wrapping in a 200 px rectangle) against the plain layout of the same characters over glyph
// metrics read once: a table read per character, a line break at the width, the glyph's box kept.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FreeTypePen.h"
#include "RatioReporter.h"
#include "engine/font/FontRegistry.h"
#include "engine/font/TextGenerator.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kSize = 30;

const std::vector<std::u16string>& Texts() {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> made;
        const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
        for (int t = 0; t < kTexts; ++t) {
            std::u16string text;
            for (int c = 0; c < 20; ++c) text.push_back(letters[(t * 7 + c * 13) % letters.size()]);
            made.push_back(text);
        }
        return made;
    }();
    return texts;
}

void GeneratorLayout(benchmark::State& state) {
    engine::TextGenerationSettings settings;
    settings.font = engine::FontRegistry::Default();
    settings.fontSize = kSize;
    settings.generationExtents = {200, 400};
    engine::TextGenerator generator;
    for (auto _ : state) {
        for (const auto& text : Texts()) {
            generator.Populate(text, settings);
            benchmark::DoNotOptimize(generator.verts().data());
        }
    }
}
BENCHMARK(GeneratorLayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void CachedLayout(benchmark::State& state) {
    qobench::CachedPen pen(engine::FontRegistry::DejaVuSans().regular, kSize);
    for (auto _ : state) {
        for (const auto& text : Texts()) pen.Layout(text, 200);
    }
}
BENCHMARK(CachedLayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("1,000 texts of 20 characters, generator over the plain layout of cached glyphs",
                        "GeneratorLayout", "CachedLayout", 3.0);
    return 0;
}
