// The list under every upload queue: its growth steps, spare slots that keep old values, the
// storage it shares with an adopted array, checked slots, and the walk that sees late additions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/SimpleList.h"
#include "gpu_instancing/SimpleListExtension.h"

namespace GPUInstance {
namespace {

namespace ext = SimpleListExtension;

// Reads up to Count, so spare slots, which operator[] would also return, stay out of the
// comparison.
std::vector<int> Elements(const SimpleList<int>& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

// The capacity 0 asks for no extra room; the list takes what the values need.
SimpleList<int> ListOf(std::initializer_list<int> values) { return SimpleList<int>(std::vector<int>(values), 0); }

using checks::ExpectError;

TEST(SimpleListTest, GrowsToTwiceTheCapacityPlusTwoAndReturnsEachSlot) {
    SimpleList<int> list;
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(list.Count(), 0);
    std::vector<int> capacities, slots;
    for (int i = 0; i < 15; ++i) {
        slots.push_back(list.Add(i * 10));
        capacities.push_back(list.Capacity());
    }
    // A full list grows to twice its capacity plus two: 2, 6, 14, 30. The fifteenth element is the
    // first not to fit in 14 slots.
    EXPECT_EQ(capacities, (std::vector<int>{2, 2, 6, 6, 6, 6, 14, 14, 14, 14, 14, 14, 14, 14, 30}));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(slots[i], i);
    EXPECT_EQ(list[14], 140);

    // The plus two is what lets a list without slots grow, as doubling 0 would stay 0.
    SimpleList<int> empty(0);
    EXPECT_EQ(empty.Capacity(), 0);
    empty.Add(1);
    EXPECT_EQ(empty.Capacity(), 2);
}

TEST(SimpleListTest, ConstructionFromACollectionStartsWithAtLeastTwoSlots) {
    const std::vector<int> source = {4, 5};
    // The collection is empty, so these capacities come from the argument alone, raised to 2 where
    // it is smaller.
    for (const auto& [capacity, expected] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {3, 3}}) {
        SimpleList<int> list(std::vector<int>{}, capacity);
        EXPECT_EQ(list.Capacity(), expected) << capacity;
    }
    SimpleList<int> list(source, 3);
    EXPECT_EQ(Elements(list), source);
    EXPECT_EQ(list.Capacity(), 3);
}

TEST(SimpleListTest, AnAdoptedArrayIsSharedUntilTheListGrows) {
    std::shared_ptr<int[]> data(new int[5]{1, 2, 3, 4, 5});
    // The adopted slots count as used at once, so the list starts full and the next Add has to
    // grow.
    SimpleList<int> list(data, 5);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Capacity(), 5);
    list[0] = 10;
    EXPECT_EQ(data[0], 10);
    // Growth moves the list to new storage and leaves the adopted array as it was. From here on,
    // writes through the list no longer reach data, though the earlier 10 was carried over.
    list.Add(6);
    list[1] = 20;
    EXPECT_EQ(data[1], 2) << "growth replaced the storage";
    EXPECT_EQ(list[0], 10);
    ExpectError([] { SimpleList<int>(nullptr, 0); }, "Error, data should not be null");
}

TEST(SimpleListTest, SpareSlotsKeepTheirValuesAndAreReachable) {
    SimpleList<int> list = ListOf({1, 2, 3, 4});
    // SetCount moves just the count. The slots behind it keep their values, and raising the count
    // again brings them back.
    list.SetCount(1);
    EXPECT_EQ(list[3], 4) << "a spare slot reads without failure";
    list[2] = 30;
    EXPECT_EQ(list.Count(), 1) << "writing a spare slot leaves the count";
    list.SetCount(4);
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 2, 30, 4}));
    // The index is checked against the capacity, not the count, so a wrong index that still falls
    // in a spare slot does not throw.
    EXPECT_THROW(list[list.Capacity()], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
}

