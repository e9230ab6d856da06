// Scene objects and components: destroying, weak references, finding, activity.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/Recorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

class SceneObjectTest : public SceneFixture {
protected:
    // root -> child -> grandchild, each with a recorder.
    void MakeFamily() {
        root = Recorder::Make("root")->gameObject();
        child = Recorder::Make("child")->gameObject();
        grandchild = Recorder::Make("grandchild")->gameObject();
        child->transform().SetParent(&root->transform());
        grandchild->transform().SetParent(&child->transform());
        // Whatever building the family put in the journal is dropped last, so a test's first Take
        // holds only the callbacks caused by its own calls.
        Journal::Clear();
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

// Destroy marks the component and its object as destroyed at once but leaves both in memory, and
// the teardown callbacks wait for the frame to run. Weak references follow the memory rather than
// the mark, which is why the watch still holds right after the call.
TEST_F(SceneObjectTest, DestroyWaitsForTheEndOfTheFrameAndTheObjectRunsNothingMeanwhile) {
    Recorder* doomed = Recorder::Make("doomed");
    // The recorder is through its first frame before it is marked, so the absence of Update from
    // the later journal comes from the destroy and not from a Start that was still due.
    RunFrames(1);
    Journal::Clear();
    const Weak<Recorder> watch(doomed);

    Object::Destroy(doomed->gameObject());
    EXPECT_TRUE(watch) << "still there until the end of the frame";
    EXPECT_TRUE(doomed->IsDestroyed());
    EXPECT_TRUE(doomed->gameObject()->IsDestroyed());
    EXPECT_EQ(Journal::Take(), Entries{});

    RunFrames(1);
    // The frame adds no Update or LateUpdate: the two teardown entries are all that the marked
    // recorder still gets.
    EXPECT_EQ(Journal::Take(), (Entries{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(watch);
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_TRUE(Scene::RootObjects().empty());
}

TEST_F(SceneObjectTest, DestroyImmediateTearsDownInsideTheCall) {
    Recorder* doomed = Recorder::Make("doomed");
    const Weak<GameObject> object(doomed->gameObject());
    const Weak<Recorder> component(doomed);
    Journal::Clear();

    Object::DestroyImmediate(doomed->gameObject());
    // No frame is run here, so both callbacks and the freeing must have happened before
    // DestroyImmediate returned.
    EXPECT_EQ(Journal::Take(), (Entries{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    Object::DestroyImmediate(object.get());  // nullptr now: nothing happens
}

TEST_F(SceneObjectTest, DestroyingAnObjectTakesItsChildrenAndDisablesBeforeDestroying) {
    MakeFamily();
    const Weak<GameObject> lastChild(grandchild);
    Object::DestroyImmediate(child);
    // Teardown makes two passes over the subtree, parent before child in each. Going object by
    // object would put child.OnDestroy ahead of grandchild.OnDisable, and a component could then
    // be destroyed while others below it were still enabled.
    EXPECT_EQ(Journal::Take(), (Entries{"child.OnDisable", "grandchild.OnDisable", "child.OnDestroy",
                                        "grandchild.OnDestroy"}));
    EXPECT_FALSE(lastChild);
    // The surviving parent drops the destroyed child from its list within the same call, so no
    // reader of the hierarchy meets a freed transform.
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(Scene::RootObjects(), std::vector<GameObject*>{root});
}

// Counts the components of its type freed, at the moment their memory goes.
struct FreedCounter final : Component {
    // The count is static because it has to outlive the components it counts. The whole program
    // shares it, so a test must zero it before relying on its value.
    static inline int freed = 0;
    ~FreedCounter() override { ++freed; }
};

TEST_F(SceneObjectTest, EachObjectIsFreedByItsOwnDestroyWhateverOrderTheyGoIn) {
    // The scene's books fill each gap with the last object: the one moved must still be found
    // and freed when its own turn comes.
    constexpr int kCount = 9;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(GameObject::Create("o"));
        objects.back()->AddComponent<FreedCounter>();
    }
    FreedCounter::freed = 0;
    // With nine objects the order is 0, 4, 8, 3, 7, 2, 6, 1, 5, so each index comes up exactly
    // once. The count is compared after every step, so an object freed late, twice or in place of
    // another shows at the step where it happens.
    for (int step = 0; step < kCount; ++step) {
        // A stride prime to the count: first, middle and last places all go in turn.
        Object::DestroyImmediate(objects[static_cast<size_t>(step * 4 % kCount)]);
        EXPECT_EQ(FreedCounter::freed, step + 1) << "after destroying object " << step * 4 % kCount;
    }
}

TEST_F(SceneObjectTest, DestroyingAComponentLeavesItsObject) {
    Recorder* first = Recorder::Make("holder");
    // The holder now has two recorders, and GetComponent answers with the one added first. That
    // makes it possible to tell below which of them was removed.
    Recorder* second = Recorder::AddTo(first->gameObject());
    Object::Destroy(first);
    EXPECT_EQ(first->gameObject()->GetComponent<Recorder>(), first) << "removed only at the end of the frame";
    RunFrames(1);
    // The holder is looked up by name because first has been freed by now, and asking it for its
    // object would read dead memory.
    GameObject* holder = GameObject::Find("holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<Recorder>(), second);
    EXPECT_EQ(holder->GetComponents<Recorder>().size(), 1u);
}

// Both ways of destroying a transform are refused with a logged error, and the object stays whole.
TEST_F(SceneObjectTest, TheTransformGoesOnlyWithItsObject) {
    // A rectangle is a transform too, though not of the plain type.
    for (const bool rectangle : {false, true}) {
        // Made anew in each pass, so the two errors expected below belong to this pass alone: one
        // from DestroyImmediate and one from Destroy.
        LogRecorder logs;
        GameObject* object = GameObject::Create("kept");
        if (rectangle) object->AddComponent<RectTransform>();
        Object::DestroyImmediate(&object->transform());
        Object::Destroy(&object->transform());
        // A deferred destroy would only take effect in a frame, so one has to run before the
        // object can be said to have survived.
        RunFrames(1);
        EXPECT_EQ(GameObject::Find("kept"), object) << "rectangle " << rectangle;
        EXPECT_EQ(logs.Count(LogType::Error), 2u) << "rectangle " << rectangle;
        // The object goes before the next pass creates another of the same name, or Find could
        // return the old one.
        Object::DestroyImmediate(object);
    }
}

TEST_F(SceneObjectTest, OnlyAwokenComponentsGetOnDestroy) {
    GameObject* object = GameObject::Create("never");
    // The object is switched off before the recorder is added, so the recorder never awakes. The
    // journal is not cleared in between, so the empty result covers the adding as well as the
    // teardown.
    object->SetActive(false);
    Recorder::AddTo(object);
    Object::DestroyImmediate(object);
    EXPECT_EQ(Journal::Take(), Entries{});
}

TEST_F(SceneObjectTest, AComponentMayDestroyItsOwnObjectFromItsCallbacks) {
    Recorder* suicidal = Recorder::Make("suicidal");
    suicidal->On("Update", [](Recorder& self) { Object::DestroyImmediate(self.gameObject()); });
    Recorder::Make("bystander");
    Journal::Clear();
    RunFrames(2);
    // Both Starts come before either Update. The teardown then runs inside suicidal's own Update,
    // which costs it its LateUpdate, while bystander still gets the rest of that frame. The second
    // frame starts at bystander.FixedUpdate and holds nothing of the destroyed object.
    EXPECT_EQ(Journal::Take(), (Entries{"suicidal.Start", "bystander.Start", "suicidal.Update", "suicidal.OnDisable",
                                        "suicidal.OnDestroy", "bystander.Update", "bystander.LateUpdate",
                                        "bystander.FixedUpdate", "bystander.Update", "bystander.LateUpdate"}));
}

// A DestroyImmediate called while another teardown is running is held back until that one is
// finished. Run on the spot, it would put second's entries between first.OnDisable and
// first.OnDestroy.
TEST_F(SceneObjectTest, AnImmediateDestroyFromATeardownRunsAfterIt) {
    Recorder* first = Recorder::Make("first");
    Recorder* second = Recorder::Make("second");
    const Weak<Recorder> other(second);
    first->On("OnDisable", [other](Recorder&) { Object::DestroyImmediate(other->gameObject()); });
    Journal::Clear();
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Journal::Take(),
              (Entries{"first.OnDisable", "first.OnDestroy", "second.OnDisable", "second.OnDestroy"}));
    EXPECT_FALSE(other);
    EXPECT_TRUE(Scene::RootObjects().empty());
}

TEST_F(SceneObjectTest, WeakReferencesToleratesFreedMemoryAndCompareByObject) {
    Weak<GameObject> gone(GameObject::Create("gone"));
    const Weak<GameObject> copy = gone;
    Object::DestroyImmediate(gone.get());
    GameObject* fresh = GameObject::Create("fresh");  // may well reuse the freed memory
    EXPECT_FALSE(gone);
    EXPECT_FALSE(copy);
    // Two references to the same object stay equal after it is gone, so equality does not depend
    // on the object being alive.
    EXPECT_EQ(gone, copy);
    // This must hold even if fresh sits at the address gone once pointed to, so comparing bare
    // addresses would not be enough.
    EXPECT_FALSE(gone == Weak<GameObject>(fresh));
    EXPECT_FALSE(Weak<GameObject>());
}

// A component with nothing of its own.
class Part : public Component {};

TEST_F(SceneObjectTest, EachComponentReadsAsGoneOnItsOwnHoweverManyItsObjectHolds) {
    GameObject* object = GameObject::Create("many");
    const Weak<GameObject> whole(object);
    // Slot 0 holds the transform and slots 1 to 10 the added parts. The list of doomed slots
    // leaves out 0, since a transform goes only with its object.
    std::vector<Weak<Component>> parts{&object->transform()};
    for (int i = 0; i < 10; ++i) parts.emplace_back(object->AddComponent<Part>());
    std::vector<bool> live(parts.size(), true);
    for (const std::size_t doomed : {6u, 1u, 10u, 3u, 8u, 2u, 7u, 4u, 9u, 5u}) {
        Object::DestroyImmediate(parts[doomed].get());
        live[doomed] = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // All eleven references are read after each removal. After the first step only slot 6
            // may read as gone, after the second only 6 and 1, so a removal that disturbs a
            // neighbour's reference is caught at once.
            EXPECT_EQ(static_cast<bool>(parts[i]), live[i]) << "component " << i << " after " << doomed;
        }
        EXPECT_TRUE(whole);
    }
    Object::DestroyImmediate(object);
    GameObject* next = GameObject::Create("next");  // may well reuse the freed memory
    EXPECT_FALSE(whole);
    EXPECT_FALSE(parts[0]);
    EXPECT_FALSE(parts[0] == Weak<Component>(&next->transform()));
    EXPECT_FALSE(whole == Weak<GameObject>(next));
}

// Each object is destroyed before the next is created, which gives its memory a chance to be
// reused. The set drops duplicates, so 20 objects with two ids each leave 40 entries only if no id
// comes back.
TEST_F(SceneObjectTest, InstanceIdsAreNeverReused) {
    std::set<int> ids;
    for (int i = 0; i < 20; ++i) {
        GameObject* object = GameObject::Create("o");
        ids.insert(object->GetInstanceID());
        ids.insert(object->transform().GetInstanceID());
        Object::DestroyImmediate(object);
    }
    EXPECT_EQ(ids.size(), 40u);
}

TEST_F(SceneObjectTest, AComponentCarriesItsObjectsName) {
    Recorder* recorder = Recorder::Make("before");
    // The name belongs to the object: setting it through one component changes what the object and
    // its other components report.
    recorder->SetName("after");
    EXPECT_EQ(recorder->gameObject()->name(), "after");
    EXPECT_EQ(recorder->transform().name(), "after");
}

struct FindCase {
    const char* query;
    const char* expected;  // nullptr: not found
};

// Derives from SceneObjectTest to reuse MakeFamily. It is a class of its own because googletest
// does not allow TEST_F and TEST_P in one suite.
class FindTest : public SceneObjectTest, public ::testing::WithParamInterface<FindCase> {};

// The tree is first -> (mid -> twin, twin), followed by a root named twin. Depth first, the twin
// below mid comes before the shallower one, and a root's whole subtree comes before the next root.
TEST_F(SceneObjectTest, FindByPlainNameTakesTheFirstActiveMatchInRootOrderDepthFirst) {
    GameObject* first = GameObject::Create("first");
    GameObject* deep = GameObject::Create("mid");
    deep->transform().SetParent(&first->transform());
    GameObject* deepTwin = GameObject::Create("twin");
    deepTwin->transform().SetParent(&deep->transform());
    GameObject* shallowTwin = GameObject::Create("twin");
    shallowTwin->transform().SetParent(&first->transform());
    GameObject* rootTwin = GameObject::Create("twin");
    EXPECT_EQ(GameObject::Find("twin"), deepTwin);
    // Only mid is switched off, yet the twin below it is passed over, so activity in the hierarchy
    // counts and not the object's own flag.
    deep->SetActive(false);
    EXPECT_EQ(GameObject::Find("twin"), shallowTwin);
    first->SetActive(false);
    EXPECT_EQ(GameObject::Find("twin"), rootTwin);
}

TEST_P(FindTest, ByNameOrPath) {
    MakeFamily();
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->transform().SetParent(&root->transform());
    hidden->SetActive(false);
    // This object's own flag stays on; it is inactive only through its parent.
    GameObject::Create("underHidden")->transform().SetParent(&hidden->transform());

    GameObject* found = GameObject::Find(GetParam().query);
    if (GetParam().expected == nullptr) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), GetParam().expected);
    }
}

// A path descends one level per name, so root/grandchild fails where root/child/grandchild
// succeeds. A leading slash is accepted, a trailing one is not, and letter case matters.
INSTANTIATE_TEST_SUITE_P(Queries, FindTest,
                         ::testing::Values(FindCase{"root", "root"}, FindCase{"root/child", "child"},
                                           FindCase{"root/child/grandchild", "grandchild"},
                                           FindCase{"/root/child", "child"},
                                           // A plain name is searched in every tree, depth first.
                                           FindCase{"child", "child"}, FindCase{"grandchild", "grandchild"},
                                           FindCase{"hidden", nullptr}, FindCase{"underHidden", nullptr},
                                           FindCase{"root/grandchild", nullptr}, FindCase{"root/child/", nullptr},
                                           FindCase{"Root", nullptr}, FindCase{"sleeping", nullptr},
                                           FindCase{"root/hidden", nullptr},
                                           FindCase{"root/hidden/underHidden", nullptr}, FindCase{"", nullptr}));

TEST_F(SceneObjectTest, TransformFindSeesInactiveChildren) {
    MakeFamily();
    child->SetActive(false);
    // Unlike GameObject::Find, the path starts below this transform and ignores activity. It names
    // direct children step by step, so the bare grandchild in the next check is not found.
    EXPECT_EQ(root->transform().Find("child/grandchild"), &grandchild->transform());
    EXPECT_EQ(root->transform().Find("grandchild"), nullptr);
    EXPECT_EQ(root->transform().GetChild(0), &child->transform());
    // An index past the last child gives null instead of failing.
    EXPECT_EQ(root->transform().GetChild(1), nullptr);
}

TEST_F(SceneObjectTest, SetActiveCascadesThroughTheHierarchy) {
    MakeFamily();
    grandchild->SetActive(false);
    EXPECT_EQ(Journal::Take(), Entries{"grandchild.OnDisable"});

    root->SetActive(false);
    // The grandchild is already inactive, so it gets no second OnDisable. OnEnable and OnDisable
    // mark changes of activity in the hierarchy, not calls to SetActive.
    EXPECT_EQ(Journal::Take(), (Entries{"root.OnDisable", "child.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    root->SetActive(true);
    EXPECT_EQ(Journal::Take(), (Entries{"root.OnEnable", "child.OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy()) << "its own flag still holds it";

    RunFrames(1);
    // Take empties the journal, so the entries are kept to be counted twice.
    const Entries frame = Journal::Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "grandchild.Update"), 0);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "child.Update"), 1);
}

TEST_F(SceneObjectTest, ReparentingFollowsTheNewParentsActivity) {
    MakeFamily();
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    grandchild->transform().SetParent(&shelf->transform());
    EXPECT_EQ(Journal::Take(), Entries{"grandchild.OnDisable"});
    grandchild->transform().SetParent(nullptr);
    EXPECT_EQ(Journal::Take(), Entries{"grandchild.OnEnable"});
    // An object that becomes a root again joins at the end of the root list, behind shelf,
    // although it was created earlier.
    EXPECT_EQ(Scene::RootObjects(), (std::vector<GameObject*>{root, shelf, grandchild}));
}

TEST_F(SceneObjectTest, AParentCannotMoveBelowItsOwnSubtree) {
    LogRecorder logs;
    MakeFamily();
    // Accepting this would close a loop of root, child and grandchild, and any walk up the parents
    // would never end. The call logs one error and leaves the parent as it was.
    root->transform().SetParent(&grandchild->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 1u);
}

TEST_F(SceneObjectTest, DestroyAllTakesObjectsKeptAcrossLoads) {
    GameObject* kept = GameObject::Create("kept");
    Object::DontDestroyOnLoad(kept);
    EXPECT_TRUE(kept->IsDontDestroyOnLoad());
    // The mark that keeps an object across loads does not hold against DestroyAll.
    Scene::DestroyAll();
    EXPECT_TRUE(Scene::RootObjects().empty());
}

}  // namespace
}  // namespace engine::testing
