/*
 * Binds the two animation attributes to their names in a field table that is built on the first
 * call and then reused.
 */
#include "scene/ModelAnimatAttr.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

const engine::FieldTable<ModelAnimatAttr>& ModelAnimatAttr::Fields() {
    static const auto table = engine::FieldTable<ModelAnimatAttr>()
                                  .Value("m_jumpTime", &ModelAnimatAttr::m_jumpTime)
                                  .Value("m_distFromTarget", &ModelAnimatAttr::m_distFromTarget);
    return table;
}

}  // namespace Qolibs
