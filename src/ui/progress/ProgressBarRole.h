#pragma once
// A character's bar group: a hit-point bar and two plain bars (mana and shield). While a target
// is set it turns, each frame after the updates, to the world rotation of the registry's scene
// camera so that the bars face it; without a live scene camera it turns nothing that frame. It
// does not follow the target: where the group sits is up to its parent and the scripts.
// Main thread only.
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"
#include "ui/progress/ProgressBar.h"
#include "ui/progress/ProgressBarHp.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ProgressBarRole final : public engine::MonoBehaviour {
public:
    static constexpr float kSeconds = 0.4f;

    engine::Weak<ProgressBarHp> m_barHp;
    engine::Weak<ProgressBar> m_barMp;
    engine::Weak<ProgressBar> m_barShield;
    engine::Weak<engine::GameObject> mTargetObject;
    engine::Vector2 mOffset{0, 0};
    engine::Weak<engine::RectTransform> mRect;

    // Each bar gets the text type, no completion callback, and is initialised.
    void InitData(int txtType);
    void SetTarget(engine::GameObject* target) { mTargetObject = target; }
    void SetOffset(const engine::Vector2& offset);
    void SetData(int hp, int hpMax, int mp, int mpMax, int shield, int shieldMax, bool needMotion);
    void SetHp(int current, int total, bool needMotion);
    void SetMp(int current, int total, bool needMotion);
    void SetShield(int current, int total, bool needMotion);

    static const engine::FieldTable<ProgressBarRole>& Fields();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Place();
};

}  // namespace Qolibs