TEST(SimpleListTest, ResizeKeepsTheSlotsThatFitAndClampsTheCount) {
    struct Case {
        int capacity, count, newSize, expectCount;
    };
    // Resize sets the exact capacity asked for, without the growth formula, and lowers the count
    // if it no longer fits. Room for 9 leaves the count at 4.
    for (const Case& c : std::vector<Case>{{6, 4, 0, 0}, {6, 4, 2, 2}, {6, 4, 4, 4}, {6, 4, 9, 4}, {2, 2, 10, 2}}) {
        SimpleList<int> list(c.capacity);
        for (int i = 0; i < c.count; ++i) list.Add(i + 1);
        list.Resize(c.newSize);
        EXPECT_EQ(list.Capacity(), c.newSize);
        EXPECT_EQ(list.Count(), c.expectCount);
        for (int i = 0; i < c.expectCount; ++i) EXPECT_EQ(list[i], i + 1);
    }
    SimpleList<int> list = ListOf({1, 2});
    // The size is checked before the storage is touched, so the list is unchanged after the error.
    ExpectError([&] { list.Resize(-1); }, "Error, size too small");
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 2}));
}

// Records of plain bytes grow in place where the heap can; every kept record must survive and
// every new slot must read as the default record (its rotation is the identity, not zero bytes).
TEST(SimpleListTest, PlainRecordsKeepTheirValuesAcrossGrowthAndNewSlotsHoldTheDefault) {
    const auto record = [](int i) {
        instance_delta delta;
        delta.id = i;
        delta.position = {static_cast<float>(i), 1, 2};
        delta.DirtyFlags = -1;
        return delta;
    };
    // Compares whole records byte by byte, so a field this test does not name cannot differ
    // unnoticed.
    const auto same = [](const instance_delta& a, const instance_delta& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    struct Case {
        const char* how;
        int adds, resize;  // resize < 0: none
    };
    for (const Case& c : std::vector<Case>{{"small steps", 5, -1},
                                           {"steps past the heap's remapping size", 70000, -1},
                                           {"a resize up", 3, 5000},
                                           {"a resize down", 30, 4},
                                           {"a resize to nothing, then adds", 3, 0}}) {
        SimpleList<instance_delta> list;
        for (int i = 0; i < c.adds; ++i) list.Add(record(i));
        if (c.resize >= 0) list.Resize(c.resize);
        // After a resize to nothing the count is 0 and the loops below would have nothing to
        // check. Adding again also shows that growth works from no storage.
        if (c.resize == 0)
            for (int i = 0; i < 3; ++i) list.Add(record(i));
        // ASSERT stops at the first wrong slot; with 70000 records, EXPECT could print a message
        // for each.
        for (int i = 0; i < list.Count(); ++i) ASSERT_TRUE(same(list[i], record(i))) << c.how << ": slot " << i;
        for (int i = list.Count(); i < list.Capacity(); ++i) ASSERT_TRUE(same(list[i], instance_delta{})) << c.how << ": spare slot " << i;
    }
}

// Growth in place would leave a copy that shares the storage with freed or changed slots. A block
// past 32 MiB always gets a mapping of its own, which growth in place would remap away.
TEST(SimpleListTest, ACopyKeepsTheStorageItSharesWhenTheOtherListGrows) {
    // The small list covers ordinary heap blocks. The large one passes 32 MiB once a record takes
    // 56 bytes, since 600000 * 56 is 33.6 million.
    for (const int capacity : {2, 600000}) {
        SimpleList<instance_delta> list(capacity);
        instance_delta delta;
        delta.id = 3;
        list.Add(delta);
        // The copy shares the slots with the list instead of duplicating them. Growth must
        // therefore notice the second holder and move the list to new storage.
        const SimpleList<instance_delta> copy = list;
        list.Resize(capacity * 2 + 2);
        list[0].id = 99;
        EXPECT_EQ(copy[0].id, 3) << capacity << ": the grown list moved to storage of its own";
        EXPECT_EQ(copy.Capacity(), capacity);
        EXPECT_EQ(list[0].id, 99);
    }
}

TEST(SimpleListTest, AddOfItsOwnElementSurvivesTheGrowth) {
    SimpleList<instance_delta> list(1);
    instance_delta first;
    first.id = 7;
    first.position = {1, 2, 3};
    list.Add(first);
    // With one slot to start from, the capacity goes 1, 4, 10, so two of these calls grow the list
    // while their argument refers to its own slot 0. Add has to save the value before it lets the
    // old storage go.
    for (int i = 0; i < 6; ++i) list.Add(list[0]);  // the reference dies with the old storage
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].id, 7);
        EXPECT_EQ(list[i].position, (engine::Vector3{1, 2, 3}));
    }
}

