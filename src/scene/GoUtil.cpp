#include "scene/GoUtil.h"

#include "engine/scene/GameObject.h"

namespace Qolibs {

engine::Transform* GoUtil::FindNameInChilds(engine::Transform* trans, std::string_view name) {
    if (trans == nullptr || !trans->gameObject()->activeInHierarchy()) return nullptr;
    if (trans->gameObject()->name() == name) return trans;
    for (int i = 0; i < trans->childCount(); ++i) {
        if (engine::Transform* found = FindNameInChilds(trans->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace Qolibs
