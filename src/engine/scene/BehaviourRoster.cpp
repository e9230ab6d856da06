#include "engine/scene/BehaviourRoster.h"

#include <algorithm>

#include "engine/scene/MonoBehaviour.h"

namespace engine {

void BehaviourRoster::Join(MonoBehaviour& behaviour) {
    behaviour.mRosters.emplace_back(this, mMembers.size());
    mMembers.push_back(&behaviour);
}

void BehaviourRoster::Leave(MonoBehaviour& behaviour) {
    auto& rosters = behaviour.mRosters;
    const auto entry = std::find_if(rosters.begin(), rosters.end(), [this](const auto& on) { return on.first == this; });
    if (entry == rosters.end()) return;
    mMembers[entry->second] = nullptr;
    rosters.erase(entry);
    if (++mHoles * 2 > mMembers.size() && mWalking == 0) Sweep();
}

void BehaviourRoster::Sweep() {
    if (mHoles == 0) return;
    mHoles = 0;
    std::erase(mMembers, nullptr);
    for (std::size_t place = 0; place < mMembers.size(); ++place) {
        for (auto& on : mMembers[place]->mRosters) {
            if (on.first == this) on.second = place;
        }
    }
}

}  // namespace engine
