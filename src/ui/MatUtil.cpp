/*
 * Assigns a material to one graphic or to a whole subtree; the grey and the empty variant only
 * choose which material UISetMaterial passes on.
 */
#include "ui/MatUtil.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Qolibs {

std::shared_ptr<engine::Material> MatUtil::mUiGrayMat;

void MatUtil::UISetMaterial(engine::GameObject* obj, const std::shared_ptr<engine::Material>& material,
                            bool includeChildren) {
    if (obj == nullptr) throw std::invalid_argument("the object is missing");
    if (includeChildren) {
        // A subtree without graphics is left alone silently, unlike the single-object case below,
        // which throws.
        for (engine::Graphic* graphic : obj->GetComponentsInChildren<engine::Graphic>(false))
            graphic->SetMaterial(material);
        return;
    }
    auto* graphic = obj->GetComponent<engine::Graphic>();
    if (graphic == nullptr) throw std::invalid_argument("no interface graphic on " + obj->name());
    graphic->SetMaterial(material);
}

void MatUtil::UIToGray(engine::GameObject* obj, bool includeChildren) {
    // Until SetUIGrayMat has been called the shared pointer is null, and this acts like
    // UIToEmptyMaterial.
    UISetMaterial(obj, mUiGrayMat, includeChildren);
}

void MatUtil::UIToEmptyMaterial(engine::GameObject* obj, bool includeChildren) {
    UISetMaterial(obj, nullptr, includeChildren);
}

}  // namespace Qolibs
