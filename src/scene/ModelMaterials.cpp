/*
 * Collects the materials of a character's renderers into one flat list and runs shader effects
 * over it: dissolve, transparency, frost, metal, outlines, a breathing glow and a render-queue
 * lift. Awake fills the list and counts MatLength, the stride at which a dissolve slot repeats
 * through it. Update applies changed dissolve values, while the other effects act when their
 * methods are called. The record and restore pairs match saved values to materials by list
 * position, so they rely on the list keeping its order in between. OnDestroy destroys the
 * materials that were collected as owned.
 */
#include "scene/ModelMaterials.h"

#include "engine/assets/FieldTable.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/Debuger.h"
#include "engine/render/LODGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/cache/OnlyPCLoader.h"

namespace Qolibs {
namespace {

constexpr const char* kMatCap = "_MatCap_Sampler";
constexpr const char* kCharactorState = "_CHARACTOR_STATE";
constexpr const char* kLightMapScale = "_Three_LightMap_RScale";
constexpr int kDofQueueLift = 2000;
// The pulse and the glow step as if the game ran at 60 frames a second.
constexpr float kStepsPerSecond = 60;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::shared_ptr<engine::Texture2D> LoadTexture(const char* path) {
    // The result is null both when nothing was loaded and when the asset is some other kind of
    // texture.
    return std::dynamic_pointer_cast<engine::Texture2D>(ModelMaterials::ResLoader->Load(path, engine::AssetKind::Texture));
}

// Checked access for the positions that ChangeMaterial gets from its callers: a bad one throws
// instead of reading outside the list.
template <class T>
T& At(std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    return list[static_cast<size_t>(index)];
}

template <class T>
const T& At(const std::vector<T>& list, int index) {
    // The cast only borrows the check above; the result is const again and nothing is written
    // through it.
    return At(const_cast<std::vector<T>&>(list), index);
}

}  // namespace

IALoader* ModelMaterials::ResLoader = OnlyPCLoader::Ins();
// Both arrays are indexed by the model type, so their entries must stay paired: 0 is _DISSOLVE
// with _DissolveValue, 1 is _ALPHATEST_ON with _Cutoff.
const std::array<const char*, 2> ModelMaterials::ShaderKeyWords{"_DISSOLVE", "_ALPHATEST_ON"};
const std::array<const char*, 2> ModelMaterials::ShaderValues{"_DissolveValue", "_Cutoff"};

std::shared_ptr<engine::Texture2D> ModelMaterials::FrostTex() { return LoadTexture(kFrostTexPath); }
std::shared_ptr<engine::Texture2D> ModelMaterials::MatcapTex() { return LoadTexture(kMatcapTexPath); }

// Dead materials are skipped but not removed, because removing them would shift the positions that
// the recorded values are matched by.
template <class Write>
void ModelMaterials::ForEachLive(Write write) const {
    for (const auto& material : MaterialList) {
        if (engine::IsAlive(material)) write(*material);
    }
}

// The count and the list are reset first because findMats only adds to them.
void ModelMaterials::Awake() {
    MatLength = 0;
    MaterialList.clear();
    modelTypeIndex = static_cast<int>(ModelTypeEnum);
    findMats();
}

// Appends the living materials in order and logs the others under the object's name. The owned
// flag marks materials to be destroyed with this component: findMats passes true for what
// materials() returns, findSharedMats passes false because shared materials are not this
// component's to destroy.
void ModelMaterials::Collect(const std::vector<MaterialPtr>& materials, bool owned) {
    for (const auto& material : materials) {
        if (!engine::IsAlive(material)) {
            Debuger::Error(std::string(kNullMaterialError) + gameObject()->name());
            continue;
        }
        MaterialList.push_back(material);
        if (owned) mOwned.Add(material);
    }
}

// Skinned renderers come before mesh renderers, and this order fixes each material's position in
// the list and so which dissolve slot it belongs to.
void ModelMaterials::findMats() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        const auto& materials = renderer->materials();
        Collect(materials, true);
        const auto& mesh = renderer->sharedMesh();
        // Materials of an _AutoLOD mesh are listed but not counted, which makes the count a
        // stride. A body with 3 materials and two _AutoLOD meshes with 3 each gives 9 entries and
        // a MatLength of 3, so slot 1 reaches entries 1, 4 and 7.
        if (engine::IsAlive(mesh) && !Contains(mesh->name(), "_AutoLOD")) MatLength += static_cast<int>(materials.size());
    }
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto& materials = renderer->materials();
        Collect(materials, true);
        const auto* parent = renderer->transform().parent();
        // For mesh renderers the parent's name decides: below a parent with Level in its name,
        // materials are listed but not counted.
        if (parent == nullptr || !Contains(parent->gameObject()->name(), "Level"))
            MatLength += static_cast<int>(materials.size());
    }
}

