/*
 * Drives a height-gradient and rim effect through the property blocks of a list of renderers. The
 * list is filled first, by SetUpAllSkRenderer or the Add methods; Setup then writes the starting
 * values and switches the shader keyword on, and the SetHeight methods change single values
 * afterwards. Renderers that have died stay in the list and are skipped.
 */
#include "scene/ModelHeihgtGradient.h"

#include <algorithm>

#include "core/log/Debuger.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void ModelHeihgtGradient::Setup() {
    // Starting from an empty block keeps values left by an earlier Setup out of this one.
    setLock = {};
    setLock.SetFloat("_RimIntensity", 0.8f);
    setLock.SetColor("_RimColor", s_initColor);
    setLock.SetFloat("_Use_HeightChange", 1);
    setLock.SetFloat("_Height", heightVal);
    setLock.SetFloat("_HeightChangeRange", 0.25f);
    setLock.SetFloat("_HeightChangePower", 6);
    setLock.SetColor("_HeightChangeColor", s_initColor);
    for (const auto& renderer : renderlist) {
        if (!renderer) continue;
        // Hands over the shared block as it is, without first reading the renderer's own block as
        // EditEach does.
        renderer->SetPropertyBlock(setLock);
        for (const auto& material : renderer->materials()) {
            // The keyword goes on the material because a property block carries only values.
            if (engine::IsAlive(material)) material->EnableKeyword("_HEIGHTCHANGE");
        }
    }
}

void ModelHeihgtGradient::SetUpAllSkRenderer() {
    // This also drops renderers added one by one, so the Add methods belong after this call.
    renderlist.clear();
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) renderlist.emplace_back(renderer);
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) renderlist.emplace_back(renderer);
}

void ModelHeihgtGradient::AddOnce(engine::Renderer* renderer) {
    const engine::Weak<engine::Renderer> added(renderer);
    if (std::find(renderlist.begin(), renderlist.end(), added) == renderlist.end()) renderlist.push_back(added);
}

bool ModelHeihgtGradient::HasRenderers() const {
    // Only an empty list fails; one whose renderers have all died passes, and the edit then does
    // nothing.
    if (!renderlist.empty()) return true;
    Debuger::Error(kNoRenderer);
    return false;
}

template <class Edit>
void ModelHeihgtGradient::EditEach(Edit edit) {
    engine::MaterialPropertyBlock block;
    for (const auto& renderer : renderlist) {
        if (!renderer) continue;
        renderer->GetPropertyBlock(block);
        edit(block);
        renderer->SetPropertyBlock(block);
    }
}

void ModelHeihgtGradient::SetHeight(float height) {
    if (!HasRenderers()) return;
    EditEach([height](engine::MaterialPropertyBlock& block) { block.SetFloat("_Height", height); });
}

void ModelHeihgtGradient::SetHeightAndRim(float height, float rim) {
    if (!HasRenderers()) return;
    EditEach([height, rim](engine::MaterialPropertyBlock& block) {
        block.SetFloat("_RimIntensity", rim);
        block.SetFloat("_Height", height);
    });
}

}  // namespace Qolibs
