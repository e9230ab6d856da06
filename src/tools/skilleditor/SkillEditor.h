#pragma once
// The skill editor's scene host. In its first frame it prepares the tool scene: "[UI_ROOT]",
// "[CAMERAs]" and "[Event_System]" are kept across scene loads, "[UI_ROOT]/MAIN_UI" becomes the
// main node, "[UI_ROOT]/POP" the pop-up node (hidden), "[CAMERAs]/[SCENE_CAMERA]" the scene
// camera, and a tick dispatcher is added to "[UI_ROOT]" and installed disabled (the main panel's
// pause key switches it). A missing "[UI_ROOT]" stops the preparation; any other missing object
// is logged by name and its step skipped. The nodes are held weakly. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace SkillEditor {

class SkillEditor : public engine::MonoBehaviour {
public:
    engine::Transform* GetSceneCameraTrans() const { return mSceneCameraTrans.get(); }
    // Both re-parent keeping the child's local placement.
    void SetToMainUI(engine::Transform* trans);
    void SetToPopUI(engine::Transform* trans);

    void Start() override;

private:
    engine::Weak<engine::Transform> mSceneCameraTrans;
    engine::Weak<engine::Transform> mMainUINodeTrans;
    engine::Weak<engine::Transform> mPopUINodeTrans;
};

}  // namespace SkillEditor