// Unlike findMats, this leaves _AutoLOD meshes and renderers below a Level parent out of the list
// as well as out of the count. It resets neither, so what it finds is added to what is already
// there.
void ModelMaterials::findSharedMats() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        const auto& mesh = renderer->sharedMesh();
        if (engine::IsAlive(mesh) && Contains(mesh->name(), "_AutoLOD")) continue;
        Collect(renderer->sharedMaterials(), false);
        MatLength += static_cast<int>(renderer->sharedMaterials().size());
    }
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto* parent = renderer->transform().parent();
        if (parent != nullptr && Contains(parent->gameObject()->name(), "Level")) continue;
        Collect(renderer->sharedMaterials(), false);
        MatLength += static_cast<int>(renderer->sharedMaterials().size());
    }
}

// A slot past the end of the list isn't due, and since its last value stays unchanged it remains
// pending until the list is long enough.
bool ModelMaterials::DissolveDue(int slot) const {
    return DissolveValue[slot] != LastDissolveValue[slot] && static_cast<int>(MaterialList.size()) > slot;
}

// Most frames change no slot: the scan calls nothing and keeps no frame of its own, and the first
// slot due hands the rest of the frame's slots to the step that writes them.
void ModelMaterials::Update() {
    // Read again each frame so that a changed ModelTypeEnum is in force before any dissolve is
    // written.
    modelTypeIndex = static_cast<int>(ModelTypeEnum);
    for (int slot = 0; slot < kDissolveSlots; ++slot) {
        if (DissolveDue(slot)) return ApplyDueDissolves(slot);
    }
}

// The slots before first were already found not to be due, so the loop needn't look at them again.
void ModelMaterials::ApplyDueDissolves(int first) {
    for (int slot = first; slot < kDissolveSlots; ++slot) {
        if (!DissolveDue(slot)) continue;
        const float value = DissolveValue[slot];
        ApplyDissolve(slot, value);
        // Recording the value is what keeps the slot from being written again on the next frame.
        LastDissolveValue[slot] = value;
    }
}

void ModelMaterials::ApplyDissolve(int slot, float value) {
    // The clamp keeps the index inside the two-entry arrays: a type above 1 uses the _ALPHATEST_ON
    // pair, a negative one the _DISSOLVE pair.
    const auto type = static_cast<size_t>(std::clamp(modelTypeIndex, 0, 1));
    const int count = static_cast<int>(MaterialList.size());
    for (int index = slot; index < count; index += MatLength) {
        if (auto& material = MaterialList[static_cast<size_t>(index)]; engine::IsAlive(material)) {
            if (value == kDissolveOff) {
                material->SetFloat(ShaderValues[type], 0);
                material->DisableKeyword(ShaderKeyWords[type]);
            } else {
                // Type 0 takes the value as it is; type 1 turns it into a falling cutoff, so 0
                // gives 1, 25 gives 0.75 and 100 gives 0.
                material->SetFloat(ShaderValues[type], type == 0 ? value : value * -0.01f + 1);
                material->EnableKeyword(ShaderKeyWords[type]);
            }
        }
        // With a stride of 0 the index would never advance and the loop would not end, so only the
        // slot's own material is written.
        if (MatLength <= 0) break;
    }
}

