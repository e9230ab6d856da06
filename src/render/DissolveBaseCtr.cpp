/*
 * Gathers materials from a list of renderers and switches, saves and restores their blend
 * settings. The renderers must be listed before FindMats or FindShadreMats runs, because only
 * those calls fill TargetMats. RecordOriginalRenderStatus belongs before any preset is applied,
 * and RestoreRenderState after. Records and materials are matched purely by index, so TargetMats
 * must not be reordered or have entries removed between recording and restoring.
 */
#include "render/DissolveBaseCtr.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

// A target set beforehand is kept. Materials come only from renderers already in AllRenders, so a
// subclass that calls SetAllRenders later has to collect again.
void DissolveBaseCtr::Init() {
    if (TargetTrans.get() == nullptr) TargetTrans = &transform();
    FindMats();
}

// Appends without looking for repeats, so a second call with the same object lists its renderers
// twice. Collect still takes each material once. TargetMats is not updated here.
void DissolveBaseCtr::SetAllRenders(engine::GameObject* obj) {
    if (obj == nullptr) {
        engine::Debug::LogError("DissolveBaseCtr.SetAllRenders: no object given");
        return;
    }
    for (engine::Renderer* renderer : obj->GetComponentsInChildren<engine::Renderer>()) AllRenders.emplace_back(renderer);
}

void DissolveBaseCtr::FindMats() { Collect(false); }

void DissolveBaseCtr::FindShadreMats() { Collect(true); }

// Adds to TargetMats without clearing it, so earlier materials keep their indices and existing
// records still line up. Calling both FindMats and FindShadreMats gathers the results of both into
// the one list.
void DissolveBaseCtr::Collect(bool shared) {
    for (const auto& weak : AllRenders) {
        engine::Renderer* renderer = weak.get();
        if (renderer == nullptr || renderer->IsDestroyed()) continue;
        const auto& materials = shared ? renderer->sharedMaterials() : renderer->materials();
        for (const auto& material : materials) {
            if (!engine::IsAlive(material)) continue;
            // Compares pointers, not contents: a material shared by two renderers is added once,
            // while two separate instances with equal settings are both kept.
            if (std::find(TargetMats.begin(), TargetMats.end(), material) == TargetMats.end()) TargetMats.push_back(material);
        }
    }
}

// Replaces any earlier records. Calling it after a preset has been applied would save the preset's
// values as the original ones.
void DissolveBaseCtr::RecordOriginalRenderStatus() {
    mOriginalRenderStatus.clear();
    for (const auto& material : TargetMats) {
        RenderState state;
        if (engine::IsAlive(material)) {
            state._shaderTag = material->GetTag(kRenderType);
            state._srcBlend = material->GetInt(kSrcBlend);
            state._DesBlend = material->GetInt(kDstBlend);
            state._ZWrite = material->GetInt(kZWrite);
            state._renderQueue = material->renderQueue();
        }
        // A dead material still gets a record, with default values, so that later records keep the
        // same index as their materials. RestoreRenderState skips that entry if the material is
        // still dead.
        mOriginalRenderStatus.push_back(state);
    }
}

void DissolveBaseCtr::RestoreRenderState() {
    if (mOriginalRenderStatus.size() != TargetMats.size()) {
        engine::Debug::LogWarning(std::string("DissolveBaseCtr.RestoreRenderState: ")
                                      .append(std::to_string(mOriginalRenderStatus.size()))
                                      .append(" records for ")
                                      .append(std::to_string(TargetMats.size()))
                                      .append(" materials; only the pairs both hold are restored"));
    }
    // With 2 records and 3 materials, the first two are restored and the third, collected after
    // recording, keeps its current state. The records are not cleared, so the same state can be
    // restored again.
    const size_t count = std::min(mOriginalRenderStatus.size(), TargetMats.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& material = TargetMats[i];
        if (!engine::IsAlive(material)) continue;
        const RenderState& state = mOriginalRenderStatus[i];
        material->SetOverrideTag(kRenderType, state._shaderTag);
        material->SetInt(kSrcBlend, state._srcBlend);
        material->SetInt(kDstBlend, state._DesBlend);
        material->SetInt(kZWrite, state._ZWrite);
        material->SetRenderQueue(state._renderQueue);
    }
}