TEST(SimpleListTest, AppendReadsTheSourceAfreshSoAListAppendsItself) {
    SimpleList<int> list = ListOf({1, 2, 3});
    // The list is full at 3, so it grows in the middle of reading itself. Each element must be
    // fetched from the current storage, not through a pointer taken at the start.
    list.Append(list, 0, 3);
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    list.Append(list, 0, 0);
    EXPECT_EQ(list.Count(), 6);
    SimpleList<int> small = ListOf({1, 2});
    // The source has two slots, and start 1 with count 2 would also read slot 2.
    EXPECT_THROW(list.Append(small, 1, 2), std::out_of_range) << "checked against the source's storage";
}

TEST(SimpleListTest, ClearResetsTheUsedSlotsOnly) {
    SimpleList<int> list = ListOf({1, 2, 3});
    // The third slot becomes spare, so Clear leaves its 3 alone. A slot reused after Clear can
    // therefore still hold an old value.
    list.SetCount(2);
    const int capacity = list.Capacity();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), capacity);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[1], 0);
    EXPECT_EQ(list[2], 3);
}

TEST(SimpleListTest, ACountAboveTheStorageFailsWhereTheStorageEnds) {
    SimpleList<int> list(2);
    // SetCount accepts a count larger than the storage; the failure comes later, at the first slot
    // outside it. Add grows one step, 2 to 6, and does not repeat it until slot 9 fits.
    list.SetCount(9);
    EXPECT_THROW(list.Add(1), std::out_of_range) << "grown to 6 slots, slot 9 is still outside";
    EXPECT_EQ(list.Capacity(), 6);
    list.SetCount(7);
    EXPECT_THROW(list.Clear(), std::out_of_range);
}

TEST(SimpleListTest, TheWalkSeesElementsAddedDuringItAndCannotBeReset) {
    SimpleList<int> list = ListOf({1, 2});
    std::vector<int> seen;
    // The walk reads the count again at each step: 1 adds 3, 2 adds 4, 3 adds 5, and 4 and 5 add
    // nothing. The first Add also replaces the storage, so the walk must go by index rather than
    // by pointer.
    for (int value : list) {
        seen.push_back(value);
        if (value < 4) list.Add(value + 2);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));

    auto walk = list.AllItems();
    EXPECT_TRUE(walk.MoveNext());
    // The walk stands on slot 0 and slot 1 is now past the count, which ends it. It remembers the
    // end, so a count raised again does not revive it.
    list.SetCount(1);
    EXPECT_FALSE(walk.MoveNext()) << "a list shrunk below the position ends the walk";
    list.SetCount(5);
    EXPECT_FALSE(walk.MoveNext()) << "an ended walk stays ended";
    EXPECT_THROW(walk.Reset(), NotImplementedError);
}

TEST(SimpleListTest, PopLeftShiftsDownAndResetsTheVacatedTail) {
    struct Case {
        int shift;
        std::vector<int> expect;
    };
    // A shift of 1 moves 2, 3, 4 down and sets slot 3 to 0. A shift beyond the count empties the
    // list like a shift of 4, while a negative one throws.
    for (const Case& c : std::vector<Case>{{0, {1, 2, 3, 4}}, {1, {2, 3, 4}}, {3, {4}}, {4, {}}, {9, {}}}) {
        SimpleList<int> list = ListOf({1, 2, 3, 4});
        ext::PopLeft(list, c.shift);
        EXPECT_EQ(Elements(list), c.expect) << c.shift;
        for (int i = list.Count(); i < 4; ++i) EXPECT_EQ(list[i], 0) << "slot " << i << " after shift " << c.shift;
    }
    SimpleList<int> list = ListOf({1, 2});
    EXPECT_THROW(ext::PopLeft(list, -1), std::out_of_range);
}

