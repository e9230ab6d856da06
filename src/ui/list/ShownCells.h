#pragma once
// The cells a scroller shows, by item index, in index order. A scroll looks cells up for every
// item it shows and shows or frees a line's cells every few frames, so they sit in one vector:
// no tree walk and, once it has grown to the view, no allocation. The shown indices are mostly
// one run, so an index is first looked for where the run puts it, then by bisection; any set of
// indices is held. An entry keeps its place whether or not its cell still lives. Holds no Lua and
// calls nothing: the scroller does the walks that may run scripts. Main thread only.
#include <utility>
#include <vector>

#include "engine/scene/Weak.h"
#include "ui/list/ItemRender.h"

namespace Qolibs {

class ShownCells {
public:
    using Entry = std::pair<int, engine::Weak<ItemRender>>;

    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }
    bool empty() const { return mEntries.empty(); }
    size_t size() const { return mEntries.size(); }
    // The lowest and highest shown index; the set must not be empty.
    int first() const { return mEntries.front().first; }
    int last() const { return mEntries.back().first; }

    bool contains(int index) const { return find(index) != nullptr; }
    // The entry of the index, nullptr when it has none.
    const engine::Weak<ItemRender>* find(int index) const;
    // The index must have no entry.
    void emplace(int index, ItemRender* cell);
    void erase(int index);
    // The lowest index from `from` to `to` without an entry; `to` + 1 when each has one. `to` is
    // below INT_MAX.
    int FirstMissing(int from, int to) const;
    // Moves the entries before `first` and after `last` onto `out`, the lower ones first.
    void TakeOutside(int first, int last, std::vector<engine::Weak<ItemRender>>& out);

private:
    // The position of the first entry whose index is not below `index`.
    std::vector<Entry>::const_iterator LowerBound(int index) const;

    std::vector<Entry> mEntries;
};

}  // namespace Qolibs
