#pragma once
// Where each object of a stream starts, by its id. Filled while the stream is scanned, sealed
// once, then asked while its entries are resolved. The serializer counts its ids out of one
// counter and a struct takes the negated count, so the ids of a stream most often differ in
// their magnitudes, which fill a range little wider than their number: the sealed index is then
// a table by magnitude, found with one load and no sort. Ids that do not fit so (any stream may
// choose its own) are sorted and found by a search.
// One reader owns it; not synchronised.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class NrbfObjectIndex {
public:
    // `place` is never 0: the stream's header lies there.
    void Add(std::int32_t id, std::uint32_t place) { mIds.emplace_back(id, place); }
    // Throws NrbfException when an id was added twice.
    void Seal();
    // The place of the object with this id; 0 when there is none. Only once sealed.
    std::uint32_t Find(std::int64_t id) const {
        if (mTable.empty()) return Search(id);
        const std::int64_t slot = (id < 0 ? -id : id) - mLowest;
        if (slot < 0 || static_cast<std::uint64_t>(slot) >= mTable.size()) return 0;
        const std::uint32_t held = mTable[static_cast<std::size_t>(slot)];
        return (held & kNegative) == (id < 0 ? kNegative : 0) ? held & ~kNegative : 0;
    }

private:
    // A table slot holds the place with this bit set for a negative id (and so only places
    // below it).
    static constexpr std::uint32_t kNegative = 0x80000000u;

    // False, the table left empty, when two ids share a magnitude or the places do not fit.
    bool FillTable();
    std::uint32_t Search(std::int64_t id) const;

    std::vector<std::pair<std::int32_t, std::uint32_t>> mIds;  // id and place; sorted once sealed without a table
    std::vector<std::uint32_t> mTable;                         // place by |id| - mLowest, when the ids fit
    std::int64_t mLowest = 0;
};

}  // namespace engine
