/*
 * Checks a pool that hands out shared records, takes them back in first-in, first-out order and
 * keeps a count of records still out. The fixture's Take stamps each record with a name and a
 * shared journal, so hook calls from several records land in one ordered list that a test can
 * compare as a whole. Pool messages are read back through the log capture. A record moves from Get
 * to Recover and back, and its m__isInPool flag tells on which side it is.
 */
#include "core/data/ObjPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../LogCapture.h"

namespace qotest {

// Records every hook call into a journal shared by the records of one test.
struct PoolRecord : Qolibs::IPoolVO {
    PoolRecord() = default;
    explicit PoolRecord(std::shared_ptr<std::vector<std::string>> log, std::string name)
        : journal(std::move(log)), id(std::move(name)) {}
    void onRecover() override {
        // A record fresh from Get has no journal until Take assigns one, so the hooks must
        // tolerate a null pointer.
        if (journal) journal->push_back("recover " + id);
        // Only the reset on return clears state; the tests set it to 7 and expect 0 to prove the
        // hook ran.
        state = 0;
    }
    void onDelete() override {
        if (journal) journal->push_back("delete " + id);
    }
    std::shared_ptr<std::vector<std::string>> journal;
    std::string id;
    int state = 0;
};

// A second record type, needed only to ask the pool for a kind that the waiting record is not.
struct OtherRecord : Qolibs::IPoolVO {};

}  // namespace qotest

namespace {

using qotest::PoolRecord;
using Journal = std::vector<std::string>;

class ObjPoolTest : public ::testing::Test {
protected:
    // A record handed out by the pool, named so the journal tells records apart.
    std::shared_ptr<PoolRecord> Take(const std::string& name) {
        auto record = pool.Get<PoolRecord>();
        record->journal = journal;
        // A recycled record still carries its earlier name, so it is overwritten on each Take.
        record->id = name;
        return record;
    }

    // Declared before the pool, so it is built first and destroyed last, and is still there while
    // the pool's destructor runs.
    qotest::LogCapture logs;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Qolibs::ObjPool pool;
};

TEST_F(ObjPoolTest, EmptyPoolMakesRecordsAndCountsThem) {
    const auto record = pool.Get<PoolRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->m__isInPool);
    pool.PoolInfos();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "quoteCount 1 and 0 in pool"), 1);
}

TEST_F(ObjPoolTest, OldestReturnedRecordComesOutFirst) {
    const auto a = Take("a");
    const auto b = Take("b");
    a->state = 7;
    pool.Recover(a);
    pool.Recover(b);
    EXPECT_TRUE(a->m__isInPool);
    EXPECT_EQ(a->state, 0) << "onRecover resets the record";
    EXPECT_EQ(*journal, (Journal{"recover a", "recover b"}));
    EXPECT_EQ(pool.QuoteCount(), 0u);

    // Records come out in the order they went in: a was returned before b. Comparing the pointers
    // proves the same objects are reused, not equal copies.
    EXPECT_EQ(pool.Get<PoolRecord>(), a);
    EXPECT_FALSE(a->m__isInPool);
    EXPECT_EQ(pool.Get<PoolRecord>(), b);
    EXPECT_EQ(pool.QuoteCount(), 2u);
}

TEST_F(ObjPoolTest, FullPoolDeletesTheReturnedRecord) {
    pool.SetPoolCount(2);
    const auto a = Take("a"), b = Take("b"), c = Take("c");
    pool.Recover(a);
    pool.Recover(b);
    pool.Recover(c);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_FALSE(c->m__isInPool);
    EXPECT_EQ(journal->back(), "delete c");
    // Three Gets raise the count to 3 and two accepted returns lower it to 1. The third return
    // finds two records waiting, so it is deleted and the count stays at 1.
    EXPECT_EQ(pool.QuoteCount(), 1u) << "a dropped return does not lower the count";
}

