// The canvas update of 1,000 dirty texts of 20 characters at 30 px (layout by the text generator,
// the mesh built from it, materials and depths) against laying the same characters out with
// FreeType directly: a glyph load per character and the pen moved by its advance. Each round
// gives every text new characters, so that every text is dirty at every update.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FreeTypePen.h"
#include "RatioReporter.h"
#include "engine/font/FontRegistry.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kSize = 30;

// Two sets of texts, used in turns.
const std::vector<std::string>& Texts(int round) {
    static const std::vector<std::vector<std::string>> sets = [] {
        const std::string letters = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
        std::vector<std::vector<std::string>> made(2);
        for (int set = 0; set < 2; ++set) {
            for (int t = 0; t < kTexts; ++t) {
                std::string text;
                for (int c = 0; c < 20; ++c) text.push_back(letters[(t * 7 + c * 13 + set * 5) % letters.size()]);
                made[set].push_back(text);
            }
        }
        return made;
    }();
    return sets[round % 2];
}

void CanvasUpdate(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Screen::SetSize(1920, 1080);
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    std::vector<engine::Text*> texts;
    for (int t = 0; t < kTexts; ++t) {
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform().SetParent(&canvas->transform());
        label->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 400});
        texts.push_back(label->AddComponent<engine::Text>());
        texts.back()->SetFontSize(kSize);
    }
    engine::Canvas::ForceUpdateCanvases();
    int round = 0;
    for (auto _ : state) {
        const auto& next = Texts(++round);
        for (int t = 0; t < kTexts; ++t) texts[t]->SetText(next[t]);
        engine::Canvas::ForceUpdateCanvases();
    }
    engine::Scene::DestroyAll();
}
BENCHMARK(CanvasUpdate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void FreeTypeLayout(benchmark::State& state) {
    qobench::FreeTypePen pen(engine::FontRegistry::DejaVuSans().regular, kSize);
    int round = 0;
    for (auto _ : state) {
        for (const auto& text : Texts(++round)) pen.Layout(text);
    }
}
BENCHMARK(FreeTypeLayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("canvas update of 1,000 dirty texts of 20 characters over FreeType directly", "CanvasUpdate",
                        "FreeTypeLayout", 0.12);
    return 0;
}
