#pragma once
// Makes the animation type that scripts do not register addable by object templates, the clip
// event receiver "AnimatCall" (no fields), and makes ".asset" files of type "AnimatBindData" load
// as such. The script-facing ones ("Animator", "Animation", "PlayableDirector", "AnimatCtrl",
// "ModelAnimatAttr", "TimeLineController", "AnimPreview") come with their script registration
// and their field tables.
// Once, at start-up.
namespace Qolibs {

class AnimTemplateTypes {
public:
    static void Register();
};

}  // namespace Qolibs
