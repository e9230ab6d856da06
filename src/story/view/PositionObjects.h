#pragma once
// The character object at each stage position of a story view: storing at a position replaces
// what was there, and positions keep the order in which they were first stored (the order the
// character lookup searches). Objects are held weakly. Main thread only.
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"

namespace Qolibs {

class PositionObjects {
public:
    using Entry = std::pair<int, engine::Weak<engine::GameObject>>;

    void Set(int posIndex, engine::GameObject* object);
    // The live object at the position; nullptr when none.
    engine::GameObject* Get(int posIndex) const;
    const std::vector<Entry>& Entries() const { return mEntries; }
    void Clear() { mEntries.clear(); }

private:
    std::vector<Entry> mEntries;
};

}  // namespace Qolibs
