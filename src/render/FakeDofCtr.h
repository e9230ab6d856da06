#pragma once
// A fake depth of field: a quad with a blur material ("QOEffect/Scene/DofBlur") in front of a
// camera instead of a computed one. The quad hangs below the target (the set transform, else the
// component's own); opening makes sure exactly one mesh renderer is there (making the quad when
// none is, keeping the first in hierarchy order when several are), closing destroys the quad's
// object at once. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class FakeDofCtr final : public engine::MonoBehaviour {
public:
    static constexpr const char* kShader = "QOEffect/Scene/DofBlur";

    static const engine::FieldTable<FakeDofCtr>& Fields();

    engine::Weak<engine::Transform> TargetCameraTrans;

    void OpenDof() { GetDofTrans(); }
    // The transform of the one mesh renderer below the target, made or reduced to one first.
    engine::Transform* GetDofTrans();
    void CloseDof();
    engine::Transform& GetTargetTrans() const;
};

}  // namespace Qolibs
