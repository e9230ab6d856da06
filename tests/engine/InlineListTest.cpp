// The short list kept inside its owner: order and members across the move to the heap, and the
// order members are destroyed in.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/InlineList.h"

namespace engine::testing {
namespace {

using List = InlineList<int, 3>;

std::vector<int> Members(const List& list) { return {list.begin(), list.end()}; }

struct EditCase {
    std::string name;
    int reserved;
    int added;
    // Indices erased in turn, each counted in the list as it stands then.
    std::vector<int> erased;
    std::vector<int> expected;
};

void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }

class InlineListEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(InlineListEdits, KeepTheOrderOfTheMembersLeft) {
    const EditCase& edit = GetParam();
    List list;
    list.reserve(static_cast<std::size_t>(edit.reserved));
    for (int i = 0; i < edit.added; ++i) list.push_back(i);
    for (const int at : edit.erased) list.erase(list.begin() + at);
    EXPECT_EQ(Members(list), edit.expected);
    EXPECT_EQ(list.size(), edit.expected.size());
    EXPECT_EQ(list.empty(), edit.expected.empty());
    if (!edit.expected.empty()) {
        EXPECT_EQ(list.back(), edit.expected.back());
    }
    // The list goes on taking members after its edits, wherever they are kept by then.
    list.push_back(99);
    EXPECT_EQ(Members(list).back(), 99);
    EXPECT_EQ(list.size(), edit.expected.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InlineListEdits,
    ::testing::Values(EditCase{"Empty", 0, 0, {}, {}},
                      EditCase{"InsideFull", 0, 3, {}, {0, 1, 2}},
                      EditCase{"InsideEraseFirst", 0, 3, {0}, {1, 2}},
                      EditCase{"InsideEraseMiddle", 0, 3, {1}, {0, 2}},
                      EditCase{"InsideEraseAll", 0, 3, {2, 0, 0}, {}},
                      EditCase{"MovedToHeap", 0, 7, {}, {0, 1, 2, 3, 4, 5, 6}},
                      EditCase{"HeapEraseAcrossFormerEdge", 0, 6, {2, 2, 1}, {0, 4, 5}},
                      EditCase{"HeapShrunkBelowInsideRoom", 0, 5, {0, 0, 0, 0}, {4}},
                      EditCase{"ReservedPastInsideRoom", 8, 2, {0}, {1}},
                      EditCase{"ReservedWithinInsideRoom", 3, 4, {3}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Counts itself out, into a shared journal, when destroyed.
struct Member {
    std::vector<int>* destroyed;
    int id;
    ~Member() { destroyed->push_back(id); }
};

class InlineListDestruction : public ::testing::TestWithParam<int> {};

TEST_P(InlineListDestruction, DestroysTheMembersFirstToLast) {
    std::vector<int> destroyed;
    std::vector<int> expected;
    {
        InlineList<std::unique_ptr<Member>, 3> list;
        for (int i = 0; i < GetParam(); ++i) {
            list.push_back(std::make_unique<Member>(&destroyed, i));
            expected.push_back(i);
        }
        EXPECT_TRUE(destroyed.empty()) << "moving to the heap destroyed a member";
    }
    EXPECT_EQ(destroyed, expected);
}

// Inside the owner, filling its room, and on the heap.
INSTANTIATE_TEST_SUITE_P(Counts, InlineListDestruction, ::testing::Values(2, 3, 5));

}  // namespace
}  // namespace engine::testing
