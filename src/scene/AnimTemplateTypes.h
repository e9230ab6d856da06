#pragma once
// Makes the animation components addable by object templates, with their fields:
//   "AnimatCtrl": {"m_animatorController": controller path, "m_bindData": bind-data path}
//   "AnimatCall": {}
//   "ModelAnimatAttr": {"m_jumpTime": 0, "m_distFromTarget": 0}
// plus the timeline helper "TimeLineController" and the preview rig "AnimPreview" (no fields), and makes ".asset" files
// of type "AnimatBindData" load as such.
// Once, at start-up.
namespace Qolibs {

class AnimTemplateTypes {
public:
    static void Register();
};

}  // namespace Qolibs
