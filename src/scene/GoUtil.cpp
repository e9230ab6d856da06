#include "scene/GoUtil.h"

#include "engine/scene/GameObject.h"
#include "resources/cache/GoRefHandle.h"

namespace Qolibs {
namespace {

using SavedMap = std::unordered_map<int, engine::Vector3>;

SavedMap& SavedScales() {
    static SavedMap saved;
    return saved;
}

SavedMap& SavedPositions() {
    static SavedMap saved;
    return saved;
}

int HandleId(engine::GameObject& go) {
    auto* handle = go.GetComponent<GoRefHandle>();
    if (!handle) handle = go.AddComponent<GoRefHandle>();
    return handle ? handle->GetGOID() : 0;
}

template <class Read, class Write>
void HideOrRestore(engine::GameObject* go, bool beVisible, SavedMap& saved, const engine::Vector3& hidden, Read read, Write write) {
    if (!go) return;
    const int id = HandleId(*go);
    engine::Transform& transform = go->transform();
    if (!beVisible) {
        saved.try_emplace(id, (transform.*read)());
        (transform.*write)(hidden);
        return;
    }
    const auto found = saved.find(id);
    if (found == saved.end()) return;
    (transform.*write)(found->second);
    saved.erase(found);
}

}  // namespace

void GoUtil::ClearActiveGo(int goId) {
    SavedScales().erase(goId);
    SavedPositions().erase(goId);
}

void GoUtil::SetActiveLocal(engine::GameObject* go, bool beVisible) {
    HideOrRestore(go, beVisible, SavedPositions(), {100000, 100000, 100000}, &engine::Transform::localPosition,
                  &engine::Transform::SetLocalPosition);
}

void GoUtil::SetActiveScale(engine::GameObject* go, bool beVisible) {
    HideOrRestore(go, beVisible, SavedScales(), {0, 0, 0}, &engine::Transform::localScale, &engine::Transform::SetLocalScale);
}

void GoUtil::InstallForResources() { GoRefHandle::SetDestroyListener(&GoUtil::ClearActiveGo); }

engine::Transform* GoUtil::FindNameInChilds(engine::Transform* trans, std::string_view name) {
    if (trans == nullptr || !trans->gameObject()->activeInHierarchy()) return nullptr;
    if (trans->gameObject()->name() == name) return trans;
    for (int i = 0; i < trans->childCount(); ++i) {
        if (engine::Transform* found = FindNameInChilds(trans->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace Qolibs
