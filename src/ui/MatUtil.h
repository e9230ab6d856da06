#pragma once
// Switches interface graphics between the grey material and others. Without children the
// object's own graphic takes the material (an object without one throws std::invalid_argument);
// with children every active graphic in the object and below it does. No material means the
// toolkit's default. Main thread only.
#include <memory>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

class MatUtil {
public:
    static std::shared_ptr<engine::Material> mUiGrayMat;

    static void SetUIGrayMat(std::shared_ptr<engine::Material> material) { mUiGrayMat = std::move(material); }
    static void UISetMaterial(engine::GameObject* obj, const std::shared_ptr<engine::Material>& material,
                              bool includeChildren = false);
    static void UIToGray(engine::GameObject* obj, bool includeChildren = false);
    static void UIToEmptyMaterial(engine::GameObject* obj, bool includeChildren = false);
};

}  // namespace Qolibs
