/*
 * On destruction, releases the object's template if a key was set, then reports the id to a single
 * shared listener, which a later registration replaces.
 */
#include "resources/cache/GoRefHandle.h"

#include "resources/cache/ResMgr.h"

namespace Qolibs {
namespace {
std::function<void(int)>& Listener() {
    static std::function<void(int)> listener;
    return listener;
}
}  // namespace

GoRefHandle::GoRefHandle() : mGoId(GetInstanceID()) {}

void GoRefHandle::SetDestroyListener(std::function<void(int goId)> listener) { Listener() = std::move(listener); }

void GoRefHandle::OnDestroy() {
    if (mRefKey) {
        ResMgr::Ins()->UnLoad(*mRefKey);
        // Clearing the key keeps one handle from releasing its template twice.
        mRefKey.reset();
    }
    if (Listener()) Listener()(mGoId);
}

}  // namespace Qolibs
