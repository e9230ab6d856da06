// The remembered cast answers as dynamic_cast does, the first time and every time after: up, down,
// across and failing, from either of two bases of one class, and with more questions than it has
// room for.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/MemoCast.h"

namespace engine::testing {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Left {
    virtual ~Left() = default;
    int left = 2;
};
struct Right {
    virtual ~Right() = default;
    int right = 3;
};
struct All : Base, Left, Right {};
struct BaseAndRight : Base, Right {};
struct BaseOnly : Base {};

template <class To, class From>
void ExpectAsDynamicCast(From* object) {
    To* expected = dynamic_cast<To*>(object);
    for (int round = 0; round < 3; ++round) EXPECT_EQ(MemoCast<To>(object), expected) << "round " << round;
}

TEST(MemoCastTest, AnswersAsDynamicCastForEveryDirectionAndSource) {
    All all;
    BaseAndRight baseAndRight;
    BaseOnly baseOnly;
    // Across from two different parts of one class to a third: the offsets differ by source.
    ExpectAsDynamicCast<Left>(static_cast<Base*>(&all));
    ExpectAsDynamicCast<Left>(static_cast<Right*>(&all));
    ExpectAsDynamicCast<Right>(static_cast<Left*>(&all));
    // Down, and up again from the middle.
    ExpectAsDynamicCast<All>(static_cast<Right*>(&all));
    ExpectAsDynamicCast<Base>(static_cast<Left*>(&all));
    ExpectAsDynamicCast<const All>(static_cast<const Left*>(&all));
    // The same questions of classes that have no such part.
    ExpectAsDynamicCast<Left>(static_cast<Base*>(&baseAndRight));
    ExpectAsDynamicCast<Left>(static_cast<Right*>(&baseAndRight));
    ExpectAsDynamicCast<All>(static_cast<Base*>(&baseOnly));
    ExpectAsDynamicCast<const Right>(static_cast<const Base*>(&baseOnly));
    // A class without the part is asked after one with it, and the other way round.
    ExpectAsDynamicCast<Right>(static_cast<Base*>(&baseAndRight));
    ExpectAsDynamicCast<Right>(static_cast<Base*>(&all));
    ExpectAsDynamicCast<Right>(static_cast<Base*>(&baseOnly));
}

// Classes whose Right part lies further from their Base part each time.
template <std::size_t N>
struct Padding {
    char bytes[8 * (N + 1)] = {};
};
template <std::size_t N>
struct Spaced : Base, Padding<N>, Right {};

constexpr std::size_t kClasses = 600;  // more than the memory's slots, so that questions share slots

template <std::size_t... N>
void AskEachSpacedClass(std::index_sequence<N...>) {
    // Made on the heap: together they are too large for a test's stack.
    std::vector<std::unique_ptr<Base>> objects;
    (objects.push_back(std::make_unique<Spaced<N>>()), ...);
    for (int round = 0; round < 2; ++round) {
        for (const auto& object : objects) {
            ASSERT_EQ(MemoCast<Right>(object.get()), dynamic_cast<Right*>(object.get())) << "round " << round;
            ASSERT_EQ(MemoCast<Left>(object.get()), nullptr);
        }
    }
}

TEST(MemoCastTest, AnswersRightWhenQuestionsOutnumberItsSlots) {
    AskEachSpacedClass(std::make_index_sequence<kClasses>());
}

}  // namespace
}  // namespace engine::testing
