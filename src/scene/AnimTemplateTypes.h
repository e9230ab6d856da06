#pragma once
// Makes the animation types that scripts do not register addable by object templates: the clip
// event receiver "AnimatCall" (no fields) and the engine's "Animator", "Animation" and
// "PlayableDirector" with their own readers; and makes ".asset" files of type "AnimatBindData"
// load as such. The script-facing ones ("AnimatCtrl", "ModelAnimatAttr", "TimeLineController",
// "AnimPreview") come with their script registration and their field tables.
// Once, at start-up.
namespace Qolibs {

class AnimTemplateTypes {
public:
    static void Register();
};

}  // namespace Qolibs
