/*
 * Turns each frame's keys, wheel and mouse into camera flight, orbit and model rotation. The key
 * readers only fill a direction and raise the dirty flag; Update then lets Move spend the
 * direction and clears it, once for the vertical keys and once for the horizontal ones. The speed
 * factor is read ahead of both and scales flight, orbit and drag alike. A drag keeps its own
 * running angles from button press to release and gives the same rotation to all registered
 * models.
 */
#include "tools/skilleditor/SkillEditorCameraMove.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

namespace SkillEditor {
namespace {

using engine::Input;
using engine::KeyCode;

constexpr float kFastStep = 3;
constexpr float kVerticalStep = 0.6f;
constexpr float kOrbitDegreesPerSecond = 80;
constexpr float kYawPerPixel = 0.05f;
constexpr float kPitchPerPixel = -0.04f;
constexpr float kMinPitch = -15;
constexpr float kMaxPitch = 25;
constexpr float kSpeedUp = 0.3f;
constexpr float kSpeedDown = 0.1f;
constexpr float kMaxSpeed = 8;
constexpr float kMinSpeed = 0.1f;
// How far above the target's pivot the vertical keys aim, in the target's up units.
constexpr float kAimHeight = 1.1f;

// Left Shift replaces the size of the step but keeps its direction: -0.6 becomes -3 and 1 becomes
// 3.
float Step(float slow) { return Input::GetKey(KeyCode::LeftShift) ? std::copysign(kFastStep, slow) : slow; }

// An angle in [0, 360).
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and needs the full turn added to
    // become 330.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// An angle in (-180, 180], so that a model pitched a little down reads as negative pitch.
float Signed(float degrees) {
    // For example, 350 becomes -10, and 180 stays 180.
    const float wrapped = Wrap360(degrees);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

}  // namespace

void SkillEditorCameraMove::SetCameraTrans(engine::Transform* trans) {
    mCameraTrans = trans;
    if (trans == nullptr) return;
    // The pose is recorded at this call, so set the camera after it has been placed; a later call
    // with another camera replaces the recorded pose.
    mOrgCameraPos = trans->localPosition();
    mOrgCameraRotation = trans->localRotation();
}

void SkillEditorCameraMove::AddMoveTrans(engine::Transform* trans) {
    if (trans == nullptr) return;
    mMoveTrans.emplace_back(trans);
    mOrgPos = trans->localPosition();
    mOrgRotation = trans->localRotation();
}

void SkillEditorCameraMove::SetLookTarget(engine::Transform* targetTrans) { mTargetTrans = targetTrans; }

void SkillEditorCameraMove::Resset() {
    for (const auto& model : mMoveTrans) {
        if (engine::Transform* trans = model.get()) {
            trans->SetLocalPosition(mOrgPos);
            trans->SetLocalRotation(mOrgRotation);
        }
    }
    if (engine::Transform* camera = mCameraTrans.get()) {
        camera->SetLocalPosition(mOrgCameraPos);
        camera->SetLocalRotation(mOrgCameraRotation);
    }
}

void SkillEditorCameraMove::Update() {
    // Restoring comes first, so keys held in the same frame move the camera on from the restored
    // pose.
    if (Input::GetKey(KeyCode::LeftControl) && Input::GetMouseButton(1)) Resset();
    ReadSpeed();
    ReadVerticalKeys();
    if (mDirty) {
        mDirty = false;
        Move();
        engine::Transform* camera = mCameraTrans.get();
        if (engine::Transform* target = mTargetTrans.get(); camera != nullptr && target != nullptr) {
            // Only vertical flight re-aims the camera; the horizontal pass below leaves its
            // rotation alone, so sideways and forward flight keep the view direction.
            camera->LookAt(target->position() + target->up() * kAimHeight);
        }
        // Without this the vertical step would still be in the vector and be applied a second time
        // by the horizontal pass.
        mDirVector3 = {};
    }
    ReadHorizontalKeys();
    if (mDirty) {
        mDirty = false;
        Move();
        mDirVector3 = {};
    }
    Orbit();
    Drag();
}

void SkillEditorCameraMove::ReadSpeed() {
    // One fixed step a frame, however far the wheel turned.
    const float wheel = Input::mouseScrollDelta().y;
    // A wheel turn up takes 1 to 1.3 and 7.9 to the cap of 8; the floor of 0.1 keeps the factor
    // above 0, so the controls never stall or reverse.
    if (wheel > 0) mOffsetK = std::min(mOffsetK + kSpeedUp, kMaxSpeed);
    if (wheel < 0) mOffsetK = std::max(mOffsetK - kSpeedDown, kMinSpeed);
}

void SkillEditorCameraMove::ReadVerticalKeys() {
    // Q wins when both keys are held; the pairs W/S, A/D and Z/C likewise favour the first.
    if (Input::GetKey(KeyCode::Q)) {
        mDirVector3.y = Step(-kVerticalStep);
        mDirty = true;
    } else if (Input::GetKey(KeyCode::E)) {
        mDirVector3.y = Step(kVerticalStep);
        mDirty = true;
    }
}

void SkillEditorCameraMove::ReadHorizontalKeys() {
    if (Input::GetKey(KeyCode::W)) {
        mDirVector3.z = Step(1);
        mDirty = true;
    } else if (Input::GetKey(KeyCode::S)) {
        mDirVector3.z = Step(-1);
        mDirty = true;
    }
    if (Input::GetKey(KeyCode::A)) {
        mDirVector3.x = Step(-1);
        mDirty = true;
    } else if (Input::GetKey(KeyCode::D)) {
        mDirVector3.x = Step(1);
        mDirty = true;
    }
}

void SkillEditorCameraMove::Move() {
    engine::Transform* camera = mCameraTrans.get();
    if (camera == nullptr) return;
    // With the default mParamater of 0.05 and a speed factor of 1, W moves the camera 0.05 units
    // in a frame, or 0.15 with Left Shift.
    camera->Translate(mDirVector3 * (mOffsetK * mParamater));
    const engine::Vector3 position = camera->position();
    // Scaling the direction back keeps the bearing from the origin: with mDis at 50, a camera at
    // (0, 0, 60) lands at (0, 0, 50).
    if (position.magnitude() > mDis) camera->SetPosition(position.normalized() * mDis);
}

void SkillEditorCameraMove::Orbit() {
    engine::Transform* camera = mCameraTrans.get();
    engine::Transform* target = mTargetTrans.get();
    if (camera == nullptr || target == nullptr) return;
    float direction = 0;
    if (Input::GetKey(KeyCode::Z)) {
        direction = 1;
    } else if (Input::GetKey(KeyCode::C)) {
        direction = -1;
    }
    if (direction == 0) return;
    // At a speed factor of 1, a frame of 0.02 seconds turns the camera by 1.6 degrees.
    camera->RotateAround(target->position(), target->up(),
                         direction * kOrbitDegreesPerSecond * mOffsetK * engine::Time::unscaledDeltaTime());
}

void SkillEditorCameraMove::Drag() {
    if (Input::GetMouseButtonDown(0) && !mCanDrag && !mMoveTrans.empty()) {
        if (engine::Transform* first = mMoveTrans.front().get()) {
            const engine::Vector3 angles = first->localEulerAngles();
            // Pitch has to be signed before the clamp below: a model at -10 may report 350, which
            // would be clamped to 25 and make it jump.
            mEAngles = {Signed(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
            mCanDrag = true;
            mDragStartPos = Input::mousePosition();
        }
    }
    if (Input::GetMouseButton(0) && mCanDrag) {
        const engine::Vector3 mouse = Input::mousePosition();
        // At a speed factor of 1, dragging 100 pixels right adds 5 degrees of yaw, and 100 pixels
        // up takes 4 degrees off the pitch.
        mEAngles.y += (mouse.x - mDragStartPos.x) * kYawPerPixel * mOffsetK;
        mEAngles.x = std::clamp(mEAngles.x + (mouse.y - mDragStartPos.y) * kPitchPerPixel * mOffsetK, kMinPitch, kMaxPitch);
        mEAngles.z = 0;
        const engine::Quaternion turn = engine::Quaternion::Euler(mEAngles);
        for (const auto& model : mMoveTrans) {
            if (engine::Transform* trans = model.get()) trans->SetLocalRotation(turn);
        }
        // The angles accumulate, so the next frame must measure from here; measuring from the
        // press point would add the same distance again.
        mDragStartPos = mouse;
    }
    if (Input::GetMouseButtonUp(0)) mCanDrag = false;
}

const engine::FieldTable<SkillEditorCameraMove>& SkillEditorCameraMove::Fields() {
    // Built once, at the first call, and shared by later ones.
    static const auto table = engine::FieldTable<SkillEditorCameraMove>()
                                  .Value("mDis", &SkillEditorCameraMove::mDis)
                                  .Value("mParamater", &SkillEditorCameraMove::mParamater);
    return table;
}

}  // namespace SkillEditor
