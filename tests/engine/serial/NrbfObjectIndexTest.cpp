// The object index of the object-file reader: dense ids (as the serializer counts them out) and
// ids of any other spread must find the same places, refuse a repeated id, and find nothing for
// an id the stream does not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfObjectIndex.h"

namespace {

using engine::NrbfObjectIndex;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, std::uint32_t>> objects;  // id and place, in stream order
    std::vector<std::int64_t> missing;                            // ids that must find nothing
};

TEST(NrbfObjectIndexTest, FindsEachPlaceByItsId) {
    const Case cases[] = {
        {"the serializer's ids, structs negated", {{1, 17}, {2, 90}, {5, 140}, {-4, 120}, {3, 100}, {-7, 200}, {6, 160}},
         {0, 4, -5, 7, -1, -3, 8, -8, std::int64_t{1} << 32, -(std::int64_t{1} << 32) - 4}},
        {"an id beside its negation", {{5, 17}, {-5, 30}, {6, 40}}, {-6, 4, 7, 0}},
        {"ids far apart", {{1, 17}, {1'000'000, 30}, {-2'000'000'000, 40}}, {-1, 2, 2'000'000'000, -1'000'000}},
        {"the extreme ids", {{kMin, 17}, {kMax, 30}}, {0, kMin + 1, kMax - 1, std::int64_t{kMax} + 1}},
        {"a place past two gigabytes", {{1, 0x80000010u}, {2, 30}, {-3, 0xfffffff0u}}, {3, -2, -1}},
        {"no objects", {}, {0, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfObjectIndex index;
        for (const auto& [id, place] : c.objects) index.Add(id, place);
        index.Seal();
        for (const auto& [id, place] : c.objects) EXPECT_EQ(index.Find(id), place) << "id " << id;
        for (const std::int64_t id : c.missing) EXPECT_EQ(index.Find(id), 0u) << "id " << id;
    }
}

TEST(NrbfObjectIndexTest, RefusesAnIdAddedTwice) {
    const Case cases[] = {
        {"dense ids", {{1, 17}, {2, 30}, {-3, 40}, {2, 50}}, {}},
        {"dense negative ids", {{1, 17}, {-2, 30}, {-2, 40}}, {}},
        {"ids far apart", {{1, 17}, {1'000'000, 30}, {1, 40}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfObjectIndex index;
        for (const auto& [id, place] : c.objects) index.Add(id, place);
        EXPECT_THROW(index.Seal(), engine::NrbfException);
    }
}

}  // namespace