TEST(SimpleListTest, RemoveRangeKeepsOrderAndRefusesRangesPastTheCount) {
    struct Case {
        int index, count;
        std::vector<int> expect;
    };
    // An empty range directly behind the last element, index 4 with count 0, is allowed. Index 5
    // with count 0 is refused below, although it would remove nothing.
    for (const Case& c : std::vector<Case>{{0, 0, {1, 2, 3, 4}}, {4, 0, {1, 2, 3, 4}}, {1, 2, {1, 4}}, {0, 4, {}}, {3, 1, {1, 2, 3}}}) {
        SimpleList<int> list = ListOf({1, 2, 3, 4});
        ext::RemoveRange(list, c.index, c.count);
        EXPECT_EQ(Elements(list), c.expect) << c.index << "+" << c.count;
        for (int i = list.Count(); i < 4; ++i) EXPECT_EQ(list[i], 0);
    }
    for (const auto& [index, count] : std::vector<std::pair<int, int>>{{3, 2}, {-1, 1}, {0, -1}, {5, 0}}) {
        SimpleList<int> list = ListOf({1, 2, 3, 4});
        ExpectError([&] { ext::RemoveRange(list, index, count); }, "Error, invalid range specified!");
        // The range is checked before elements move, so a refused call leaves the list whole.
        EXPECT_EQ(Elements(list), (std::vector<int>{1, 2, 3, 4}));
    }
}

TEST(SimpleListTest, RemoveSwapTakesTheFirstEqualAndTheReverseSearchTheLast) {
    SimpleList<int> forward = ListOf({5, 7, 5, 9});
    // The last element fills the gap, so order is lost but just one element moves. Searching from
    // the front hits slot 0 and gives 9, 7, 5; from the back it hits slot 2 and gives 5, 7, 9.
    EXPECT_TRUE(ext::RemoveSwap(forward, 5));
    EXPECT_EQ(Elements(forward), (std::vector<int>{9, 7, 5}));
    EXPECT_EQ(forward[3], 0);

    SimpleList<int> reverse = ListOf({5, 7, 5, 9});
    EXPECT_TRUE(ext::RemoveSwapReverseSearch(reverse, 5));
    EXPECT_EQ(Elements(reverse), (std::vector<int>{5, 7, 9}));

    EXPECT_FALSE(ext::RemoveSwap(reverse, 42));
    EXPECT_FALSE(ext::RemoveSwapReverseSearch(reverse, 42));
    EXPECT_EQ(Elements(reverse), (std::vector<int>{5, 7, 9}));
}

TEST(SimpleListTest, RemoveSwapByIndexOfTheLastOnlyResetsItAndIgnoresIndicesPastTheCount) {
    SimpleList<int> list = ListOf({1, 2, 3});
    ext::RemoveSwapAt(list, 2);
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list[2], 0);
    // Index 2 now equals the count, so this call and the next one change nothing. A negative index
    // is not ignored in the same way but throws.
    ext::RemoveSwapAt(list, 2);
    ext::RemoveSwapAt(list, 7);
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 2}));
    ext::RemoveSwapAt(list, 0);
    EXPECT_EQ(Elements(list), (std::vector<int>{2}));
    EXPECT_THROW(ext::RemoveSwapAt(list, -1), std::out_of_range);
}

TEST(SimpleListTest, TryFindGivesTheFirstSlotOrMinusOne) {
    // Starts at 99 so that the -1 below must have been written by the failed search.
    int index = 99;
    EXPECT_FALSE(ext::TryFind(SimpleList<int>(), 1, index));
    EXPECT_EQ(index, -1);
    SimpleList<int> list = ListOf({4, 8, 8});
    EXPECT_TRUE(ext::TryFind(list, 8, index));
    EXPECT_EQ(index, 1);
    // The second 8 and the first one are still in the storage, but the search ends at the count.
    list.SetCount(1);
    EXPECT_FALSE(ext::TryFind(list, 8, index)) << "spare slots are not searched";
}

}  // namespace
}  // namespace GPUInstance
