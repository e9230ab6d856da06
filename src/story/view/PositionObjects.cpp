/*
 * Keeps one entry per stage position in a short list that is searched from the front.
 */
#include "story/view/PositionObjects.h"

#include <algorithm>

namespace Qolibs {

void PositionObjects::Set(int posIndex, engine::GameObject* object) {
    const auto found = std::find_if(mEntries.begin(), mEntries.end(), [posIndex](const Entry& e) { return e.first == posIndex; });
    // Replacing in place keeps the order: storing at 2, 1 and 2 again leaves 2 before 1.
    if (found != mEntries.end())
        found->second = object;
    else
        mEntries.emplace_back(posIndex, object);
}

engine::GameObject* PositionObjects::Get(int posIndex) const {
    const auto found = std::find_if(mEntries.begin(), mEntries.end(), [posIndex](const Entry& e) { return e.first == posIndex; });
    // An entry outlives its object, so a destroyed one gives nullptr.
    return found != mEntries.end() && found->second && !found->second->IsDestroyed() ? found->second.get() : nullptr;
}

}  // namespace Qolibs