TEST_F(ObjPoolTest, CapacityDefaultsToFiftyAndZeroMeansNoLimit) {
    std::vector<std::shared_ptr<PoolRecord>> records;
    for (int i = 0; i < 60; ++i) records.push_back(Take(std::to_string(i)));
    for (const auto& record : records) pool.Recover(record);
    EXPECT_EQ(pool.Count(), 50u);

    Qolibs::ObjPool unlimited;
    unlimited.SetPoolCount(0);
    for (const auto& record : records) {
        // The first 50 records still carry the flag from the fixture's pool, and a flagged record
        // is refused as already returned. Clearing it lets all 60 reach the second pool.
        record->m__isInPool = false;
        unlimited.Recover(record);
    }
    EXPECT_EQ(unlimited.Count(), 60u);
}

TEST_F(ObjPoolTest, ShrinkingTheCapacityKeepsWaitingRecords) {
    const auto a = Take("a"), b = Take("b"), c = Take("c");
    pool.Recover(a);
    pool.Recover(b);
    // Lowering the limit evicts nothing: two records stay although the limit is 1. It only bites
    // on the next return, where c is deleted.
    pool.SetPoolCount(1);
    EXPECT_EQ(pool.Count(), 2u);
    pool.Recover(c);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(journal->back(), "delete c");
}

TEST_F(ObjPoolTest, SecondReturnIsRefused) {
    const auto a = Take("a");
    pool.Recover(a);
    pool.Recover(a);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "cls qotest.PoolRecord obj already in pool"), 1);
    EXPECT_EQ(pool.Count(), 1u);
    // A single entry shows that the refused return did not run onRecover again.
    EXPECT_EQ(*journal, (Journal{"recover a"}));
}

TEST_F(ObjPoolTest, ReturnWithoutGetIsAcceptedWithAWarning) {
    // Built outside the pool, so no Get has raised the count. The return is still accepted, and
    // the count stays at 0 instead of wrapping below it.
    const auto stray = std::make_shared<PoolRecord>(journal, "stray");
    pool.Recover(stray);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "quoteCount==0, maybe something wrong qotest.PoolRecord"), 1);
    EXPECT_EQ(pool.QuoteCount(), 0u);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_TRUE(stray->m__isInPool);
}

TEST_F(ObjPoolTest, NullReturnChangesNothing) {
    Take("a");
    pool.Recover(nullptr);
    EXPECT_EQ(pool.QuoteCount(), 1u);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(ObjPoolTest, WaitingRecordOfAnotherKindIsDropped) {
    pool.Recover(Take("a"));
    // The mismatched record is taken out and not put back, so the caller gets null and the pool
    // ends up empty. The count goes 1, 0, then 1 again, as this Get counts even though it yields
    // nothing.
    EXPECT_EQ(pool.Get<qotest::OtherRecord>(), nullptr);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.QuoteCount(), 1u);
}

TEST_F(ObjPoolTest, ClearAndDestructionDeleteWaitingRecordsOldestFirst) {
    {
        Qolibs::ObjPool local;
        auto take = [&](const std::string& name) {
            auto record = local.Get<PoolRecord>();
            record->journal = journal;
            record->id = name;
            return record;
        };
        const auto a = take("a"), b = take("b"), c = take("c");
        for (const auto& record : {a, b, c}) local.Recover(record);
        // Takes a back out, so neither Clear nor the destructor may delete it; the journal below
        // has no "delete a".
        EXPECT_EQ(local.Get<PoolRecord>(), a);
        local.Clear();
        EXPECT_EQ(local.Count(), 0u);
        EXPECT_EQ(local.QuoteCount(), 1u) << "Clear leaves the count";
        // The pool is empty after Clear, so d is a new record. It is returned and left waiting for
        // the destructor at the closing brace, which accounts for the last journal entry.
        local.Recover(take("d"));
    }
    EXPECT_EQ(*journal, (Journal{"recover a", "recover b", "recover c", "delete b", "delete c", "recover d",
                                 "delete d"}));
}

}  // namespace
