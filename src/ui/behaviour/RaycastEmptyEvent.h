#pragma once
// An invisible click catcher: a registered graphic with raycast target on, so raycasts hit it,
// whose markings for rebuild do nothing (the toolkit's enabling and resizing mark vertices and
// material directly), so no mesh or material is ever built for it.
// Main thread only.
#include "engine/ui/MaskableGraphic.h"

namespace Qolibs {

class RaycastEmptyEvent final : public engine::MaskableGraphic {
public:
    void SetAllDirty() override {}
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
};

}  // namespace Qolibs
