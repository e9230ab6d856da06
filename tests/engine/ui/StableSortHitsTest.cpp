// The hit lists' sort against std::stable_sort as the oracle, over short lists (sorted in place)
// and long ones, with many equal keys so that a sort that is not stable shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/ui/StableSortHits.h"

namespace engine::testing {
namespace {

using Hit = std::pair<int, int>;  // depth, then the order the hit was found in

TEST(StableSortHitsTest, SortsLikeAStableSortAtEveryLength) {
    std::mt19937 random(7);
    const auto deeperFirst = [](const Hit& a, const Hit& b) { return a.first > b.first; };
    for (const int length : {0, 1, 2, 3, 5, 15, 16, 17, 40}) {
        for (const int depths : {1, 3, 100}) {
            std::vector<Hit> hits;
            for (int i = 0; i < length; ++i) hits.emplace_back(static_cast<int>(random() % depths), i);
            std::vector<Hit> expected = hits;
            std::stable_sort(expected.begin(), expected.end(), deeperFirst);
            StableSortHits(hits.begin(), hits.end(), deeperFirst);
            EXPECT_EQ(hits, expected) << length << " hits over " << depths << " depths";
        }
    }
}

}  // namespace
}  // namespace engine::testing
