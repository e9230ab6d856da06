#include "engine/scene/BehaviourRoster.h"

#include <algorithm>

#include "engine/scene/MonoBehaviour.h"

namespace engine {

void BehaviourRoster::Join(MonoBehaviour& behaviour) {
    mMembers.push_back(&behaviour);
    behaviour.mRosters.push_back(this);
}

void BehaviourRoster::Leave(MonoBehaviour& behaviour) {
    if (std::erase(behaviour.mRosters, this) == 0) return;
    const auto found = std::find(mMembers.begin(), mMembers.end(), &behaviour);
    if (mWalking > 0) {
        *found = nullptr;
        mHoles = true;
    } else {
        mMembers.erase(found);
    }
}

void BehaviourRoster::Sweep() {
    if (!mHoles) return;
    mHoles = false;
    std::erase(mMembers, nullptr);
}

}  // namespace engine
