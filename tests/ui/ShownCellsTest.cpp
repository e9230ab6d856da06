// The scroller's shown cells by index: lookups, additions and removals over runs with gaps and
// out of order, checked against the set of indices they should hold.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "ui/list/ShownCells.h"

namespace Qolibs {
namespace {

// Keeps the container's own iteration order and does not sort, so every comparison made through
// this helper checks order as well as content.
std::vector<int> Indices(const ShownCells& cells) {
    std::vector<int> indices;
    for (const auto& [index, cell] : cells) indices.push_back(index);
    return indices;
}

// Adds the indices one at a time in the order given, so an unsorted list exercises insertion
// before and between held indices. The cells are null because these tests look only at indices.
ShownCells Holding(const std::vector<int>& indices) {
    ShownCells cells;
    for (int index : indices) cells.emplace(index, nullptr);
    return cells;
}

TEST(ShownCellsTest, FindsExactlyTheIndicesItHolds) {
    // A run, a run with a gap where the run would place a later index, and scattered indices.
    const std::vector<std::vector<int>> sets = {{}, {5}, {3, 4, 5, 6}, {3, 4, 6, 7, 8}, {9, 1, 5, 0, -4}, {INT_MIN, 0, INT_MAX}};
    for (const auto& indices : sets) {
        const ShownCells cells = Holding(indices);
        // The std::set supplies the expected order: {9, 1, 5, 0, -4} must read back as -4, 0, 1,
        // 5, 9.
        const std::set<int> expected(indices.begin(), indices.end());
        EXPECT_EQ(Indices(cells), std::vector<int>(expected.begin(), expected.end()));
        for (int probe : {INT_MIN, -5, -4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, INT_MAX}) {
            EXPECT_EQ(cells.contains(probe), expected.contains(probe)) << "probe " << probe << " of " << indices.size();
        }
    }
}

TEST(ShownCellsTest, ErasesOneIndexAndKeepsTheRestInOrder) {
    ShownCells cells = Holding({2, 3, 4, 5});
    cells.erase(3);
    // 7 was never held, so this erase must change nothing.
    cells.erase(7);
    EXPECT_EQ(Indices(cells), (std::vector<int>{2, 4, 5}));
    EXPECT_TRUE(cells.contains(4));
    EXPECT_FALSE(cells.contains(3));
    // Puts an index back into a gap: 3 has to land between 2 and 4, not after 5.
    cells.emplace(3, nullptr);
    EXPECT_EQ(Indices(cells), (std::vector<int>{2, 3, 4, 5}));
}

TEST(ShownCellsTest, FindsTheFirstIndexWithoutACell) {
    struct Case {
        std::vector<int> held;
        int from, to, missing;
    };
    // Both bounds are inclusive. A full range gives the index after it, so 0..3 over {0, 1, 2, 3}
    // gives 4, and the empty range 5..4 gives its start, 5.
    const std::vector<Case> cases = {
        {{}, 0, 3, 0},         {{0, 1, 2, 3}, 0, 3, 4}, {{0, 1, 2, 3}, 1, 2, 3}, {{0, 1, 3}, 0, 3, 2},
        {{2, 3}, 0, 3, 0},     {{0, 1}, 2, 5, 2},       {{4, 5, 7}, 4, 9, 6},    {{4, 5}, 5, 4, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Holding(c.held).FirstMissing(c.from, c.to), c.missing) << c.from << ".." << c.to << " over " << c.held.size();
    }
}

TEST(ShownCellsTest, TakesOutWhatLiesOutsideARange) {
    struct Case {
        std::string what;
        std::vector<int> held;
        int first, last;
        std::vector<int> kept;
        size_t taken;
    };
    // The kept range is inclusive too: 2..8 over {1, 4, 6, 9} keeps 4 and 6 and takes two. An
    // inverted range such as 2..1 keeps nothing, so all three go.
    const std::vector<Case> cases = {
        {"both sides", {0, 1, 2, 3, 4, 5}, 2, 3, {2, 3}, 4},
        {"nothing outside", {2, 3}, 0, 9, {2, 3}, 0},
        {"range past the end", {0, 1, 2}, 5, 8, {}, 3},
        {"empty range", {0, 1, 2}, 2, 1, {}, 3},
        {"gaps inside", {1, 4, 6, 9}, 2, 8, {4, 6}, 2},
        {"no lower bound", {-3, 0, 4, 5}, INT_MIN, 3, {-3, 0}, 2},
    };
    for (const Case& c : cases) {
        ShownCells cells = Holding(c.held);
        std::vector<engine::Weak<ItemRender>> out;
        cells.TakeOutside(c.first, c.last, out);
        EXPECT_EQ(Indices(cells), c.kept) << c.what;
        // The held cells are null, yet each removed index must still add one entry to the output.
        EXPECT_EQ(out.size(), c.taken) << c.what;
    }
}

}  // namespace
}  // namespace Qolibs
