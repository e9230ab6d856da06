#pragma once
// Adds spring bones, configured from their settings, to listed bones of a character half a second
// after it starts, and removes or restores them on request. Each scheduled addition carries a
// generation: a disable meanwhile advances it, so a stale addition adds nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SpringBone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "scene/SpringBoneSetting.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

struct BoneSetClass {
    std::shared_ptr<SpringBoneSetting> m_SpringBoneSetting;
    std::vector<engine::Weak<engine::GameObject>> m_ObjectList;
    // Bones as an object template names them: paths below the controller's object. A template
    // builds the bones after the controller, so the controller finds them when it starts; the
    // paths stay, so a captured or copied controller names the same bones.
    std::vector<std::string> objectPaths;
};

class SpringBoneController : public engine::MonoBehaviour {
public:
    static constexpr float kAddDelay = 0.5f;

    std::vector<BoneSetClass> m_BoneSet;
    std::vector<engine::Weak<engine::SpringBone>> m_boneLst;

    static const engine::FieldTable<SpringBoneController>& Fields();

    void SetSpringBoneEnable(bool beEnable);
    bool loading() const { return m_loadFlag; }

protected:
    void Start() override;

private:
    // Adds the objects at each set's template bone paths to its object list; a path that names no object is
    // logged and skipped.
    void FindTemplateBones();
    // False when components are being or have been added already.
    bool StartLoad();
    void AddBones();

    bool m_loadFlag = false;
    bool m_boneEnable = true;
    // Advanced by every disable; a pending addition made under another one is stale.
    unsigned mGeneration = 0;
};

}  // namespace Qolibs
