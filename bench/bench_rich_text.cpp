// A rich text label of 2,000 characters carrying 50 tags (emoji, links, texture placeholders and
// underlined runs): its parse and mesh rebuild, against the plain layout of the same characters
// drawn into a plain label's mesh. The rich text must write that mesh too, so the ratio is what the
// markup, the element model, the emoji offsets, the placeholder collapse and the underline strips
// cost over the same work without them. The bare layout (no mesh) is printed for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "RatioReporter.h"
#include "core/text/Utf8.h"
#include "engine/assets/TextAsset.h"
#include "engine/font/TextGenerator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "ui/richtext/RichText.h"

namespace {

constexpr int kCharacters = 2000;
constexpr int kTags = 50;

struct Texts {
    std::string markup;
    std::string plain;
};

const Texts& Made() {
    static const Texts texts = [] {
        const char* tags[] = {"<smile>", "<0x01|shop=buy now>", "<0x02|32|32=ui/icon/a.png>",
                              "<material=UnderLine|>marked</material>"};
        const char* plainOf[] = {"", "buy now", "", "marked"};
        Texts made;
        const std::string words = "the quick brown fox jumps over the lazy dog ";
        for (int tag = 0; tag < kTags; ++tag) {
            const std::string run = words.substr(0, 12 + tag % 6);
            made.markup += run + tags[tag % 4];
            made.plain += run + plainOf[tag % 4];
        }
        // Plain words up to the length, in both.
        for (std::size_t at = 0; made.markup.size() < kCharacters; at = (at + 1) % words.size()) {
            made.markup += words[at];
            made.plain += words[at];
        }
        return made;
    }();
    return texts;
}

// A label of the benchmark's size and font size showing `text`.
template <class Kind>
Kind* MakeLabel(const char* name, const std::string& text) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 2000});
    auto* made = object->AddComponent<Kind>();
    made->SetFontSize(20);
    made->SetText(text);
    return made;
}

Qolibs::RichText* Label() {
    static Qolibs::RichText* label = [] {
        auto loader = std::make_shared<qotest::FakeLoader>();
        const std::string table = Qolibs::RichTextManager::Instance()->ConfigName;
        loader->assets[table] = std::make_shared<engine::TextAsset>(table, "name\tframe\tindex\nsmile\t2\t3\n");
        Qolibs::ResMgr::Ins()->SetLoader(loader);
        return MakeLabel<Qolibs::RichText>("label", Made().markup);
    }();
    return label;
}

void RichTextParseAndRebuild(benchmark::State& state) {
    Qolibs::RichText* label = Label();
    for (auto _ : state) {
        label->SetVerticesDirty();  // the parse
        label->Rebuild();           // the mesh
        benchmark::DoNotOptimize(label->canvasRenderer().mesh().vertices.data());
    }
    state.counters["tags"] = static_cast<double>(label->elements().size() + label->underlines().size());
}
BENCHMARK(RichTextParseAndRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PlainLayout(benchmark::State& state) {
    Qolibs::RichText* label = Label();
    const std::u16string plain = Qolibs::ToUtf16(Made().plain);
    const auto settings = label->GetGenerationSettings(label->rectTransform().rect().size());
    engine::TextGenerator generator;
    for (auto _ : state) {
        generator.Populate(plain, settings);
        benchmark::DoNotOptimize(generator.verts().data());
    }
}
BENCHMARK(PlainLayout)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same characters in a plain label, laid out and drawn into its interface mesh: a rebuild
// without the markup, the reference of the target: what the rich text adds to a label's rebuild.
void PlainLabelRebuild(benchmark::State& state) {
    static engine::Text* label = MakeLabel<engine::Text>("plain label", Made().plain);
    for (auto _ : state) {
        label->SetVerticesDirty();
        label->Rebuild();
        benchmark::DoNotOptimize(label->canvasRenderer().mesh().vertices.data());
    }
}
BENCHMARK(PlainLabelRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("2,000 characters with 50 tags: rich text parse and rebuild over a plain label's rebuild",
                        "RichTextParseAndRebuild", "PlainLabelRebuild", 4.0);
    reporter.PrintRatio("2,000 characters with 50 tags: rich text parse and rebuild over the bare layout (no mesh)",
                        "RichTextParseAndRebuild", "PlainLayout", std::nullopt);
    return 0;
}
