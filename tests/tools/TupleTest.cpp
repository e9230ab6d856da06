// The two tuple families: their text, their size through a nested rest, pair conversions and
// value semantics.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "tools/util/SArray.h"
#include "tools/util/STuple.h"

namespace tooltest {
namespace {

using ShaderVariantCollector::ISTuple;
using ShaderVariantCollector::SArray;
using ShaderVariantCollector::STuple;

// The rows cover what decides a member's text. The double sum 0.1 + 0.2 is not exactly 0.3 but
// prints as 0.3, 4.5 keeps its fraction, and a bool prints capitalised. An empty optional and a
// null char pointer print as nothing, so the comma stays, as in "(, 2)". A tuple held as an
// ordinary member keeps its own parentheses, while the eighth member, held in the rest, prints
// flat.
TEST(TupleTest, PrintsItsMembersInTheirTextForm) {
    const struct {
        std::string text;
        std::string expected;
        std::int32_t size;
    } cases[] = {
        {STuple<>::Create(std::string("x")).ToString(), "(x)", 1},
        {STuple<>::Create(1, 0.1 + 0.2, true).ToString(), "(1, 0.3, True)", 3},
        {STuple<>::Create(std::optional<int>(), 2).ToString(), "(, 2)", 2},
        {STuple<>::Create(static_cast<const char*>(nullptr), "b").ToString(), "(, b)", 2},
        {STuple<>::Create(STuple<>::Create(1, 2), 3).ToString(), "((1, 2), 3)", 2},
        {SArray<>::Create('a' - 'a', false, std::string("s"), 4.5, 5, 6, 7).ToString(), "(0, False, s, 4.5, 5, 6, 7)", 7},
        {STuple<>::Create(1, 2, 3, 4, 5, 6, 7, 8).ToString(), "(1, 2, 3, 4, 5, 6, 7, 8)", 8},
        {SArray<>::Create(1, 2, 3, 4, 5, 6, 7, std::string("h")).ToString(), "(1, 2, 3, 4, 5, 6, 7, h)", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(TupleTest, SizeCountsIntoTheRest) {
    EXPECT_EQ(STuple<>::Create(std::string("x")).Size(), 1);
    EXPECT_EQ(STuple<>::Create(1, 2, 3).Size(), 3);
    const auto eight = STuple<>::Create(1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(eight.Size(), 8);
    // Seven members are held directly and the eighth goes into a nested rest, whose first item it
    // is.
    EXPECT_EQ(eight.Rest().Item1(), 8);
    // Longer tuples chain through a rest of more members.
    const STuple<int, int, int, int, int, int, int, STuple<int, int, int>> ten(1, 2, 3, 4, 5, 6, 7, STuple<int, int, int>(8, 9, 10));
    // Seven direct members and a rest of three give 10, also when asked through the interface.
    const ISTuple& base = ten;
    EXPECT_EQ(base.Size(), 10);
    // The caller supplies the opening parenthesis. ToString appends the members and the closing
    // one to this same string, so the result and the builder end up equal.
    std::string builder = "(";
    EXPECT_EQ(base.ToString(builder), "(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)");
    EXPECT_EQ(builder, "(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)");
}

TEST(TupleTest, TwoMembersConvertToAndFromAPair) {
    const std::pair<std::string, int> pair = STuple<>::Pair(std::string("key"), 42);
    const STuple<std::string, int> tuple = pair;
    EXPECT_EQ(tuple.Item1(), "key");
    EXPECT_EQ(tuple.Item2(), 42);
    const std::pair<std::string, int> back = tuple;
    EXPECT_EQ(back, pair);

    SArray<std::string, int> array = SArray<>::Pair(std::string("k"), 1);
    // The array is written before it is converted, so the pair must carry the current 2 and not
    // the 1 it was created with.
    array.Item2() = 2;
    const std::pair<std::string, int> arrayBack = array;
    EXPECT_EQ(arrayBack, (std::pair<std::string, int>("k", 2)));
}

TEST(TupleTest, ACopiedArrayIsIndependent) {
    auto original = SArray<>::Create(1, std::string("two"), 3.0);
    auto copy = original;
    copy.Item2() = "changed";
    copy.Item1() = 10;
    EXPECT_EQ(original.Item2(), "two");
    EXPECT_EQ(original.Item1(), 1);
    EXPECT_EQ(copy.ToString(), "(10, changed, 3)");

    auto eight = SArray<>::Create(1, 2, 3, 4, 5, 6, 7, 8);
    auto eightCopy = eight;
    // The write goes into the nested rest. If copies shared that rest, the text of the source
    // array would show 80 as well.
    eightCopy.Rest().Item1() = 80;
    EXPECT_EQ(eight.ToString(), "(1, 2, 3, 4, 5, 6, 7, 8)");
    EXPECT_EQ(eightCopy.ToString(), "(1, 2, 3, 4, 5, 6, 7, 80)");
}

}  // namespace
}  // namespace tooltest
