#pragma once
// Makes a timed series of afterimages of a model in the scene. One frame after start the copied
// model becomes TargetInSence; then for each entry in order it waits the entry's AutoTime
// (scaled game time, counted from the previous afterimage) and makes afterimage i: a copy of the
// model stripped of its "_node" subtrees ("Root_node" stays but loses its first "(Clone)"
// child), its AnimatCtrl off, placed at the scene model's pose moved by OffsetPost, parented
// here keeping its world pose, drawn with one new rim material of RimShader, each renderer faded
// by a SingleRimController, and posed by its animator at the scene model's recorded state (or
// EffectAnimationName of EffectAnimatorController) at time t - AnimtaionDelate. The first fade
// to finish destroys the whole copy with its rim material. A copy without an animator or an
// AnimatCtrl skips those steps. An empty list logs an error and does nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

struct RimFadeData {
    float AutoTime = 0;
    float FadeTime = 1;
    float alphaVal = 0.1f;
    engine::Vector3 OffsetPost{0, 0, 0};
    engine::Color RimColor{1, 1, 1, 1};
    float RimScale = 0;
    float AnimtaionDelate = 0;
};

class AutoRimController final : public engine::MonoBehaviour {
public:
    static constexpr const char* kEmptyList = " AutoRim RimDataList is Null!!!   {0} ";
    static constexpr const char* kNodeMark = "_node";
    static constexpr const char* kRootNode = "Root_node";
    static constexpr const char* kCloneMark = "(Clone)";

    static const engine::FieldTable<AutoRimController>& Fields();

    std::vector<RimFadeData> RimDataList;
    std::shared_ptr<engine::Shader> RimShader;
    std::string TargePath;
    engine::Weak<engine::GameObject> TargetModel;
    engine::Weak<engine::GameObject> TargetInSence;
    std::shared_ptr<engine::AnimatorOverrideController> EffectAnimatorController;
    std::string EffectAnimationName;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine AutoToCopy();
    void ToCopyObject(int index);
    void ToChangeMat(engine::GameObject& copy, int index);

    // The rim materials of the afterimages made so far; each dies with its copy.
    std::vector<std::weak_ptr<engine::Material>> mRimMaterials;
};

}  // namespace Qolibs
