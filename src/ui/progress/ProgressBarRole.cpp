/*
 * Passes values on to three bars, any of which may be absent, and keeps the group's offset and
 * rotation. InitData puts the bars in their starting state, so it belongs before the first
 * SetData. Start finds the rectangle that Place and LateUpdate move and turn.
 */
#include "ui/progress/ProgressBarRole.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "scene/CameraMgr.h"

namespace Qolibs {

void ProgressBarRole::InitData(int txtType) {
    // The null callback leaves mCompleteCB empty, which the bars test before calling it.
    if (ProgressBarHp* hp = m_barHp.get()) hp->InitData(txtType, nullptr);
    if (ProgressBar* mp = m_barMp.get()) mp->InitData(txtType, nullptr);
    if (ProgressBar* shield = m_barShield.get()) shield->InitData(txtType, nullptr);
}

void ProgressBarRole::Start() {
    mRect = gameObject()->GetComponent<engine::RectTransform>();
    // Applies an offset given before Start, when mRect was still empty and Place could only skip
    // it.
    Place();
}

void ProgressBarRole::SetOffset(const engine::Vector2& offset) {
    mOffset = offset;
    Place();
}

void ProgressBarRole::Place() {
    if (engine::RectTransform* rect = mRect.get()) rect->SetLocalPosition({mOffset.x, mOffset.y, 0});
}

void ProgressBarRole::LateUpdate() {
    // The target serves only as a switch; its position is not read.
    if (!mTargetObject) return;
    engine::RectTransform* rect = mRect.get();
    engine::Camera* camera = CameraMgr::Ins()->GetSceneCamera();
    if (rect == nullptr || camera == nullptr) return;
    rect->SetRotation(camera->transform().rotation());
}

void ProgressBarRole::SetData(int hp, int hpMax, int mp, int mpMax, int shield, int shieldMax, bool needMotion) {
    SetHp(hp, hpMax, needMotion);
    SetMp(mp, mpMax, needMotion);
    SetShield(shield, shieldMax, needMotion);
}

void ProgressBarRole::SetHp(int current, int total, bool needMotion) {
    // kSeconds is the time for a full bar, so a drop from 100 to 75 of 100 takes 0.1 s.
    if (ProgressBarHp* hp = m_barHp.get()) hp->SetValue(current, total, needMotion, kSeconds);
}

void ProgressBarRole::SetMp(int current, int total, bool needMotion) {
    // Neither backward nor full motion, so the fill goes straight to the new value.
    if (ProgressBar* mp = m_barMp.get()) mp->SetValue(current, total, needMotion, false, false, kSeconds);
}

void ProgressBarRole::SetShield(int current, int total, bool needMotion) {
    if (ProgressBar* shield = m_barShield.get()) shield->SetValue(current, total, needMotion, false, false, kSeconds);
}

const engine::FieldTable<ProgressBarRole>& ProgressBarRole::Fields() {
    static const auto table = engine::FieldTable<ProgressBarRole>()
                                  .Reference("m_barHp", &ProgressBarRole::m_barHp)
                                  .Reference("m_barMp", &ProgressBarRole::m_barMp)
                                  .Reference("m_barShield", &ProgressBarRole::m_barShield);
    return table;
}

}  // namespace Qolibs
