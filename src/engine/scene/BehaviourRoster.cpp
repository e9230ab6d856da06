/*
 * Records each membership twice, as a slot in the roster and as a place number in the behaviour,
 * and keeps both in step.
 */
#include "engine/scene/BehaviourRoster.h"

#include <algorithm>

#include "engine/scene/ListGaps.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

void BehaviourRoster::Join(MonoBehaviour& behaviour) {
    behaviour.mRosters.push_back({this, mFirstPlace + mMembers.size()});
    mMembers.push_back(&behaviour);
}

void BehaviourRoster::Leave(MonoBehaviour& behaviour) {
    auto& rosters = behaviour.mRosters;
    const auto entry = std::find_if(rosters.begin(), rosters.end(), [this](const auto& on) { return on.first == this; });
    if (entry == rosters.end()) return;
    // With mFirstPlace 10, place 12 is index 2.
    mMembers[entry->second - mFirstPlace] = nullptr;
    rosters.erase(entry);
    ++mHoles;
    // During a walk the Walk destructor sweeps instead, since ForEach is still indexing mMembers.
    if (mWalking == 0) Sweep();
}

void BehaviourRoster::Sweep() {
    // Of ten places, five holes stay and a sixth starts a sweep.
    if (mHoles * 2 <= mMembers.size()) return;
    mFirstPlace = CloseGaps(mMembers, mFirstPlace, [this](MonoBehaviour& member, std::size_t place) {
        for (auto& on : member.mRosters) {
            if (on.first == this) on.second = place;
        }
    });
    mHoles = 0;
}

}  // namespace engine
