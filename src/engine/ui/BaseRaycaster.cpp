/*
 * Keeps the one list of enabled raycasters: enabling appends, disabling erases, so the list stays
 * in enabling order.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

std::vector<BaseRaycaster*>& Active() {
    assert(MainThread::IsMainThread());
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::activeRaycasters() { return Active(); }

void BaseRaycaster::OnEnable() {
    // The search keeps a second enable from listing the raycaster twice.
    if (std::ranges::find(Active(), this) == Active().end()) Active().push_back(this);
}

void BaseRaycaster::OnDisable() { std::erase(Active(), this); }

}  // namespace engine
