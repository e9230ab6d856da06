#pragma once
// A level-of-detail group: which of its children draws is the art's business; the group itself
// is only switched on and off. Main thread only.
#include "engine/scene/Component.h"

namespace engine {

template <class>
class FieldTable;

class LODGroup final : public Component {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<LODGroup>& Fields();
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

private:
    bool mEnabled = true;
};

}  // namespace engine
