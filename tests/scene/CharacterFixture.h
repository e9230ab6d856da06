/*
 * Builds small character trees in code, so that tests need no model files. Each renderer helper
 * makes a named child object under a given parent, adds a renderer to it and hands it a list of
 * materials, which the material helpers can supply. The helpers are static and keep no state; the
 * pointers they return are plain references to objects in the scene, and the scene fixture beneath
 * this class brackets each test.
 */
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
#include "scene/MemoryLoader.h"

namespace Qolibs::testing {

class CharacterFixture : public engine::testing::SceneFixture {
protected:
    // The shader is looked up by name before it is registered, so repeated calls share one shader
    // while each call returns a new material. Changing a keyword or value on one material
    // therefore leaves the others alone.
    static engine::MaterialPtr Mat(const std::string& name = "Char/Body") {
        auto shader = engine::Shader::Find(name);
        if (!shader) shader = engine::Shader::RegisterNamed(name);
        return std::make_shared<engine::Material>(shader);
    }
    // The materials are separate objects with the same default shader. A count of zero or less
    // gives an empty list.
    static std::vector<engine::MaterialPtr> Mats(int count) {
        std::vector<engine::MaterialPtr> made;
        for (int i = 0; i < count; ++i) made.push_back(Mat());
        return made;
    }
    // The parent must not be null, since its transform is used directly.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        auto* child = engine::GameObject::Create(name);
        child->transform().SetParent(&parent->transform());
        return child;
    }
    static engine::SkinnedMeshRenderer* Skinned(engine::GameObject* parent, const std::string& name,
                                                std::vector<engine::MaterialPtr> shared, const std::string& mesh) {
        auto* renderer = Child(parent, name)->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMaterials(std::move(shared));
        // With an empty mesh name the renderer gets no shared mesh at all, not a mesh without a
        // name.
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
