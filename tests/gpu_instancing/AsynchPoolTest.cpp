// The bounded pools of scratch objects and the bit helpers of the packed words.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <thread>
#include <vector>

#include "gpu_instancing/AsynchPool.h"
#include "gpu_instancing/Bits.h"

namespace GPUInstance {
namespace {

using Item = std::shared_ptr<int>;

// Items are shared pointers, so these comparisons tell whether the very same object came back, and
// the counter shows when the factory had to run.
TEST(AsynchPoolTest, GetGivesIdleItemsOldestFirstThenNewOnes) {
    int made = 0;
    AsynchPoolNoNew<Item> pool([&] { return std::make_shared<int>(100 + made++); }, 4);
    const Item a = pool.Get(), b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    pool.Add(a);
    pool.Add(b);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(made, 2) << "idle items are taken before new ones are made";
    pool.Add(a);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    // The test still holds the cleared item, so a new one cannot reuse its address and the
    // comparison is sound.
    EXPECT_NE(pool.Get(), a);
    EXPECT_EQ(made, 3);
}

TEST(AsynchPoolTest, TheBoundDropsWhatComesBackBeyondIt) {
    // Three items are offered to each pool. A bound of 2 drops the third, and a negative bound
    // keeps nothing, like 0, though MaxSize still reports it as given.
    for (const auto& [maxSize, kept] : std::vector<std::pair<int, int>>{{2, 2}, {0, 0}, {-3, 0}}) {
        AsynchPool<Item> pool(maxSize);
        EXPECT_EQ(pool.MaxSize(), maxSize);
        for (int i = 0; i < 3; ++i) pool.Add(std::make_shared<int>(i));
        EXPECT_EQ(pool.Count(), kept) << maxSize;
    }
    AsynchPool<Item> none(0);
    const Item item = std::make_shared<int>(1);
    none.Add(item);
    EXPECT_NE(none.Get(), item) << "a pool that keeps nothing makes every item";
}

TEST(AsynchPoolTest, AFactoryMayUseItsOwnPoolAndAFailingFactoryReleasesTheLock) {
    AsynchPool<Item> spare(4);
    spare.Add(std::make_shared<int>(7));
    // The factory has to reach the pool it belongs to, which does not exist yet when the lambda is
    // written. The pointer must be set before the first Get, since that is when the factory runs.
    AsynchPoolNoNew<Item>* self = nullptr;
    bool fail = false;
    AsynchPoolNoNew<Item> pool(
        [&] {
            if (fail) throw std::runtime_error("no item");
            // With a lock that one thread cannot take twice, this call would hang.
            self->Count();  // re-enters the pool's lock on the same thread
            return spare.Get();
        },
        4);
    self = &pool;
    EXPECT_EQ(*pool.Get(), 7);
    fail = true;
    EXPECT_THROW(pool.Get(), std::runtime_error);
    // Done from another thread on purpose. The lock lets its own thread in again, so an Add from
    // here would succeed even if the throwing factory had left it held; another thread would block
    // at join.
    std::thread other([&] { pool.Add(std::make_shared<int>(1)); });
    other.join();
    EXPECT_EQ(pool.Count(), 1);
}

TEST(AsynchPoolTest, ThreadsSharingAPoolLoseNothingBelowTheBound) {
    constexpr int kThreads = 4, kRounds = 500;
    // The bound equals the number of threads, and a thread holds one vector at a time, so at most
    // four exist and none is dropped. How many are made depends on timing, hence a final count
    // between 1 and 4.
    AsynchPool<std::vector<int>> pool(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                auto scratch = pool.Get();
                scratch.push_back(i);
                pool.Add(std::move(scratch));
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_LE(pool.Count(), kThreads);
    EXPECT_GE(pool.Count(), 1);
}

// The index is taken modulo 32, so -1 means bit 31, 32 means bit 0 and 33 means bit 1. Bit 31 is
// the sign bit, so setting it in 0 gives INT_MIN, and clearing bit 0 of -1 gives -2.
TEST(BitsTest, SetAndGetUseTheLowFiveBitsOfTheIndex) {
    struct Case {
        std::int32_t val, index;
        bool value;
        std::int32_t expect;
    };
    for (const Case& c : std::vector<Case>{{0, 3, true, 8},
                                           {8, 3, false, 0},
                                           {0, 31, true, INT_MIN},
                                           {0, -1, true, INT_MIN},
                                           {0, 32, true, 1},
                                           {INT_MIN, 31, false, 0},
                                           {7, 1, true, 7},
                                           {-1, 0, false, -2}}) {
        EXPECT_EQ(Bits::SetBit(c.val, c.index, c.value), c.expect) << c.val << " bit " << c.index;
        // Reads from the expected word, not from SetBit's result, so a fault in one helper cannot
        // hide a fault in the other.
        EXPECT_EQ(Bits::GetBit(c.expect, c.index), c.value) << c.expect << " bit " << c.index;
    }
    EXPECT_TRUE(Bits::GetBit(1, 32));
    EXPECT_FALSE(Bits::GetBit(1, 33));
    EXPECT_TRUE(Bits::GetBit(INT_MIN, -1));
}

}  // namespace
}  // namespace GPUInstance
