/*
 * Flattens a root canvas's hierarchy into arrays and hands each graphic's renderer its inherited
 * alpha, clip, cull flag and depth. Walk appends a subtree in pre-order; Rewalk walks one subtree
 * into fresh arrays, splices them over the old span and shifts the indices that follow. Update
 * decides which subtrees need that and ends with Renumber, which alone writes the depths and each
 * graphic's link back to its slot. The nodes and the states below them are parallel arrays, so
 * they are always spliced together.
 */
#include "engine/ui/CanvasDrawOrder.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "engine/scene/MemoCast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The rectangle's corners in the root canvas's space, as a rectangle.
Rect RectInCanvas(const RectTransform& rect, const Transform& canvas) {
    // A turned rectangle gives the upright box around it: a square of 100 turned by 45 degrees
    // counts as about 141 by 141, so culling may keep a graphic that lies just outside the clip.
    const auto corners = rect.GetWorldCorners();
    Vector2 low = canvas.InverseTransformPoint(corners[0]).xy();
    Vector2 high = low;
    for (const Vector3& corner : corners) {
        const Vector2 p = canvas.InverseTransformPoint(corner).xy();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin());
    const float yMin = std::max(a.yMin(), b.yMin());
    // Rectangles that do not meet give an empty one, not a negative size: 0 to 10 and 20 to 30
    // give xMin 20 and xMax max(20, 10) = 20, a width of 0.
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, std::min(a.xMax(), b.xMax())),
                            std::max(yMin, std::min(a.yMax(), b.yMax())));
}

}  // namespace

// Starts with the renumbering due, so the first Update gives out depths and slots even when
// nothing is marked.
CanvasDrawOrder::CanvasDrawOrder(Transform& root) : mRoot(root), mRenumber(true) {
    Walk(mRoot, -1, {}, mOrder, 0, 0);
}

CanvasDrawOrder::~CanvasDrawOrder() {
    for (Graphic* graphic : mOrder.graphics) {
        // The graphics outlive the order and would otherwise keep a pointer to it.
        if (graphic != nullptr) graphic->mDrawOrder = nullptr;
    }
}

void CanvasDrawOrder::Forget(Graphic& graphic) {
    // The slot is emptied, not erased: the other graphics' slots and the nodes' graphic spans are
    // positions in this array. The graphic has to be in this order, with a slot that Renumber gave
    // it.
    mOrder.graphics[static_cast<size_t>(graphic.mDrawSlot)] = nullptr;
    graphic.mDrawOrder = nullptr;
    mRenumber = true;
}

void CanvasDrawOrder::Update(std::span<const Transform* const> marks, bool all, bool moved) {
    // Many marks at once (a screen built or torn down): one walk costs less than finding each.
    std::vector<Node>& nodes = mOrder.nodes;
    // With 100 nodes, 13 marks (104) walk everything again and 12 (96) are looked up one by one.
    const bool many = all || marks.size() * 8 > nodes.size();
    std::unordered_set<const Transform*> dirty;
    if (!many) dirty.insert(marks.begin(), marks.end());
    // The step is made in the body, because Rewalk can change the number of nodes and answers the
    // index after the new subtree. Rewalking node 0 answers the new size, which ends the loop.
    for (int i = 0; i < static_cast<int>(nodes.size());) {
        if (many) {
            i = Rewalk(0);
            mRenumber = true;
            continue;
        }
        const Node& node = nodes[static_cast<size_t>(i)];
        // Only the outermost clip: a rewalk of it covers the clips inside.
        const bool clipMoved = moved && node.masks && (node.parent < 0 || !mOrder.below[node.parent].clip);
        const bool again = clipMoved || (!dirty.empty() && dirty.contains(node.transform)) ||
                           (!node.active && node.transform->gameObject()->activeSelf());
        if (again) {
            i = Rewalk(i);
            mRenumber = true;
        } else {
            ++i;
        }
    }
    if (mRenumber) Renumber();
}

