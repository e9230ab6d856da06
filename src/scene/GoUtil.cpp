/*
 * Static helpers over scene objects: hiding and restoring, layers, image hit testing, sprites,
 * layout and search by name. Hiding saves an object's local position or scale in a static map
 * under its GoRefHandle id; restoring writes the value back and erases the entry. The two ways of
 * hiding have separate maps, so neither disturbs the other's saved value. InstallForResources
 * registers ClearActiveGo as the destroy listener of the handles, which ties the entries to the
 * life of their objects.
 */
#include "scene/GoUtil.h"

#include <string>

#include "core/log/Debuger.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "resources/cache/GoRefHandle.h"

namespace Qolibs {
namespace {

using SavedMap = std::unordered_map<int, engine::Vector3>;

constexpr std::string_view kNoSuchLayer = "Layer中不存在，请手动添加";

SavedMap& SavedScales() {
    static SavedMap saved;
    return saved;
}

SavedMap& SavedPositions() {
    static SavedMap saved;
    return saved;
}

// A handle is added on first use, so even a restore call on an object that was never hidden leaves
// a GoRefHandle on it.
int HandleId(engine::GameObject& go) {
    auto* handle = go.GetComponent<GoRefHandle>();
    if (!handle) handle = go.AddComponent<GoRefHandle>();
    return handle ? handle->GetGOID() : 0;
}

// Shared body of both hide-and-restore calls; read and write are pointers to the Transform getter
// and setter, so one template serves position and scale.
template <class Read, class Write>
void HideOrRestore(engine::GameObject* go, bool beVisible, SavedMap& saved, const engine::Vector3& hidden, Read read, Write write) {
    if (!go) return;
    const int id = HandleId(*go);
    engine::Transform& transform = go->transform();
    if (!beVisible) {
        // try_emplace keeps an existing entry, so hiding twice doesn't save the hidden value over
        // the real one. With scale 2, hidden to 0 and hidden again, the entry still holds 2 and
        // the restore writes 2.
        saved.try_emplace(id, (transform.*read)());
        (transform.*write)(hidden);
        return;
    }
    const auto found = saved.find(id);
    // Showing an object that wasn't hidden this way leaves its transform alone.
    if (found == saved.end()) return;
    (transform.*write)(found->second);
    // Once the entry is gone, the next hide saves the placement the object has by then.
    saved.erase(found);
}

}  // namespace

void GoUtil::ClearActiveGo(int goId) {
    SavedScales().erase(goId);
    SavedPositions().erase(goId);
}

void GoUtil::SetActiveLocal(engine::GameObject* go, bool beVisible) {
    // The active flag isn't touched; the object only moves to 100000 on each local axis.
    HideOrRestore(go, beVisible, SavedPositions(), {100000, 100000, 100000}, &engine::Transform::localPosition,
                  &engine::Transform::SetLocalPosition);
}

void GoUtil::SetActiveScale(engine::GameObject* go, bool beVisible) {
    HideOrRestore(go, beVisible, SavedScales(), {0, 0, 0}, &engine::Transform::localScale, &engine::Transform::SetLocalScale);
}

const std::unordered_map<int, engine::Vector3>& GoUtil::ActiveLocalPosition() { return SavedPositions(); }
const std::unordered_map<int, engine::Vector3>& GoUtil::ActiveScale() { return SavedScales(); }

void GoUtil::SetComponentEnable(engine::MonoBehaviour& component, bool enable) { component.SetEnabled(enable); }

void GoUtil::ChangeLayer(engine::GameObject& go, std::string_view targetLayer) {
    const int layer = engine::LayerMask::NameToLayer(targetLayer);
    // Returning here logs the name that was asked for, where ChangeLayer02 would log only the
    // number.
    if (layer == -1) {
        Debuger::Log(std::string(kNoSuchLayer) + std::string(targetLayer));
        return;
    }
    ChangeLayer02(go, layer);
}

void GoUtil::ChangeLayer02(engine::GameObject& go, int layerIdx) {
    if (layerIdx < 0 || layerIdx > 31) {
        Debuger::Log(std::string(kNoSuchLayer) + std::to_string(layerIdx));
        return;
    }
    go.SetLayer(layerIdx);
    engine::Transform& transform = go.transform();
    for (int i = 0; i < transform.childCount(); ++i) ChangeLayer02(*transform.GetChild(i)->gameObject(), layerIdx);
}

void GoUtil::SetNotRectImage(engine::Image* img, float alpha) {
    if (img != nullptr) img->SetAlphaHitTestMinimumThreshold(alpha);
}

void GoUtil::SetNotRectImage(engine::GameObject& go, float alpha) { SetNotRectImage(go.GetComponent<engine::Image>(), alpha); }

std::vector<engine::Transform*> GoUtil::GetComsInChildren(engine::GameObject* go) {
    if (go == nullptr) return {};
    return go->GetComponentsInChildren<engine::Transform>(true);
}

std::vector<engine::Renderer*> GoUtil::GetRendererComsInChildren(engine::GameObject* go) {
    if (go == nullptr) return {};
    return go->GetComponentsInChildren<engine::Renderer>(true);
}

void GoUtil::SetSpriteRendererByTexture(engine::SpriteRenderer* spriteRenderer,
                                        const std::shared_ptr<engine::Texture2D>& texture2D) {
    if (spriteRenderer == nullptr) return;
    // A null texture gives a 0 by 0 rectangle, and the sprite is still created and set.
    const engine::Rect whole{0, 0, static_cast<float>(texture2D ? texture2D->width() : 0),
                             static_cast<float>(texture2D ? texture2D->height() : 0)};
    spriteRenderer->SetSprite(engine::Sprite::Create(texture2D, whole, {0.5f, 0.5f}));
}

void GoUtil::UpdateSize(engine::GameObject& go) {
    for (engine::RectTransform* rect : go.GetComponentsInChildren<engine::RectTransform>(true)) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

// Passing the root keeps the whole hierarchy that go belongs to, its parents and siblings
// included.
void GoUtil::KeepAcrossScenes(engine::GameObject& go) { engine::Object::DontDestroyOnLoad(go.transform().root().gameObject()); }

void GoUtil::InstallForResources() { GoRefHandle::SetDestroyListener(&GoUtil::ClearActiveGo); }

engine::Transform* GoUtil::FindNameInChilds(engine::Transform* trans, std::string_view name) {
    // An inactive object ends the search of its whole branch, since none of its descendants can be
    // active in the hierarchy either.
    if (trans == nullptr || !trans->gameObject()->activeInHierarchy()) return nullptr;
    if (trans->gameObject()->name() == name) return trans;
    for (int i = 0; i < trans->childCount(); ++i) {
        if (engine::Transform* found = FindNameInChilds(trans->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace Qolibs
