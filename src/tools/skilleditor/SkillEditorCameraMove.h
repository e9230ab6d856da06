#pragma once
// The skill editor's preview camera control. Each frame it reads the keyboard and mouse: Q/E fly
// the camera down/up and re-aim it at the look target, W/S and A/D fly it along its own forward
// and side axes, Z/C orbit it about the target's up axis, the wheel sets the speed factor, a left
// drag turns the registered models, and left Control with the right button restores the recorded
// poses. The camera never leaves the sphere of radius mDis about the world origin. Motion runs on
// unscaled time, so it works while the editor's pause holds the time scale at 0. Without a camera
// the camera steps do nothing and drags still turn the models. The camera, target and models are
// held weakly. Main thread only.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}

namespace SkillEditor {

class SkillEditorCameraMove : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<SkillEditorCameraMove>& Fields();

    // Makes `trans` the camera and records its local pose as the camera's restore pose.
    void SetCameraTrans(engine::Transform* trans);
    // Adds a model to turn; its local pose becomes the one restore pose of every model.
    void AddMoveTrans(engine::Transform* trans);
    void SetLookTarget(engine::Transform* targetTrans);
    // Gives every model the models' restore pose, then the camera its own.
    void Resset();

    float mDis = 50;
    float mParamater = 0.05f;
    bool mCanDrag = false;
    engine::Vector3 mDirVector3;
    std::vector<engine::Weak<engine::Transform>> mMoveTrans;
    engine::Vector3 mOrgPos;
    engine::Quaternion mOrgRotation;
    engine::Vector3 mEAngles;
    engine::Vector3 mDragStartPos;
    engine::Weak<engine::Transform> mTargetTrans;
    engine::Weak<engine::Transform> mCameraTrans;
    engine::Vector3 mOrgCameraPos;
    engine::Quaternion mOrgCameraRotation;
    bool mDirty = false;
    float mOffsetK = 1;

    void Update() override;

private:
    void ReadSpeed();
    void ReadVerticalKeys();
    void ReadHorizontalKeys();
    void Move();
    void Orbit();
    void Drag();
};

}  // namespace SkillEditor
