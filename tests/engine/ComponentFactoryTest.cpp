// Which registration serves a type name and which name a class is written under, whatever the
// order of registrations and lookups: a later registration of a name replaces an earlier one, an
// untabled registration and a typed one of the same name replace each other, and a class keeps
// the first name it was registered under.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// Classes of their own for each case: the factory is one for the process, and a class keeps the
// first name it is ever registered under.
template <int Case, int Colour>
class Paint final : public MonoBehaviour {};

enum class Step { Red, Blue, Untabled, Lookup };
struct Registration {
    Step step;
    const char* name;  // "" for a lookup
};

struct Case {
    const char* what;
    std::vector<Registration> registrations;
    // Under "X": the type that makes Red, Blue, or the untabled adder (nullptr: none at all).
    const char* madeUnderX;
    const char* redWrittenAs;  // nullptr when Red is not written at all
};

const std::array kCases = {
    Case{"a type is found under its name", {{Step::Red, "X"}}, "Red", "X"},
    Case{"a class is written under its first name", {{Step::Red, "X"}, {Step::Red, "Y"}}, "Red", "X"},
    Case{"a later type replaces an earlier one", {{Step::Red, "X"}, {Step::Blue, "X"}}, "Blue", "X"},
    Case{"a later type replaces an earlier one looked up before",
         {{Step::Red, "X"}, {Step::Lookup, ""}, {Step::Blue, "X"}},
         "Blue",
         "X"},
    Case{"an untabled registration replaces a type", {{Step::Red, "X"}, {Step::Untabled, "X"}}, "adder", nullptr},
    Case{"an untabled registration replaces a type looked up before",
         {{Step::Red, "X"}, {Step::Lookup, ""}, {Step::Untabled, "X"}},
         "adder",
         nullptr},
    Case{"a type replaces an untabled registration", {{Step::Untabled, "X"}, {Step::Red, "X"}}, "Red", "X"},
    Case{"a type replaces an untabled registration looked up before",
         {{Step::Untabled, "X"}, {Step::Lookup, ""}, {Step::Red, "X"}},
         "Red",
         "X"},
    Case{"an untabled registration of another name leaves the type",
         {{Step::Red, "X"}, {Step::Untabled, "Y"}},
         "Red",
         "X"},
};

class ComponentFactoryTest : public testing::SceneFixture {};

template <int N>
void Run(const Case& c) {
    using Red = Paint<N, 0>;
    using Blue = Paint<N, 1>;
    SCOPED_TRACE(c.what);
    ComponentFactory& factory = ComponentFactory::Instance();
    const std::string prefix = "FactoryCase" + std::to_string(N) + ".";
    static bool adderRan = false;
    adderRan = false;
    for (const auto& [step, name] : c.registrations) {
        const std::string typeName = prefix + name;
        switch (step) {
            case Step::Red:
                factory.Register<Red>(typeName);
                break;
            case Step::Blue:
                factory.Register<Blue>(typeName);
                break;
            case Step::Untabled:
                factory.Register(typeName, [](GameObject&, const nlohmann::json&) { adderRan = true; });
                break;
            case Step::Lookup:
                EXPECT_TRUE(factory.Has(prefix + "X"));
                break;
        }
    }

    // Each case asks first by another of the three lookups, so each is seen to find what was
    // registered however little was asked before.
    const std::string x = prefix + "X";
    Red* red = GameObject::Create("Red")->AddComponent<Red>();
    std::shared_ptr<const ComponentFactory::Type> written, found;
    bool has = false;
    for (int i = 0; i < 3; ++i) {
        const int lookup = (N + i) % 3;
        if (lookup == 0) written = factory.TypeOf(*red);
        if (lookup == 1) found = factory.Find(x);
        if (lookup == 2) has = factory.Has(x);
    }
    if (c.redWrittenAs == nullptr) {
        EXPECT_EQ(written, nullptr);
    } else {
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->name, prefix + c.redWrittenAs);
    }
    EXPECT_TRUE(has);

    GameObject* object = GameObject::Create("Painted");
    EXPECT_TRUE(factory.Add(*object, x, nlohmann::json::object()));
    const std::string made = object->GetComponent<Red>()    ? "Red"
                             : object->GetComponent<Blue>() ? "Blue"
                             : adderRan                     ? "adder"
                                                            : "";
    EXPECT_EQ(made, c.madeUnderX);
    EXPECT_EQ(found == nullptr, made == "adder");
}

template <std::size_t... I>
void RunAll(std::index_sequence<I...>) {
    (Run<static_cast<int>(I)>(kCases[I]), ...);
}

TEST_F(ComponentFactoryTest, TheLastRegistrationOfANameServesItAndAClassKeepsItsFirstName) {
    RunAll(std::make_index_sequence<std::tuple_size_v<decltype(kCases)>>());
}

}  // namespace
}  // namespace engine