// Starts from each list position instead of only the dissolve slots, so every living material is
// reached whatever the stride is. DissolveValue and LastDissolveValue stay as they are, so Update
// writes a slot again only once its value changes.
void ModelMaterials::CloseDissolve() {
    for (int index = 0; index < static_cast<int>(MaterialList.size()); ++index) ApplyDissolve(index, kDissolveOff);
}

void ModelMaterials::SetModelLodEnable(bool enable) {
    for (auto* group : gameObject()->GetComponentsInChildren<engine::LODGroup>()) {
        const auto& node = group->transform();
        for (int i = 0; i < node.childCount(); ++i) {
            if (auto* child = node.GetChild(i)->gameObject(); child->name() == "_LOD_") {
                child->SetActive(enable);
                // Only the first direct child with this name is switched along with its group.
                break;
            }
        }
        group->SetEnabled(enable);
    }
}

void ModelMaterials::SetTranparency(float value) {
    ForEachLive([value](engine::Material& m) {
        // The keyword is on only below 1; a value of 1 still writes _Transparency but turns the
        // screen-door pattern off.
        m.SetFloat("_Transparency", value);
        m.SetKeyword("_SCREENDOOR_TRANSPARENCY", value < 1);
    });
}

void ModelMaterials::SetIsFrostEnable(bool isEnable) {
    // Fetched once before the loop and shared by all materials; switching off loads nothing.
    const auto frost = isEnable ? FrostTex() : nullptr;
    ForEachLive([&](engine::Material& m) {
        // Frost and metal use the same keyword, so switching either one off also ends the other.
        m.SetKeyword(kCharactorState, isEnable);
        if (!isEnable) return;
        m.SetTexture("_CharactorStateTex", frost);
        m.SetFloat("_Use_CharactorState", 1);
        m.SetFloat("_MetaEffect", 0);
    });
}

void ModelMaterials::SetFrostIntensity(float intensity) {
    ForEachLive([intensity](engine::Material& m) { m.SetFloat("_CharactorStateIntensity", intensity); });
}

