#pragma once
// A timed entry as a script holds it: shared with the record it is added to, so an entry a
// script makes and adds stays one entry. Main thread only.
#include <memory>

#include "tools/skilleditor/TimeBase.h"

namespace SkillEditor {

struct ScriptTimeBase {
    std::shared_ptr<TimeBase> tb = std::make_shared<TimeBase>();
};

}  // namespace SkillEditor