// Works on the given material alone and saves nothing, so the previous state is lost unless it was
// recorded first. On a shared material the change reaches its other users.
void DissolveBaseCtr::SetupMaterialWithBlendMode(engine::Material* material, BlendMode mode) {
    if (material == nullptr) return;
    struct Preset {
        const char* renderType;
        int src, dst, zWrite, queue;
    };
    Preset preset{};
    switch (mode) {
        case BlendMode::Opaque: preset = {"", 1, 0, 1, static_cast<int>(engine::RenderQueue::Geometry)}; break;
        case BlendMode::Cutout: preset = {"TransparentCutout", 1, 0, 1, static_cast<int>(engine::RenderQueue::AlphaTest)}; break;
        case BlendMode::Fade:
        // Fade and Transparent get identical settings here; any difference between them has to
        // come from elsewhere.
        case BlendMode::Transparent: preset = {"Transparent", 5, 10, 0, static_cast<int>(engine::RenderQueue::Transparent)}; break;
        // Returning before the first write means an unknown mode cannot leave a material half
        // changed.
        default: return;
    }
    material->SetOverrideTag(kRenderType, preset.renderType);
    material->SetInt(kSrcBlend, preset.src);
    material->SetInt(kDstBlend, preset.dst);
    material->SetInt(kZWrite, preset.zWrite);
    material->SetRenderQueue(preset.queue);
}

// Logs one line per pass, with its index, name and whether it is enabled; a material with no
// passes logs nothing.
void DissolveBaseCtr::PrintAllPassName(const engine::Material* material) {
    if (material == nullptr) return;
    for (int i = 0; i < material->passCount(); ++i) {
        const std::string pass = material->GetPassName(i);
        engine::Debug::LogError(std::string("mat ")
                                    .append(std::to_string(i))
                                    .append(" passName = ")
                                    .append(pass)
                                    .append(", path status = ")
                                    .append(material->GetShaderPassEnabled(pass) ? "True" : "False"));
    }
}

void DissolveBaseCtr::PrintShaderPropertyStatus(const engine::Material* material) {
    if (material == nullptr) return;
    const auto line = [](const char* what, const std::string& value) { engine::Debug::LogError(std::string(what).append(value)); };
    line("shader._SrcBlend = ", std::to_string(material->GetInt(kSrcBlend)));
    line("shader._DstBlend = ", std::to_string(material->GetInt(kDstBlend)));
    line("shader._ZWrite = ", std::to_string(material->GetInt(kZWrite)));
    const int queue = material->renderQueue();
    const auto level = engine::RenderQueueName(queue);
    // Prints the queue's name when RenderQueueName returns one, otherwise the plain number.
    line("shader.renderQueue = ", level ? std::string(*level) : std::to_string(queue));
    line("shader.renderType = ", material->GetTag(kRenderType, "unknow"));
}

// The table is built on the first call and shared afterwards. mOriginalRenderStatus is not listed,
// so records exist only after RecordOriginalRenderStatus has run.
const engine::FieldTable<DissolveBaseCtr>& DissolveBaseCtr::Fields() {
    using D = DissolveBaseCtr;
    static const auto table = engine::FieldTable<D>()
                                  .Reference("TargetTrans", &D::TargetTrans)
                                  .ReferenceList("AllRenders", &D::AllRenders)
                                  .Value("TargetMats", &D::TargetMats)
                                  .Value("mShaderVariantName", &D::mShaderVariantName)
                                  .Value("mTargetLod", &D::mTargetLod);
    return table;
}

}  // namespace Qolibs
