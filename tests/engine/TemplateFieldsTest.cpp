// The field table road: a template's fields and references read into a component, written back
// by a capture, and kept by a copy, with references into the copy and values of the wrong kind
// refused with a message while the component keeps its own.
#include <gtest/gtest.h>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// The values leave a gap at 1, so a field read by position among the names instead of by number
// would not give Cross for 2.
enum class Mood { Calm = 0, Cross = 2 };

class Gauge final : public MonoBehaviour {
public:
    static const FieldTable<Gauge>& Fields() {
        // The table is built on the first call and shared by every Gauge. It holds member pointers
        // rather than addresses, so one table serves any instance.
        static const auto table = FieldTable<Gauge>()
                                      .Value("count", &Gauge::count)
                                      .Value("speed", &Gauge::speed)
                                      .Value("label", &Gauge::label)
                                      .Value("mood", &Gauge::mood)
                                      .Value("tint", &Gauge::tint)
                                      .Value("steps", &Gauge::steps)
                                      .Value("curve", &Gauge::curve)
                                      .Property("level", &Gauge::level, &Gauge::SetLevel)
                                      .Reference("target", &Gauge::target)
                                      .Reference("needle", &Gauge::needle)
                                      .ReferenceList("marks", &Gauge::marks)
                                      .Loaded(&Gauge::Settle);
        return table;
    }
    float level() const { return mLevel; }
    void SetLevel(float level) { mLevel = level; }
    // Notes whether target was already set when the hook ran, which lets the tests check the order
    // of loading.
    void Settle() { settledWithTarget = target.get() != nullptr; }

    // These starting values differ from those in kDial, so a field that was never read cannot pass
    // for a loaded one. The refusal test relies on them too.
    int count = 1;
    float speed = 2;
    std::string label = "none";
    Mood mood = Mood::Calm;
    Color tint;
    std::vector<int> steps;
    AnimationCurve curve;
    Weak<GameObject> target;
    Weak<Transform> needle;
    std::vector<Weak<Gauge>> marks;
    bool settledWithTarget = false;

private:
    float mLevel = 0;
};

class TemplateFieldsTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Templates name component types by text, so Gauge has to be registered before any of them
        // is instantiated or captured.
        ComponentFactory::Instance().Register<Gauge>("Gauge");
    }
};

// Reference paths start at the object that holds the component, here Dial. Hand carries a Gauge
// without fields so that the last entry of marks has a component to lead to.
const char* kDial = R"({"name": "Dial", "components": [{"type": "Gauge", "fields": {
        "count": 7, "speed": 0.5, "label": "fuel", "mood": 2, "tint": [1, 0, 0, 0.5], "steps": [3, 1, 2],
        "curve": [[0, 0, 0, 1], [1, 2, 1, 0]], "level": 0.25, "enabled": false,
        "target": "Face/Hand", "needle": "Face", "marks": ["", null, "Face/Hand"]}}],
    "children": [{"name": "Face", "children": [{"name": "Hand", "components": [{"type": "Gauge"}]}]}]})";