bool ModelMaterials::HasTexProperty(const engine::Material& material, const std::string& name) {
    const auto names = material.GetTexturePropertyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void ModelMaterials::SetIsMetalEnable(bool isEnable) {
    ForEachLive([isEnable](engine::Material& m) {
        m.SetKeyword(kCharactorState, isEnable);
        // A material without the matcap property still gets the keyword, but none of the metal
        // values.
        if (!isEnable || !HasTexProperty(m, kMatCap)) return;
        // A matcap the material already has is kept; the default texture only fills a missing one.
        if (!engine::IsAlive(m.GetTexture(kMatCap))) m.SetTexture(kMatCap, MatcapTex());
        m.SetFloat("_Use_CharactorState", 1);
        // State intensity 0 with _MetaEffect 1 selects the metal look; SetIsFrostEnable writes 0
        // to _MetaEffect instead.
        m.SetFloat("_CharactorStateIntensity", 0);
        m.SetFloat("_MetaEffect", 1);
    });
}

void ModelMaterials::SetMetalIntensity(float intensity) {
    ForEachLive([intensity](engine::Material& m) { m.SetFloat("_MetaEffect", intensity); });
}

// Relies on RecordShaderTexValue having been called for _MatCap_Sampler, since all texture records
// share one list and the latest replaces the one before. With no record, the textures stay and
// only the keyword is switched off.
void ModelMaterials::OriginalNOMetaEffect() {
    RestoreShaderTex(kMatCap);
    ForEachLive([](engine::Material& m) { m.DisableKeyword(kCharactorState); });
}

void ModelMaterials::SetShaderValue(const MaterialPtr& m, const std::string& valueName, float value) {
    if (engine::IsAlive(m)) m->SetFloat(valueName, value);
}

void ModelMaterials::SetShaderValue(const MaterialPtr& m, const std::string& valueName,
                                    const std::shared_ptr<engine::Texture2D>& value) {
    if (engine::IsAlive(m)) m->SetTexture(valueName, value);
}

void ModelMaterials::SetShaderValue(const MaterialPtr& m, const std::string& valueName, const engine::Color& value) {
    if (engine::IsAlive(m)) m->SetColor(valueName, value);
}

std::shared_ptr<engine::Texture> ModelMaterials::GetShaderValue(const MaterialPtr& m, const std::string& valueName) {
    if (!engine::IsAlive(m) || !m->HasProperty(valueName)) return nullptr;
    return m->GetTexture(valueName);
}

// Opaque black is the answer for a dead material, an absent property and a property without a
// colour, so callers can't tell these apart from a real black.
engine::Color ModelMaterials::GetShaderValue_color(const MaterialPtr& m, const std::string& valueName) {
    constexpr engine::Color kOpaqueBlack{0, 0, 0, 1};
    if (!engine::IsAlive(m) || !m->HasProperty(valueName)) return kOpaqueBlack;
    return m->GetColor(valueName).value_or(kOpaqueBlack);
}

void ModelMaterials::SetOutlineColor(const std::string& propertyName, const engine::Color& newOutLineColor) {
    ForEachLive([&](engine::Material& m) { m.SetColor(propertyName, newOutLineColor); });
}

void ModelMaterials::RecordColorValue(const std::string& propertyName) {
    m_AllOldOutLineColors.clear();
    // Dead materials get an entry too, so that entry i belongs to material i when
    // RestoreColorValue pairs them. There is one record for all colour properties, so restore
    // under the name that was last recorded.
    for (const auto& material : MaterialList) m_AllOldOutLineColors.push_back(GetShaderValue_color(material, propertyName));
}

void ModelMaterials::RestoreColorValue(const std::string& propertyName) {
    // Taking the shorter length keeps both lists in range if the material list has changed size
    // since; with no record, nothing is written.
    const size_t count = std::min(MaterialList.size(), m_AllOldOutLineColors.size());
    for (size_t i = 0; i < count; ++i) SetShaderValue(MaterialList[i], propertyName, m_AllOldOutLineColors[i]);
}

void ModelMaterials::RecordShaderTexValue(const std::string& propertyName) {
    m_AllOldShaderTexs.clear();
    for (const auto& material : MaterialList) m_AllOldShaderTexs.push_back(GetShaderValue(material, propertyName));
}

void ModelMaterials::RestoreShaderTex(const std::string& propertyName) {
    const size_t count = std::min(MaterialList.size(), m_AllOldShaderTexs.size());
    for (size_t i = 0; i < count; ++i) {
        // A null recorded for a missing texture is passed on as well.
        if (engine::IsAlive(MaterialList[i])) MaterialList[i]->SetTexture(propertyName, m_AllOldShaderTexs[i]);
    }
}

void ModelMaterials::DofPrepare() {
    // The queues are recorded on the first call only, and each lift starts from that record. A
    // material recorded at 2000 goes to 4000 on every call, not to 6000 on the second.
    if (!m_originalRenderQueue) {
        auto& queues = m_originalRenderQueue.emplace();
        // A dead material gets the geometry queue as a filler, which keeps the later entries at
        // their materials' positions.
        for (const auto& material : MaterialList)
            queues.push_back(engine::IsAlive(material) ? material->renderQueue() : engine::Shader::kGeometryQueue);
    }
    const size_t count = std::min(MaterialList.size(), m_originalRenderQueue->size());
    for (size_t i = 0; i < count; ++i) {
        if (engine::IsAlive(MaterialList[i])) MaterialList[i]->SetRenderQueue((*m_originalRenderQueue)[i] + kDofQueueLift);
    }
}

// The record is kept after restoring, so a later DofPrepare lifts from the same original queues.
void ModelMaterials::RestoreRenderQueue() {
    if (!m_originalRenderQueue) return;
    const size_t count = std::min(MaterialList.size(), m_originalRenderQueue->size());
    for (size_t i = 0; i < count; ++i) {
        if (engine::IsAlive(MaterialList[i])) MaterialList[i]->SetRenderQueue((*m_originalRenderQueue)[i]);
    }
}

void ModelMaterials::SetFrameOutLine(bool isEnable) {
    if (!isEnable) {
        ForEachLive([](engine::Material& m) {
            m.SetInt("_Frame_OutLine", 0);
            m.SetInt("_StencilComp", 0);
            m.SetInt("_StencilRefValue", 0);
        });
        return;
    }
    // Switching on restarts the pulse from 0, rising, and overwrites colour, width factor,
    // brightness and speed, so values given to these fields beforehand are lost.
    m_frameOutLineBrightnessIsIncreasing = 1;
    Frame_OutLineSwitch = 0;
    FrameOutline_Color = {1, 0.5f, 0.5f, 1};
    FrameOutLineEnlargeFactor = 1.2f;
    FrameOutLineMaxBrightness = 1;
    FrameOutLineBreatheSpeed = 2;
    const engine::Color lit{FrameOutline_Color.r * FrameOutLineMaxBrightness, FrameOutline_Color.g * FrameOutLineMaxBrightness,
                            FrameOutline_Color.b * FrameOutLineMaxBrightness, FrameOutline_Color.a * FrameOutLineMaxBrightness};
    ForEachLive([&](engine::Material& m) {
        if (m.HasProperty("_Frame_OutLine")) m.SetInt("_Frame_OutLine", 1);
        // The frame's width follows the material's own outline: an _Outline_Width of 0.5 becomes
        // 0.6 at the factor 1.2.
        if (m.HasProperty("_FrameOutLineWidth"))
            m.SetFloat("_FrameOutLineWidth", m.GetFloat("_Outline_Width") * FrameOutLineEnlargeFactor);
        if (m.HasProperty("_FrameOutline_Color")) m.SetColor("_FrameOutline_Color", lit);
        if (m.HasProperty("_StencilComp")) m.SetInt("_StencilComp", 6);
        if (m.HasProperty("_StencilRefValue")) m.SetInt("_StencilRefValue", 1);
    });
}

void ModelMaterials::OutLineBreatheEffectAnimation() {
    // The direction turns only after the value has passed 0 or 1, so the pulse runs slightly
    // beyond each end before coming back.
    if (m_frameOutLineBrightnessIsIncreasing == -1 && Frame_OutLineSwitch < 0) m_frameOutLineBrightnessIsIncreasing = 1;
    else if (m_frameOutLineBrightnessIsIncreasing == 1 && Frame_OutLineSwitch > 1) m_frameOutLineBrightnessIsIncreasing = -1;
    // The step counts calls, not elapsed time. At speed 2 it is 1 / 120, so rising from 0 to 1
    // takes about 120 calls.
    Frame_OutLineSwitch += static_cast<float>(m_frameOutLineBrightnessIsIncreasing) / (FrameOutLineBreatheSpeed * kStepsPerSecond);
    ForEachLive([this](engine::Material& m) { m.SetFloat("_Frame_OutLine", Frame_OutLineSwitch); });
}

void ModelMaterials::SetWeakBreatheEffect(bool isEnable) {
    if (isEnable) {
        WeakBreathEffectGlobalIntensity = 1;
        m_WeakBreathEffectBrightnessIsIncreasing = 1;
        // One sweep from minimum to maximum takes about 60 calls; a range of 0.6 gives steps of
        // 0.01.
        m_increase_weakBreathe = (WeakBreathEffectMaxBrightness - WeakBreathEffectMinBrightness) / kStepsPerSecond;
        // An existing record that fits the list is kept, because enabling a second time would
        // otherwise record the 0 written below as the original value.
        if (m_originalEmission.empty() || m_originalEmission.size() != MaterialList.size()) {
            m_originalEmission.clear();
            for (const auto& material : MaterialList) {
                const bool has = engine::IsAlive(material) && material->HasProperty(kLightMapScale);
                // -1 marks a material that has nothing to restore, and the switch-off loop passes
                // over it.
                m_originalEmission.push_back(has ? material->GetFloat(kLightMapScale) : -1.0f);
            }
        }
        ForEachLive([](engine::Material& m) { m.SetFloat(kLightMapScale, 0); });
        return;
    }
    for (size_t i = 0; i < MaterialList.size(); ++i) {
        const auto& material = MaterialList[i];
        if (!engine::IsAlive(material)) continue;
        // Undoes whatever intensity WeakBreatheEffectAnimation wrote last.
        material->SetFloat("_Global_Intensity", 1);
        if (i < m_originalEmission.size() && m_originalEmission[i] != -1.0f)
            material->SetFloat(kLightMapScale, m_originalEmission[i]);
    }
}

// Takes one step per call between the minimum and maximum brightness, turning after a limit has
// been passed. It needs SetWeakBreatheEffect(true) beforehand, which sets the start value,
// direction and step.
void ModelMaterials::WeakBreatheEffectAnimation() {
    auto& direction = m_WeakBreathEffectBrightnessIsIncreasing;
    if (direction == -1 && WeakBreathEffectGlobalIntensity < WeakBreathEffectMinBrightness) direction = 1;
    else if (direction == 1 && WeakBreathEffectGlobalIntensity > WeakBreathEffectMaxBrightness) direction = -1;
    WeakBreathEffectGlobalIntensity += m_increase_weakBreathe * static_cast<float>(direction);
    ForEachLive([this](engine::Material& m) { m.SetFloat("_Global_Intensity", WeakBreathEffectGlobalIntensity); });
}

// Puts mats[i] at position posList[i], both in the material list and in the array of the first
// skinned renderer found, so each position must be valid in both. A position out of range, or
// fewer mats than positions, throws. Without a skinned renderer only the list changes.
void ModelMaterials::ChangeMaterial(const std::vector<int>& posList, const std::vector<MaterialPtr>& mats) {
    for (int i = 0; i < static_cast<int>(posList.size()); ++i) At(MaterialList, posList[i]) = At(mats, i);
    auto* renderer = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    if (renderer == nullptr) return;
    // This is a copy, so the changes reach the renderer only when the whole array is handed back.
    auto materials = renderer->materials();
    for (int i = 0; i < static_cast<int>(posList.size()); ++i) At(materials, posList[i]) = At(mats, i);
    renderer->SetMaterials(std::move(materials));
}

// Covers only what Collect marked as owned; materials brought in by ChangeMaterial or
// findSharedMats are left alone.
void ModelMaterials::OnDestroy() { mOwned.DestroyAll(); }

// ModelTypeEnum goes through a getter and setter because writing it has to update a second member,
// while the two colours are bound directly.
const engine::FieldTable<ModelMaterials>& ModelMaterials::Fields() {
    using M = ModelMaterials;
    // The type's index follows the type, as the inspector keeps them together.
    static const auto table = engine::FieldTable<M>()
                                  .Property(
                                      "ModelTypeEnum", [](const M& m) { return m.ModelTypeEnum; },
                                      [](M& m, ModelType type) {
                                          m.ModelTypeEnum = type;
                                          m.modelTypeIndex = static_cast<int>(type);
                                      })
                                  .Value("HighlightStateColor_outLine", &M::HighlightStateColor_outLine)
                                  .Value("WeakBreathEffect_Color", &M::WeakBreathEffect_Color);
    return table;
}

}  // namespace Qolibs
