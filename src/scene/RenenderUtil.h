#pragma once
// Renderer helpers for the scripts. Main thread only.
#include "engine/render/Renderer.h"

namespace Qolibs {

class RenenderUtil {
public:
    // The material asset every user of it shares; no per-object copy is made. nullptr for a
    // missing renderer.
    static engine::MaterialPtr GetSharedMaterial(const engine::Renderer* render) {
        return render == nullptr ? nullptr : render->sharedMaterial();
    }
};

}  // namespace Qolibs
