/*
 * Wraps each callback in a listener that ignores the two strings it receives, and keeps the
 * handles for removal together.
 */
#include "ui/image/LanguageFollower.h"

namespace Qolibs {

void LanguageFollower::Follow(std::function<void()> onChange) {
    mHandles.push_back(LanguageMgr::Instance()->AddUpdateEvent(
        [onChange = std::move(onChange)](const std::string&, const std::string&) { onChange(); }));
}

void LanguageFollower::Drop() {
    for (const auto& handle : mHandles) LanguageMgr::Instance()->RemoveUpdateEvent(handle);
    mHandles.clear();
}

}  // namespace Qolibs