TEST_F(TemplateFieldsTest, FieldsAndReferencesAreReadWrittenAndCopiedIntoTheCopy) {
    const ObjectTemplate dial("dial.prefab", kDial);
    GameObject* root = dial.Instantiate();
    ASSERT_NE(root, nullptr);
    // Dial -> Face -> Hand, reached by child index so that the expected object does not depend on
    // the path lookup being tested.
    GameObject* hand = root->transform().GetChild(0)->GetChild(0)->gameObject();
    auto* gauge = root->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->count, 7);
    EXPECT_FLOAT_EQ(gauge->speed, 0.5f);
    EXPECT_EQ(gauge->label, "fuel");
    EXPECT_EQ(gauge->mood, Mood::Cross);
    EXPECT_FLOAT_EQ(gauge->tint.a, 0.5f);
    EXPECT_EQ(gauge->steps, (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(gauge->curve.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(gauge->level(), 0.25f);
    EXPECT_FALSE(gauge->enabled());
    // The same path, Face/Hand, gives the object here and the Gauge on it in marks: the type of
    // the field decides what is taken from the object found.
    EXPECT_EQ(gauge->target.get(), hand);
    EXPECT_EQ(gauge->needle.get(), root->transform().GetChild(0));
    // The null entry keeps its place as an empty reference, so the list still has three entries
    // and the later ones do not shift.
    ASSERT_EQ(gauge->marks.size(), 3u);
    EXPECT_EQ(gauge->marks[0].get(), gauge);
    EXPECT_EQ(gauge->marks[1].get(), nullptr);
    EXPECT_EQ(gauge->marks[2].get(), hand->GetComponent<Gauge>());
    EXPECT_TRUE(gauge->settledWithTarget) << "the after-load hook runs once the references stand";

    // Capture turns the live pointers back into paths relative to the captured object, and an
    // empty reference back into null.
    const nlohmann::json written = ObjectTemplate::Capture(*root)["components"][0]["fields"];
    EXPECT_EQ(written["target"], "Face/Hand");
    EXPECT_EQ(written["needle"], "Face");
    EXPECT_EQ(written["marks"], nlohmann::json::parse(R"(["", null, "Face/Hand"])"));
    EXPECT_EQ(written["mood"], 2);
    EXPECT_EQ(written["enabled"], false);

    GameObject* copy = Object::Instantiate(root);
    auto* copied = copy->GetComponent<Gauge>();
    GameObject* copiedHand = copy->transform().GetChild(0)->GetChild(0)->gameObject();
    EXPECT_EQ(copied->label, "fuel");
    EXPECT_FLOAT_EQ(copied->level(), 0.25f);
    // Had the pointer merely been copied, it would still lead to the original hand.
    EXPECT_EQ(copied->target.get(), copiedHand) << "a copy's references point into the copy";
    EXPECT_EQ(copied->marks[0].get(), copied);
    EXPECT_EQ(copied->marks[2].get(), copiedHand->GetComponent<Gauge>());
    EXPECT_TRUE(copied->settledWithTarget);
}

TEST_F(TemplateFieldsTest, ACopyKeepsReferencesToObjectsOutsideTheCopiedTree) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Original");
    auto* gauge = original->AddComponent<Gauge>();
    gauge->target = outside;
    // Outside is not below Original, so no path from there can name it and the capture writes
    // null. The copy made next still gets the pointer, so it keeps a reference that the captured
    // text cannot express.
    EXPECT_TRUE(ObjectTemplate::Capture(*original)["components"][0]["fields"]["target"].is_null());
    GameObject* copy = Object::Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Gauge>()->target.get(), outside);
}

// Each case has one bad field. Add still succeeds and leaves the component in place, the field
// keeps its earlier value, and a single warning names the object, the type and the field.
TEST_F(TemplateFieldsTest, ValuesOfTheWrongKindOrRangeAreRefusedAndTheComponentKeepsItsOwn) {
    struct Case {
        const char* fields;
        const char* named;
    };
    // Some values have the right kind but do not fit: 1e12 is beyond a 32-bit int, 1e300 is beyond
    // a float, and No/Such leads to no object. One bad entry refuses a whole list, so [1, "x"]
    // leaves steps empty instead of holding the 1.
    const Case cases[] = {
        {R"({"count": 2.5})", "count"},
        {R"({"count": 1e12})", "count"},
        {R"({"count": "7"})", "count"},
        {R"({"speed": 1e300})", "speed"},
        {R"({"label": 3})", "label"},
        {R"({"tint": [1, 0, 0]})", "tint"},
        {R"({"steps": [1, "x"]})", "steps"},
        {R"({"curve": [[0, 0]]})", "curve"},
        {R"({"enabled": 1})", "enabled"},
        {R"({"target": 5})", "target"},
        {R"({"target": "No/Such"})", "target"},
        {R"({"marks": "Face"})", "marks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A recorder for each case keeps the count of one warning from including those of earlier
        // cases.
        testing::LogRecorder log;
        GameObject* object = GameObject::Create("Dial");
        ASSERT_TRUE(ComponentFactory::Instance().Add(*object, "Gauge", nlohmann::json::parse(c.fields)));
        const auto* gauge = object->GetComponent<Gauge>();
        EXPECT_EQ(gauge->count, 1);
        EXPECT_FLOAT_EQ(gauge->speed, 2);
        EXPECT_EQ(gauge->label, "none");
        EXPECT_TRUE(gauge->steps.empty());
        EXPECT_TRUE(gauge->enabled());
        EXPECT_EQ(gauge->target.get(), nullptr);
        const auto warnings = log.Texts(LogType::Warning);
        // This has to stop the test on failure, because the next line reads the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("Dial: Gauge.") + c.named), std::string::npos) << warnings[0];
    }
}

}  // namespace
}  // namespace engine
