/*
 * Hangs effect objects on named nodes of a character and can cancel the scale and rotation they
 * would inherit. EffectList and CharNodeNameList are paired by index, which OnCreate preserves
 * while dropping lost effects. SetChar attaches the effects after noting their former parents, and
 * RecoveParent puts them back. OnEnable collects the ancestors whose scales OnFrame then divides
 * out.
 */
#include "scene/CharAppendEffect.h"

#include "engine/assets/FieldTable.h"

#include "core/log/Debuger.h"
#include "scene/ModelMaterials.h"

namespace Qolibs {
namespace {

// Keeps local position, rotation and scale, as attaching to a node means.
void Reparent(engine::Transform& child, engine::Transform* parent) { child.SetParent(parent, false); }

}  // namespace

void CharAppendEffect::OnCreate() {
    // Runs backwards so that an erase does not shift entries still to be visited. The name at the
    // same index goes too: effects A, lost, C with names x, y, z end as A, C with x, z.
    for (int i = static_cast<int>(EffectList.size()) - 1; i >= 0; --i) {
        if (EffectList[static_cast<size_t>(i)]) continue;
        EffectList.erase(EffectList.begin() + i);
        if (i < static_cast<int>(CharNodeNameList.size())) CharNodeNameList.erase(CharNodeNameList.begin() + i);
        Debuger::Error(kLostNode, gameObject()->name());
    }
}

// The ancestors are gathered here, not in each frame, so a later change of parent goes unnoticed
// until the walk runs again.
void CharAppendEffect::OnEnable() {
    if (!DisableScaling) return;
    FindAllDisableScalingTargetParents();
    ComputeScale();
}

void CharAppendEffect::SetChar(engine::GameObject* value) {
    Char = value;
    Attach();
}

void CharAppendEffect::Attach() {
    auto* character = Char.get();
    if (character == nullptr) return;
    // Recorded only while the record is empty and before anything moves. Attaching to a second
    // character thus keeps the original parents instead of the first character's nodes.
    if (m_parentDict.empty()) {
        for (const auto& effect : EffectList) {
            if (!effect) continue;
            auto* node = &effect->transform();
            const bool known = std::any_of(m_parentDict.begin(), m_parentDict.end(),
                                           [node](const FormerParent& f) { return f.effect.get() == node; });
            if (!known) m_parentDict.push_back({node, node->parent()});
        }
    }
    // Entries beyond the shorter list have no partner and stay where they are, as does an effect
    // whose node is not found.
    const size_t count = std::min(EffectList.size(), CharNodeNameList.size());
    for (size_t i = 0; i < count; ++i) {
        trans = FindNode(&character->transform(), CharNodeNameList[i], true);
        if (trans && EffectList[i]) Reparent(EffectList[i]->transform(), trans.get());
    }
}

// Checks all direct children before descending, so a near match wins over a deeper one. The
// starting transform itself is never matched.
engine::Transform* CharAppendEffect::FindNode(engine::Transform* trans, const std::string& nodeName, bool recursive) {
    if (trans == nullptr) return nullptr;
    for (int i = 0; i < trans->childCount(); ++i) {
        if (auto* child = trans->GetChild(i); child->gameObject()->name() == nodeName) return child;
    }
    // The search does not go below the children of a "Hit_node"; those children themselves were
    // already compared above.
    if (!recursive || trans->gameObject()->name() == "Hit_node") return nullptr;
    for (int i = 0; i < trans->childCount(); ++i) {
        if (auto* found = FindNode(trans->GetChild(i), nodeName, true)) return found;
    }
    return nullptr;
}

std::vector<engine::Weak<engine::Transform>> CharAppendEffect::FindAllDisableScalingTargetParents() {
    m_allDisableScalingTargetParent.clear();
    auto* parent = transform().parent();
    // The root is the nearest proper ancestor with ModelMaterials; the walk stops at the top.
    if (parent == nullptr || parent->gameObject()->GetComponentInParent<ModelMaterials>(true) == nullptr)
        return m_allDisableScalingTargetParent;
    for (auto* node = parent; node != nullptr; node = node->parent()) {
        // Added before the test, so the ancestor carrying ModelMaterials is part of the list.
        m_allDisableScalingTargetParent.emplace_back(node);
        if (node->gameObject()->GetComponent<ModelMaterials>() != nullptr) break;
    }
    return m_allDisableScalingTargetParent;
}

// Divides the start scale by each ancestor's: 1 below parents of 2 and 4 becomes 0.125, which they
// multiply back to 1. A destroyed ancestor ends the calculation with a plain scale of 1.
void CharAppendEffect::ComputeScale() {
    m_scale = startScale;
    for (const auto& parent : m_allDisableScalingTargetParent) {
        if (!parent) {
            m_scale = {1, 1, 1};
            return;
        }
        // A parent hidden at scale 0 would make the effect infinitely large: that axis keeps its value.
        const engine::Vector3& scale = parent->localScale();
        if (scale.x != 0) m_scale.x /= scale.x;
        if (scale.y != 0) m_scale.y /= scale.y;
        if (scale.z != 0) m_scale.z /= scale.z;
    }
}

void CharAppendEffect::OnFrame() {
    if (!IsRotateWithParent) {
        for (const auto& effect : EffectList) {
            // This is the world rotation, set anew each frame because a turning parent would carry
            // the effect along.
            if (effect) effect->transform().SetRotation(engine::Quaternion::identity());
        }
    }
    if (DisableScaling && !m_allDisableScalingTargetParent.empty()) {
        // Recomputed each frame to follow animated parents. The result goes to this object's own
        // transform, not to the effects in the list.
        ComputeScale();
        transform().SetLocalScale(m_scale);
    }
}

// An effect whose former parent is gone, or that had none, stays where it is. The record is kept,
// so the call can be repeated.
void CharAppendEffect::RecoveParent() {
    for (const auto& former : m_parentDict) {
        if (former.effect && former.parent) Reparent(*former.effect, former.parent.get());
    }
}

// Clears only the effects; the node names and the record of former parents remain.
void CharAppendEffect::ClearUpObjList() {
    for (const auto& effect : EffectList) {
        if (effect) engine::Object::Destroy(effect.get());
    }
    EffectList.clear();
}

const engine::FieldTable<CharAppendEffect>& CharAppendEffect::Fields() {
    static const auto table = engine::FieldTable<CharAppendEffect>()
                                  .Value("IsRotateWithParent", &CharAppendEffect::IsRotateWithParent)
                                  .Value("DisableScaling", &CharAppendEffect::DisableScaling)
                                  .Value("CharNodeNameList", &CharAppendEffect::CharNodeNameList);
    return table;
}

}  // namespace Qolibs
