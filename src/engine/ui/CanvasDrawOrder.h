#pragma once
// The drawing order of one root canvas's graphics, kept between canvas updates: the canvas's
// hierarchy as it was last walked (pre-order, each node with the span of its subtree and of its
// graphics) and the graphics in that order. An update walks again only the subtrees that changed:
// those marked (a graphic came, a canvas group or clip changed, a child was added, removed or
// moved among its siblings: every transform tells that of itself), an inactive one that became
// active, and, after a rectangle moved, those under a RectMask2D; then it numbers the depths
// afresh. A frame where nothing changed reads only the walked nodes, no transform but those of
// inactive nodes. A node that left the hierarchy lies below a marked one (its old parent, or that
// of the topmost object destroyed with it), which is walked again before the node is reached, so
// nothing here reads a gone transform. A graphic that leaves empties its slot at once, so nothing
// here reads a gone graphic either.
// Owned by the canvas update; main thread only.
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Graphic;
class Transform;

class CanvasDrawOrder {
public:
    explicit CanvasDrawOrder(Transform& root);
    ~CanvasDrawOrder();
    CanvasDrawOrder(const CanvasDrawOrder&) = delete;
    CanvasDrawOrder& operator=(const CanvasDrawOrder&) = delete;

    // The graphic is out of the order from now on; the depths after it close up at the next update.
    void Forget(Graphic& graphic);
    // Walks again what changed (`marks`: the nodes marked since the last update, a node possibly
    // more than once; `all`: so many marks that they were not kept, and every node counts as
    // marked; `moved`: a rectangle changed its place or size) and renumbers the depths if
    // anything did.
    void Update(std::span<const Transform* const> marks, bool all, bool moved);

private:
    // What the walk carries down the hierarchy.
    struct Inherited {
        float alpha = 1;
        std::optional<Rect> clip;
    };
    // What the per-frame check reads; the rest lives apart, so that the check streams less.
    struct Node {
        Transform* transform;
        int parent;
        // One past the last node of the subtree.
        int end;
        int firstGraphic;
        int graphicEnd;
        bool active;
        // Whether a RectMask2D on the node clips.
        bool masks;
    };
    // A walk's result, each node's alpha and clip below it beside it.
    struct Walked {
        std::vector<Node> nodes;
        std::vector<Inherited> below;
        std::vector<Graphic*> graphics;
    };

    // Walks the subtree of node `index` again and puts it in place of the old; the index after it.
    int Rewalk(int index);
    // Appends the subtree to `walked`, whose first node and graphic sit at nodeBase and graphicBase.
    void Walk(Transform& node, int parent, Inherited state, Walked& walked, int nodeBase, int graphicBase) const;
    void Renumber();

    Transform& mRoot;
    Walked mOrder;
    bool mRenumber;
};

}  // namespace engine
