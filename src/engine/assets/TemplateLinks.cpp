/*
 * Builds the object-and-type label for warnings, and runs the steps queued while fields were read;
 * each queue is emptied after its run, so no step runs twice.
 */
#include "engine/assets/TemplateLinks.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string TemplateReading::Where() const {
    // Until an object is set, the template's own name stands in for it.
    return (mReading != nullptr ? mReading->name() : mTemplateName) + ": " + mType;
}

void TemplateReading::Refuse(const std::string& where, std::string_view field, std::string_view why) {
    Debug::LogWarning("object template " + where + "." + std::string(field) + " " + std::string(why));
}

void TemplateReading::ResolveReferences(GameObject& root) {
    for (auto& resolve : mReferences) resolve(root);
    mReferences.clear();
}

void TemplateReading::RunLoaded() {
    for (auto& hook : mLoaded) hook();
    mLoaded.clear();
}

}  // namespace engine
