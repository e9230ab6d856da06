#pragma once
// Draws a line through the children of a character node: once the attachment step has put the
// effect on its node, it finds the node named TagetParentObjName under the character (once;
// without it the line is left alone and looked for again next frame), zeroes the line object's
// local position and turns it by NodeRotion, then each frame sets one line point per child of
// that node, at the child's local position, in child order. At creation it takes its object's
// line renderer when none is set, adding one when there is none. Its creation and per-frame
// steps replace the attachment's; the enable step stays. Main thread only.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Weak.h"
#include "scene/CharAppendEffect.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class EffectForLine final : public CharAppendEffect {
public:
    static const engine::FieldTable<EffectForLine>& Fields();

    engine::Weak<engine::LineRenderer> EffectLine;
    std::string TagetParentObjName = "Spine_node";
    engine::Vector3 NodeRotion{0, 0, 0};
    engine::Weak<engine::Transform> agetParentTrans;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Qolibs
