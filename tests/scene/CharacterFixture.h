#pragma once
// Characters built in code: renderers with materials made in the test, a loader that answers the
// two state textures, and a clean scene around every test.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "resources/cache/IALoader.h"

namespace Qolibs::testing {

// Answers typed loads from a map of paths; everything else loads nothing.
class MapLoader final : public IALoader {
public:
    std::map<std::string, engine::AssetPtr> assets;

    engine::AssetPtr Load(const std::string& fname) override { return Find(fname); }
    engine::AssetPtr LoadWithPath(const std::string& fpath) override { return Find(fpath); }
    engine::AssetPtr Load(const std::string& fname, engine::AssetKind kind) override {
        auto asset = Find(fname);
        return asset && asset->kind() == kind ? asset : nullptr;
    }
    void UnLoad(const std::string&) override {}
    std::uint32_t LoadAysn(const std::string&, Qolibs::LoadCallback) override { return 0; }
    std::uint32_t LoadAysn(const std::string&, Qolibs::LoadCallback, Qolibs::LoadArg) override { return 0; }
    void CancelLoadAsync(std::uint32_t) override {}
    engine::GameObject* LoadGO(const std::string&) override { return nullptr; }

private:
    engine::AssetPtr Find(const std::string& path) const {
        const auto found = assets.find(path);
        return found == assets.end() ? nullptr : found->second;
    }
};

class CharacterFixture : public engine::testing::SceneFixture {
protected:
    static engine::MaterialPtr Mat(const std::string& name = "Char/Body") {
        auto shader = engine::Shader::Find(name);
        if (!shader) shader = engine::Shader::RegisterNamed(name);
        return std::make_shared<engine::Material>(shader);
    }
    static std::vector<engine::MaterialPtr> Mats(int count) {
        std::vector<engine::MaterialPtr> made;
        for (int i = 0; i < count; ++i) made.push_back(Mat());
        return made;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        auto* child = engine::GameObject::Create(name);
        child->transform().SetParent(&parent->transform());
        return child;
    }
    static engine::SkinnedMeshRenderer* Skinned(engine::GameObject* parent, const std::string& name,
                                                std::vector<engine::MaterialPtr> shared, const std::string& mesh) {
        auto* renderer = Child(parent, name)->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMaterials(std::move(shared));
        if (!mesh.empty()) renderer->SetSharedMesh(std::make_shared<engine::Mesh>(mesh));
        return renderer;
    }
    static engine::MeshRenderer* Meshed(engine::GameObject* parent, const std::string& name,
                                        std::vector<engine::MaterialPtr> shared) {
        auto* renderer = Child(parent, name)->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(shared));
        return renderer;
    }
};

}  // namespace Qolibs::testing
