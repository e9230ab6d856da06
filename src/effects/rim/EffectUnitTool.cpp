/*
 * Offers stateless searches through a transform hierarchy and a power-of-two helper. Two of the
 * searches share Collect, which walks the children and leaves the test and the result type to its
 * callers. The start node itself is not tested by Collect or FindNode, only nodes below it.
 */
#include "effects/rim/EffectUnitTool.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {

// Appends matches in depth-first order, each parent before its descendants; Strip in the rim
// controller relies on this order. Without findAll, only direct children are tested. A match does
// not stop the descent into its own children.
template <class Out, class Match, class Take>
void Collect(const engine::Transform& node, bool findAll, const Match& match, const Take& take, std::vector<Out>& out) {
    for (int i = 0; i < node.childCount(); ++i) {
        engine::Transform* child = node.GetChild(i);
        if (match(*child)) out.push_back(take(*child));
        if (findAll) Collect(*child, findAll, match, take, out);
    }
}

}  // namespace

std::vector<engine::GameObject*> EffectUnitTool::FindNodes(const engine::Transform& node, std::string_view text, bool findAll) {
    std::vector<engine::GameObject*> found;
    Collect(
        node, findAll, [text](const engine::Transform& t) { return t.gameObject()->name().find(text) != std::string::npos; },
        [](engine::Transform& t) { return t.gameObject(); }, found);
    return found;
}

// Checks all direct children before going deeper, so a near match wins over one inside an earlier
// sibling. Returns null when nothing matches.
engine::Transform* EffectUnitTool::FindNode(const engine::Transform& node, std::string_view name, bool recursive, bool contains) {
    for (int i = 0; i < node.childCount(); ++i) {
        engine::Transform* child = node.GetChild(i);
        const std::string& childName = child->gameObject()->name();
        if (childName == name || (contains && childName.find(name) != std::string::npos)) return child;
    }
    if (!recursive) return nullptr;
    for (int i = 0; i < node.childCount(); ++i) {
        // Deeper levels compare the full name only, as contains is passed as false: "(Clone)"
        // finds a direct child "Body(Clone)" but not a grandchild of that name.
        if (engine::Transform* found = FindNode(*node.GetChild(i), name, true, false)) return found;
    }
    return nullptr;
}

std::vector<engine::Transform*> EffectUnitTool::FindNodesWithTag(const engine::Transform& node, std::string_view tag, bool findAll) {
    std::vector<engine::Transform*> found;
    Collect(
        node, findAll, [tag](const engine::Transform& t) { return t.gameObject()->CompareTag(tag); },
        [](engine::Transform& t) { return &t; }, found);
    return found;
}

std::vector<engine::SkinnedMeshRenderer*> EffectUnitTool::FindSkinMeshRenderInNodes(const engine::Transform& node) {
    // Includes inactive objects and a renderer on the node itself.
    return node.gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
}

// Gives the first power of two above the value, starting from 2 and growing no further once
// kMaxPow is reached: below that limit 0 gives 2, 5 gives 8, and an exact power moves up, so 4
// also gives 8.
int EffectUnitTool::get2Pow(int value) {
    int pow = 2;
    while (pow <= value && pow < kMaxPow) pow *= 2;
    return pow;
}

}  // namespace Qolibs
