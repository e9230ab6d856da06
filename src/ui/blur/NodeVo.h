#pragma once
// One registered interface root: its name and its transform (held weakly).
#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace Qolibs {

struct NodeVo {
    std::string NodeName;
    engine::Weak<engine::Transform> NodeTrans;
};

}  // namespace Qolibs
