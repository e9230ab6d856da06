#pragma once
// The material instances a character component's own collection made: they die with the
// component, each once, however often a second collection listed them again. Main thread only.
#include <set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"

namespace Qolibs {

class MaterialInstances {
public:
    void Add(const engine::MaterialPtr& material) { mMade.push_back(material); }
    // Only while the game runs; an editing session keeps what it shows.
    void DestroyAll() {
        if (!engine::Application::isPlaying()) return;
        std::set<const engine::Material*> destroyed;
        for (const auto& material : mMade) {
            if (destroyed.insert(material.get()).second) material->Destroy();
        }
        mMade.clear();
    }

private:
    std::vector<engine::MaterialPtr> mMade;
};

}  // namespace Qolibs
