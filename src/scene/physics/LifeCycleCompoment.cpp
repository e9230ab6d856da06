/*
 * Derives the template name from the object's name and passes it on with the life-cycle step.
 */
#include "scene/physics/LifeCycleCompoment.h"

#include "engine/scene/GameObject.h"
#include "scene/physics/LifeCyclelManager.h"

std::string LifeCycleCompoment::templateName() const {
    static constexpr std::string_view kClone = "(Clone)";
    std::string name = gameObject()->name();
    // Searching on from the cut also catches adjacent markers: "Orc(Clone)(Clone)" becomes "Orc".
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) name.erase(at, kClone.size());
    return name;
}

void LifeCycleCompoment::Report(const std::string& lifeCycleName) const {
    Qolibs::LifeCyclelManager::Instance().CheckTrigger(templateName(), lifeCycleName);
}
