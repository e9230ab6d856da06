#pragma once
// Bakes a model's skinned meshes into one static mesh object: at start it bakes TestObject at
// TestPos. A bake combines every sub-mesh of every skinned renderer below the model (inactive
// ones too), each with its renderer's local-to-world matrix, into one sub-mesh of a new mesh, on
// a new active object "root" with a mesh renderer of `material`, placed at the position; that
// object becomes CreateObject (earlier bakes stay). Without a model it logs an error and makes
// nothing. Main thread only.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class EffectForLottle final : public engine::MonoBehaviour {
public:
    static constexpr const char* kBakedName = "root";

    static const engine::FieldTable<EffectForLottle>& Fields();

    engine::Weak<engine::GameObject> TestObject;
    engine::Vector3 TestPos{1, 1, 1};
    std::shared_ptr<engine::Material> material;
    engine::Weak<engine::GameObject> CreateObject;

    void OnCombine(engine::GameObject* model, const engine::Vector3& position);

protected:
    void Start() override { OnCombine(TestObject.get(), TestPos); }
};

}  // namespace Qolibs
