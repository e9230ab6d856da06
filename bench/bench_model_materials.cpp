// The per-frame cost of the character-material component when nothing changed: 1,000 characters
// of 12 materials each run their dissolve-slot comparison, against a bare loop over the same
// eleven wanted and last-applied floats per character with the same list-size test.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "scene/ModelMaterials.h"

namespace {

constexpr int kCharacters = 1000;
constexpr int kMaterials = 12;

// The frame step, reachable from the benchmark.
class FrameModel final : public Qolibs::ModelMaterials {
public:
    using ModelMaterials::Update;
};

struct Characters {
    Characters() {
        auto shader = engine::Shader::RegisterNamed("Char/Bench");
        for (int c = 0; c < kCharacters; ++c) {
            auto* root = engine::GameObject::Create("hero");
            auto* body = engine::GameObject::Create("body");
            body->transform().SetParent(&root->transform());
            auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
            std::vector<engine::MaterialPtr> materials;
            for (int m = 0; m < kMaterials; ++m) materials.push_back(std::make_shared<engine::Material>(shader));
            skin->SetSharedMaterials(std::move(materials));
            skin->SetSharedMesh(std::make_shared<engine::Mesh>("body"));
            models.push_back(root->AddComponent<FrameModel>());
        }
        // One applied change first, so that every slot has a last-applied value of its own.
        for (auto* model : models) {
            model->DissolveValue[0] = 50;
            model->Update();
        }
    }
    std::vector<FrameModel*> models;
};

struct Plain {
    std::array<float, Qolibs::ModelMaterials::kDissolveSlots> wanted;
    std::array<float, Qolibs::ModelMaterials::kDissolveSlots> last;
    std::vector<int> list;
};

void UnchangedFrame(benchmark::State& state) {
    static Characters characters;
    for (auto _ : state) {
        for (auto* model : characters.models) model->Update();
        benchmark::ClobberMemory();
    }
}

void BareLoop(benchmark::State& state) {
    static const std::vector<Plain> plain = [] {
        std::vector<Plain> made(kCharacters);
        for (auto& p : made) {
            p.wanted.fill(100);
            p.last.fill(100);
            p.list.resize(kMaterials);
        }
        return made;
    }();
    for (auto _ : state) {
        int changed = 0;
        for (const auto& p : plain) {
            for (int slot = 0; slot < Qolibs::ModelMaterials::kDissolveSlots; ++slot) {
                if (p.wanted[slot] != p.last[slot] && static_cast<int>(p.list.size()) > slot) ++changed;
            }
        }
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Ours and the reference's runs taken in turn, so a change of machine state between two blocks of
    // runs cannot decide a ratio.
    qobench::RegisterPairs("UnchangedFrame", &UnchangedFrame, "BareLoop", &BareLoop, 15, 0.05);
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintPairedRatio("Unchanged frame of 1,000 characters, 12 materials", "UnchangedFrame", "BareLoop", 1.7);
    return 0;
}
