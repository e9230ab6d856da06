/*
 * Checks a pool of equally sized byte buffers that works as a stack: Rent takes the buffer
 * returned last, or makes a zero-filled one when none is idle, and Return takes back only buffers
 * of the right length. Count tells how many are idle, not how many exist. Dispose empties the
 * pool, and the next Rent or Return fills it again with the initial number. The threaded tests
 * check that neither handing out nor refilling can happen twice at once.
 */
#include "core/data/ByteArrayPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "core/errors/ArgumentOutOfRangeException.h"

namespace {

using Qolibs::ByteArrayPool;

constexpr std::int32_t kSize = 64;

TEST(ByteArrayPoolTest, StartsWithZeroFilledBuffers) {
    ByteArrayPool pool(3, kSize);
    EXPECT_EQ(pool.Count(), 3u);
    // The fourth Rent goes beyond the three initial buffers and must be served by a new one,
    // without driving the count below zero.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pool.Rent(), std::string(kSize, '\0')) << "buffer " << i;
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_THROW(ByteArrayPool(-1, kSize), Qolibs::ArgumentOutOfRangeException);
    EXPECT_THROW(ByteArrayPool(1, -1), Qolibs::ArgumentOutOfRangeException);
}

// Return does not clear a buffer, so a renter may find old bytes in it and must not expect zeros.
TEST(ByteArrayPoolTest, LastReturnedBufferComesBackWithItsContent) {
    ByteArrayPool pool(1, kSize);
    pool.Return(std::string(kSize, 'a'));
    pool.Return(std::string(kSize, 'b'));
    EXPECT_EQ(pool.Rent(), std::string(kSize, 'b'));
    EXPECT_EQ(pool.Rent(), std::string(kSize, 'a'));
}

TEST(ByteArrayPoolTest, BuffersOfAnotherLengthAreDropped) {
    ByteArrayPool pool(0, kSize);
    // Covers empty, one byte short and one byte long, so the length has to match exactly and not
    // merely suffice.
    for (std::size_t length : {std::size_t{0}, std::size_t{kSize - 1}, std::size_t{kSize + 1}}) {
        pool.Return(std::string(length, 'x'));
        EXPECT_EQ(pool.Count(), 0u) << length;
    }
    EXPECT_EQ(pool.Rent(), std::string(kSize, '\0'));
}

TEST(ByteArrayPoolTest, UseAfterDisposeStartsAfresh) {
    ByteArrayPool pool(2, kSize);
    pool.Return(std::string(kSize, 'x'));
    pool.Dispose();
    pool.Dispose();
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.Rent(), std::string(kSize, '\0')) << "the old buffers are gone";
    // Rent first restored the two initial buffers and then took one: 2 - 1 = 1.
    EXPECT_EQ(pool.Count(), 1u);

    pool.Dispose();
    pool.Return(std::string(kSize, 'y'));
    // Return refills before it pushes, giving 2 + 1 = 3; the other order would lose the returned
    // buffer.
    EXPECT_EQ(pool.Count(), 3u) << "initial buffers plus the returned one";

    pool.Reset();
    // Reset restores the initial two at once, without waiting for the next Rent or Return as
    // Dispose does.
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.Rent(), std::string(kSize, '\0'));
}

// Every thread marks the buffers it holds and checks nobody else wrote to them meanwhile: a
// buffer handed to two threads at once shows up as a foreign mark.
TEST(ByteArrayPoolTest, ThreadsNeverShareABuffer) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // Eight threads hold up to 16 buffers against 4 initial ones, so both the stack and the making
    // of new buffers come under contention.
    ByteArrayPool pool(4, kSize);
    std::atomic<int> shared{0};
    std::atomic<int> wrongSize{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The mark is captured by value because t changes while threads start; each thread gets
        // its own letter, 'A' to 'H'.
        threads.emplace_back([&, mark = static_cast<char>('A' + t)] {
            for (int round = 0; round < kRounds; ++round) {
                std::string first = pool.Rent();
                std::string second = pool.Rent();
                if (first.size() != kSize || second.size() != kSize) ++wrongSize;
                first.assign(kSize, mark);
                second.assign(kSize, mark);
                // Gives other threads a chance to run between marking and checking, when a shared
                // buffer would be overwritten.
                std::this_thread::yield();
                if (first != std::string(kSize, mark) || second != std::string(kSize, mark)) ++shared;
                pool.Return(std::move(first));
                pool.Return(std::move(second));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(shared.load(), 0);
    EXPECT_EQ(wrongSize.load(), 0);
    // A new buffer is made only when none is idle, so no more than the 16 held at once can ever
    // exist.
    EXPECT_LE(pool.Count(), std::size_t{2 * kThreads}) << "no buffer was pushed twice";
}

// After a disposal the first of many simultaneous callers re-initialises; a second
// re-initialisation would throw away buffers already returned.
TEST(ByteArrayPoolTest, ConcurrentFirstUseAfterDisposeInitialisesOnce) {
    constexpr int kThreads = 8;
    for (int attempt = 0; attempt < 20; ++attempt) {
        ByteArrayPool pool(4, kSize);
        pool.Dispose();
        // Releases all threads together, so that their first calls meet the pool while it still
        // needs refilling.
        std::barrier start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                if (t % 2 == 0) {
                    pool.Return(std::string(kSize, 'r'));
                } else {
                    // Rents and returns one buffer, leaving the count as it was. At most four
                    // threads do so, and the four initial buffers suffice for them, so no new one
                    // is made.
                    pool.Return(pool.Rent());
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        // Four initial buffers plus one from each of the four even threads make 8. A second refill
        // would discard some of those returned and give fewer.
        ASSERT_EQ(pool.Count(), 4u + kThreads / 2) << "attempt " << attempt;
    }
}

}  // namespace
