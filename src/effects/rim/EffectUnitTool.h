#pragma once
// Node search on effect objects and models, without state: children by name or tag (optionally
// each child's subtree right after it, so results come in pre-order), the first node by name
// (exact or containing, the containing rule at the first level only), every skinned mesh
// renderer below a node, and texture sizes as powers of two. Main thread only (it walks scenes).
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Qolibs {

class EffectUnitTool {
public:
    static constexpr int kMaxPow = 1024;

    // The objects of the children whose names contain text; with findAll each child's subtree
    // is searched the same way right after it.
    static std::vector<engine::GameObject*> FindNodes(const engine::Transform& node, std::string_view text, bool findAll);
    // The first direct child named name (or whose name contains it, when contains); otherwise,
    // when recursive, the first exact match in each child's subtree in order; nullptr when none.
    static engine::Transform* FindNode(const engine::Transform& node, std::string_view name, bool recursive, bool contains);
    // Like FindNodes, comparing each child's tag for equality.
    static std::vector<engine::Transform*> FindNodesWithTag(const engine::Transform& node, std::string_view tag, bool findAll);
    // Every skinned mesh renderer below the node (its own included), inactive ones too.
    static std::vector<engine::SkinnedMeshRenderer*> FindSkinMeshRenderInNodes(const engine::Transform& node);
    // The smallest power of two above value, at least 2 and at most kMaxPow.
    static int get2Pow(int value);
};

}  // namespace Qolibs
