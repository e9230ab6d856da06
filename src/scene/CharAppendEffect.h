#pragma once
// Attaches effect objects to named nodes of a character's skeleton (entry i of the node names
// for effect i), remembers each effect's former parent so it can be put back, can keep effects
// upright, and can cancel the scale of the parents up to the character root (the nearest parent
// with ModelMaterials) so that an effect keeps a fixed world size. The line effect derives from
// it and replaces the creation and per-frame steps; the enable step stays. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class CharAppendEffect : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<CharAppendEffect>& Fields();
    static constexpr const char* kLostNode = "{0} 丢失技能挂点";

    bool IsRotateWithParent = true;
    std::vector<engine::Weak<engine::GameObject>> EffectList;
    std::vector<std::string> CharNodeNameList;
    bool DisableScaling = false;
    std::vector<engine::Weak<engine::Transform>> m_allDisableScalingTargetParent;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 m_scale{1, 1, 1};

    // Sets the character root, then attaches every effect that has a node.
    void SetChar(engine::GameObject* value);
    std::vector<engine::Weak<engine::Transform>> FindAllDisableScalingTargetParents();
    void RecoveParent();
    void ClearUpObjList();

protected:
    // The first direct child named nodeName; else, when recursive and trans is no "Hit_node",
    // the first found in each child's subtree in order.
    static engine::Transform* FindNode(engine::Transform* trans, const std::string& nodeName, bool recursive);

    void Awake() override { OnCreate(); }
    void OnEnable() override;
    void Update() override { OnFrame(); }
    // The creation step: drops missing effects with their node names, logging each.
    virtual void OnCreate();
    // The per-frame step: upright effects and the compensated scale.
    virtual void OnFrame();

    engine::Weak<engine::GameObject> Char;
    engine::Weak<engine::Transform> trans;

private:
    void Attach();
    void ComputeScale();

    struct FormerParent {
        engine::Weak<engine::Transform> effect;
        engine::Weak<engine::Transform> parent;
    };
    // In first-attachment order; an effect listed twice keeps its first former parent.
    std::vector<FormerParent> m_parentDict;
};

}  // namespace Qolibs
