/*
 * Copies the child positions of a character node into a line renderer every frame. OnCreate
 * secures the renderer, and OnFrame waits for the attachment, finds the node once and then
 * refreshes the points.
 */
#include "effects/object/EffectForLine.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

void EffectForLine::OnCreate() {
    if (EffectLine) return;
    auto* line = gameObject()->GetComponent<engine::LineRenderer>();
    EffectLine = line != nullptr ? line : gameObject()->AddComponent<engine::LineRenderer>();
}

void EffectForLine::OnFrame() {
    engine::LineRenderer* line = EffectLine.get();
    if (!trans || line == nullptr) return;
    // A node already set through the field table skips this block, so the line's position and
    // rotation are then left as they are. If a found node is destroyed, the weak reference empties
    // and the search and placement run again.
    if (!agetParentTrans) {
        engine::GameObject* character = Char.get();
        engine::Transform* node = character != nullptr ? FindNode(&character->transform(), TagetParentObjName, true) : nullptr;
        if (node == nullptr) return;
        agetParentTrans = node;
        line->transform().SetLocalPosition({0, 0, 0});
        line->transform().SetLocalEulerAngles(NodeRotion);
    }
    const engine::Transform& parent = *agetParentTrans;
    // The count is set before the points so that each index exists: three children give points 0
    // to 2, and none gives an empty line.
    line->SetPositionCount(parent.childCount());
    for (int i = 0; i < parent.childCount(); ++i) line->SetPosition(i, parent.GetChild(i)->localPosition());
}

const engine::FieldTable<EffectForLine>& EffectForLine::Fields() {
    static const auto table = engine::FieldTable<EffectForLine>()
                                  .Include(CharAppendEffect::Fields())
                                  .Reference("EffectLine", &EffectForLine::EffectLine)
                                  .Value("TagetParentObjName", &EffectForLine::TagetParentObjName)
                                  .Value("NodeRotion", &EffectForLine::NodeRotion)
                                  .Reference("agetParentTrans", &EffectForLine::agetParentTrans);
    return table;
}

}  // namespace Qolibs
