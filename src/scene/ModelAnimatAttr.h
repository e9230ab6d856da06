#pragma once
// Per-model animation attributes set on the object template; only the scripts read them.
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ModelAnimatAttr : public engine::MonoBehaviour {
public:
    float m_jumpTime = 0;
    float m_distFromTarget = 0;

    static const engine::FieldTable<ModelAnimatAttr>& Fields();
};

}  // namespace Qolibs
