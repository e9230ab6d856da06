#pragma once
// A level-of-detail group: which of its children draws is the art's business; the group itself
// is only switched on and off. Main thread only.
#include "engine/scene/Component.h"

namespace engine {

class LODGroup final : public Component {
public:
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

private:
    bool mEnabled = true;
};

}  // namespace engine