int CanvasDrawOrder::Rewalk(int index) {
    std::vector<Node>& nodes = mOrder.nodes;
    // A copy, since the splice below overwrites the node while its old span is still needed.
    const Node old = nodes[static_cast<size_t>(index)];
    Walked fresh;
    Walk(*old.transform, old.parent, old.parent < 0 ? Inherited{} : mOrder.below[old.parent], fresh, index,
         old.firstGraphic);
    // A subtree at index 5 with end 9 held 4 nodes; if the fresh walk finds 6, the shift is 2. The
    // graphics are counted the same way.
    const int nodeShift = static_cast<int>(fresh.nodes.size()) - (old.end - index);
    const int graphicShift = static_cast<int>(fresh.graphics.size()) - (old.graphicEnd - old.firstGraphic);
    const auto splice = [](auto& into, int from, int to, const auto& with) {
        into.erase(into.begin() + from, into.begin() + to);
        into.insert(into.begin() + from, with.begin(), with.end());
    };
    splice(nodes, index, old.end, fresh.nodes);
    splice(mOrder.below, index, old.end, fresh.below);
    splice(mOrder.graphics, old.firstGraphic, old.graphicEnd, fresh.graphics);
    const int after = index + static_cast<int>(fresh.nodes.size());
    // Ancestors lie before the subtree, so their starts stay and only their ends move.
    for (int ancestor = old.parent; ancestor >= 0; ancestor = nodes[ancestor].parent) {
        nodes[ancestor].end += nodeShift;
        nodes[ancestor].graphicEnd += graphicShift;
    }
    for (auto node = nodes.begin() + after; node != nodes.end(); ++node) {
        node->end += nodeShift;
        // A later node's parent is either an ancestor of the subtree, which kept its index, or a
        // node behind it, which moved.
        if (node->parent >= index) node->parent += nodeShift;
        node->firstGraphic += graphicShift;
        node->graphicEnd += graphicShift;
    }
    return after;
}

void CanvasDrawOrder::Walk(Transform& node, int parent, Inherited state, Walked& walked, int nodeBase,
                           int graphicBase) const {
    // The state comes by value: what this node's groups and masks change reaches its children but
    // not its siblings.
    GameObject& object = *node.gameObject();
    std::vector<Node>& nodes = walked.nodes;
    std::vector<Graphic*>& graphics = walked.graphics;
    const size_t at = nodes.size();
    const int index = nodeBase + static_cast<int>(at);
    nodes.push_back({&node, parent, index + 1, graphicBase + static_cast<int>(graphics.size()), 0,
                     // Below the walk's own start every parent is active.
                     index == nodeBase ? object.activeInHierarchy() : object.activeSelf(), false});
    walked.below.push_back(state);
    // Goes by index and not by reference, because the children's appends can move the arrays. It
    // runs after the children, so that the ends cover them.
    const auto finish = [&] {
        nodes[at].end = nodeBase + static_cast<int>(nodes.size());
        nodes[at].graphicEnd = graphicBase + static_cast<int>(graphics.size());
        walked.below[at] = state;
    };
    if (!nodes.back().active) return finish();
    // Groups and masks come before the graphics, so they also act on the graphics of their own
    // object. A group of 0.5 under one of 0.5 gives 0.25, or 0.5 if it ignores its parents.
    object.ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
        if (!group.isActiveAndEnabled()) return;
        state.alpha = (group.ignoreParentGroups() ? 1 : state.alpha) * group.alpha();
    });
    const auto* rect = MemoCast<const RectTransform>(&node);
    object.ForEachComponent<RectMask2D>([&](RectMask2D& mask) {
        if (!mask.isActiveAndEnabled() || rect == nullptr) return;
        const Rect area = RectInCanvas(*rect, mRoot);
        state.clip = state.clip ? Intersect(*state.clip, area) : area;
        nodes[at].masks = true;
    });
    object.ForEachComponent<Graphic>([&](Graphic& each) {
        Graphic* graphic = &each;
        if (!graphic->isActiveAndEnabled() || graphic->canvas() == nullptr) return;
        CanvasRenderer& renderer = graphic->canvasRenderer();
        renderer.mInheritedAlpha = state.alpha;
        if (state.clip) {
            renderer.EnableRectClipping(*state.clip);
        } else {
            renderer.DisableRectClipping();
        }
        const auto* maskable = MemoCast<const MaskableGraphic>(graphic);
        // Only a maskable graphic under a clip can be culled, when the clip is empty or its box
        // misses it. A culled graphic still takes a slot below.
        renderer.SetCull(state.clip && rect != nullptr && maskable != nullptr && maskable->maskable() &&
                         (state.clip->width <= 0 || state.clip->height <= 0 ||
                          !state.clip->Overlaps(RectInCanvas(*rect, mRoot))));
        graphics.push_back(graphic);
    });
    for (int i = 0; i < node.childCount(); ++i) {
        Walk(*node.GetChild(i), index, state, walked, nodeBase, graphicBase);
    }
    finish();
}

void CanvasDrawOrder::Renumber() {
    mRenumber = false;
    int depth = 0;
    for (size_t slot = 0; slot < mOrder.graphics.size(); ++slot) {
        Graphic* graphic = mOrder.graphics[slot];
        if (graphic == nullptr) continue;
        graphic->mDrawOrder = this;
        graphic->mDrawSlot = static_cast<int>(slot);
        CanvasRenderer& renderer = graphic->canvasRenderer();
        // Depths skip empty slots and culled graphics: for a drawn, an empty, a culled and a drawn
        // slot they are 0, none, -1 and 1.
        renderer.mAbsoluteDepth = renderer.cull() ? -1 : depth++;
    }
}

}  // namespace engine
