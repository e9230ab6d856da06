#pragma once
// Makes the particle system on its object emit from a character's skinned mesh. At start it
// searches upward from its object's parent, level by level: a named renderer (active, in
// hierarchy order) anywhere below the level wins; else a level named "Root_node" gives the first
// renderer below its own parent and ends the search. Without a result it logs an error and leaves
// the particle system as it is. Main thread only.
#include <string>

#include "engine/assets/ParticleSystem.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class EffectShapeSkinMeshRendererSetter final : public engine::MonoBehaviour {
public:
    static constexpr const char* kNotFound = "报错：没有找到对应的skinnedMeshRenderer";
    static constexpr const char* kRootNode = "Root_node";

    static const engine::FieldTable<EffectShapeSkinMeshRendererSetter>& Fields();

    engine::Weak<engine::ParticleSystem> particleSystem;
    std::string skinnedMeshRendererName;

protected:
    void Start() override;
};

}  // namespace Qolibs
