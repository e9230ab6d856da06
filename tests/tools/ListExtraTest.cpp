// Search and removal by a predicate with a context argument, and getting or adding a component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "tools/util/ComponentUtils.h"
#include "tools/util/ListExtra.h"

namespace tooltest {
namespace {

using ShaderVariantCollector::ComponentUtils;
using ShaderVariantCollector::ListExtra;

// Counts the calls and the elements it was asked about.
struct Divisible {
    // Element first, context second: that is the order in which the list functions hand over their
    // arguments. The element is recorded before it is tested, so rejected ones are in the record
    // too.
    bool operator()(int value, int divisor) const {
        seen->push_back(value);
        return value % divisor == 0;
    }
    // A pointer, so that a const call can write through it and copies of the predicate share one
    // record. The vector must outlive the call.
    std::vector<int>* seen;
};

TEST(ListExtraTest, RemoveAllExKeepsTheRestInOrderAndAsksOncePerElement) {
    const struct {
        std::vector<int> list;
        int divisor;
        std::vector<int> kept;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 2, {1, 3, 5}}, {{2, 4, 6}, 2, {}},       {{1, 3}, 2, {1, 3}},
        {{}, 2, {}},                      {{6, 1, 6, 2, 6}, 3, {1, 2}},
    };
    // The last case has matches at the head, in the middle and at the end: three sixes go, and 1
    // and 2 keep their order.
    for (const auto& c : cases) {
        std::vector<int> list = c.list;
        std::vector<int> seen;
        const std::int32_t removed = ListExtra::RemoveAllEx(list, c.divisor, Divisible{&seen});
        EXPECT_EQ(list, c.kept);
        EXPECT_EQ(removed, static_cast<std::int32_t>(c.list.size() - c.kept.size()));
        EXPECT_EQ(seen, c.list) << "once per element, in order";
    }
    std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int> seen;
    // RemoveAll gives the same result as RemoveAllEx here: 2 and 4 go, and the count is 2.
    EXPECT_EQ(ListExtra::RemoveAll(list, 2, Divisible{&seen}), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 5}));
}

TEST(ListExtraTest, RemoveAllExMovesElementsThatOwnTheirStorage) {
    std::vector<std::string> words{"keep", "drop", "stay", "drop", "last"};
    const auto isWord = [](const std::string& word, const std::string& target) { return word == target; };
    EXPECT_EQ(ListExtra::RemoveAllEx(words, std::string("drop"), isWord), 2);
    EXPECT_EQ(words, (std::vector<std::string>{"keep", "stay", "last"}));
}

TEST(ListExtraTest, FindIndexStopsAtTheFirstMatch) {
    const std::vector<int> list{5, 8, 9, 12};
    std::vector<int> seen;
    // 8 is the first multiple of 4, at index 1, so 9 and 12 are never asked about.
    EXPECT_EQ(ListExtra::FindIndex(list, 4, Divisible{&seen}), 1);
    EXPECT_EQ(seen, (std::vector<int>{5, 8}));
    EXPECT_EQ(ListExtra::FindIndex(list, 7, Divisible{&seen}), -1);
    EXPECT_EQ(ListExtra::FindIndex(std::vector<int>{}, 7, Divisible{&seen}), -1);
}

// A component type of the test's own, so that a search for it can find only what the test added.
class Marker : public engine::MonoBehaviour {};

TEST(ComponentUtilsTest, RequireComponentAddsOnceAndThenFindsTheSameOne) {
    engine::GameObject* go = engine::GameObject::Create("required");
    bool isNew = false;
    Marker* added = ComponentUtils::RequireComponent<Marker>(go, isNew);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(go->GetComponent<Marker>(), added);

    // Set to true beforehand, so that the false below must have been written by the call.
    isNew = true;
    EXPECT_EQ(ComponentUtils::RequireComponent<Marker>(go, isNew), added);
    EXPECT_FALSE(isNew);
    engine::Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace tooltest
