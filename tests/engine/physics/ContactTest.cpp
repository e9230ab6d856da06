// Contacts of 3D colliders per fixed step: enter, stay and exit, triggers against solid contacts,
// the body rule, and colliders that leave while touching.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/Journal.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Writes "<own name>.<event>:<other object's name>" for each contact event it hears.
class ContactLog : public MonoBehaviour {
protected:
    // Logged so that a test running whole frames can tell whether contacts come before or after
    // it.
    void FixedUpdate() override { Journal::Add(name() + ".FixedUpdate"); }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other->name()); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other->name()); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->name()); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c.gameObject->name()); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject->name()); }

private:
    // Entries carry object names, which is why the tests name each object and expect strings such
    // as "A.CollisionEnter:B".
    void Note(const char* event, const std::string& other) { Journal::Add(name() + "." + event + ":" + other); }
};

class ContactTest : public SceneFixture {
protected:
    // Makes a unit box whose object logs what it hears. It adds no body: a test must put one on
    // either side, or the pair stays silent.
    static BoxCollider* Listening(const char* name, const Vector3& position) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<ContactLog>();
        return object->AddComponent<BoxCollider>();
    }
    // Runs one step of the physics world alone, without a frame, so no FixedUpdate entries get
    // between the contacts.
    static void Step() { PhysicsWorld::Instance().FixedStep(); }
};

TEST_F(ContactTest, TouchingPairsEnterStayAndExit) {
    BoxCollider* a = Listening("A", {0, 0, 0});
    // Two unit boxes 0.9 apart overlap by 0.1.
    Listening("B", {0.9f, 0, 0});
    // One body in the pair is enough for both sides to hear.
    a->gameObject()->AddComponent<Rigidbody>();

    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionEnter:B", "B.CollisionEnter:A"}));
    Step();
    Step();
    // One stay per side for each of the two steps; Take has emptied the journal, so the enters are
    // not seen again.
    EXPECT_EQ(Journal::Take(),
              (Entries{"A.CollisionStay:B", "B.CollisionStay:A", "A.CollisionStay:B", "B.CollisionStay:A"}));
    a->transform().SetPosition({-0.2f, 0, 0});  // apart by 0.1
    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionExit:B", "B.CollisionExit:A"}));
    Step();
    // The exit is told once; a pair that stays apart is silent.
    EXPECT_EQ(Journal::Take(), Entries{});
}

TEST_F(ContactTest, APairEndsOnTheFirstStepItsShapesAreApart) {
    // A mover 0.5 wide with a body walks along X through a unit box at the origin and stops just
    // clear of it: gaps well inside the distance at which contact points are kept.
    const auto sphere = [](GameObject* o) { o->AddComponent<SphereCollider>()->SetRadius(0.25f); };
    const auto cube = [](GameObject* o) { o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f}); };
    struct Case {
        const char* name;
        // A plain function pointer, which the two lambdas above fit because they capture nothing.
        void (*make)(GameObject*);
        bool trigger;
        // The mover's x before each step. It reaches 0.25 and the box 0.5, so they touch up to
        // 0.75: at 0.7 they overlap, while 0.751 and 0.76 leave gaps of 0.001 and 0.01 that must
        // already count as apart.
        std::vector<float> path;
        // One entry for each point of the path; an empty string means the step raises nothing.
        Entries phases;  // what the mover hears at each point of the path
    };
    const Case cases[] = {
        {"sphere through a trigger",
         sphere,
         true,
         {-0.76f, -0.5f, 0, 0.5f, 0.76f, 0.76f},
         {"", "TriggerEnter", "TriggerStay", "TriggerStay", "TriggerExit", ""}},
        {"cube through a trigger",
         cube,
         true,
         {-0.76f, -0.5f, 0, 0.5f, 0.76f, 0.76f},
         {"", "TriggerEnter", "TriggerStay", "TriggerStay", "TriggerExit", ""}},
        {"sphere through a trigger in one jump",
         sphere,
         true,
         {0, 0.751f, 0.751f},
         {"TriggerEnter", "TriggerExit", ""}},
        {"sphere off a solid box", sphere, false, {0.7f, 0.76f, 0.76f}, {"CollisionEnter", "CollisionExit", ""}},
        {"cube off a solid box", cube, false, {-0.7f, -0.751f, -0.751f}, {"CollisionEnter", "CollisionExit", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listening("box", {0, 0, 0})->SetIsTrigger(c.trigger);
        GameObject* mover = GameObject::Create("mover");
        mover->AddComponent<ContactLog>();
        c.make(mover);
        mover->AddComponent<Rigidbody>();
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            SCOPED_TRACE("x = " + std::to_string(c.path[i]));
            // Placed directly rather than moved by a velocity, so each step sees exactly the
            // listed gap.
            mover->transform().SetPosition({c.path[i], 0, 0});
            Step();
            const Entries heard = Journal::Take();
            // Both sides hear the same phase, the box first.
            EXPECT_EQ(heard, c.phases[i].empty()
                                 ? Entries{}
                                 : (Entries{"box." + c.phases[i] + ":mover", "mover." + c.phases[i] + ":box"}));
        }
        // Each case starts from an empty scene, and the journal is cleared after the teardown so
        // that nothing logged there reaches the next case.
        Scene::DestroyAll();
        Journal::Clear();
    }
}

// Two colliders that rested for several steps, one of them then changed so that they touch: the
// next step sees the change, and changing it back parts them on the step after. A collider's box
// is only made again when it moves or is rebuilt, so each kind of change must bring its own.
TEST_F(ContactTest, ARestingColliderThatChangesTouchesOnTheNextStep) {
    struct Case {
        const char* name;
        // A long thin box "A" with a body at the origin below "root"; "B" rests at (0, 1.2, 0).
        void (*change)(BoxCollider* a, bool there);
    };
    // B's underside is at 1.2 - 0.5 = 0.7 and A's top at 0.1. Each change lifts that top past 0.7:
    // to 0.8 by moving 0.7, by a height of 1.6 or by scaling 0.1 eightfold, and to 1.5 by standing
    // the length of 3 on end.
    const Case cases[] = {
        {"moved", [](BoxCollider* a, bool there) { a->transform().SetLocalPosition({0, there ? 0.7f : 0, 0}); }},
        {"turned",
         [](BoxCollider* a, bool there) { a->transform().SetLocalEulerAngles({0, 0, there ? 90.0f : 0}); }},
        {"its parent moved",
         [](BoxCollider* a, bool there) { a->transform().parent()->SetPosition({0, there ? 0.7f : 0, 0}); }},
        {"grown", [](BoxCollider* a, bool there) { a->SetSize({3, there ? 1.6f : 0.2f, 0.2f}); }},
        {"scaled", [](BoxCollider* a, bool there) { a->transform().SetLocalScale({1, there ? 8.0f : 1, 1}); }},
        {"centre moved", [](BoxCollider* a, bool there) { a->SetCenter({0, there ? 0.7f : 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create("root");
        BoxCollider* a = Listening("A", {0, 0, 0});
        a->transform().SetParent(&root->transform(), false);
        a->SetSize({3, 0.2f, 0.2f});
        a->gameObject()->AddComponent<Rigidbody>();
        Listening("B", {0, 1.2f, 0});
        // Lets both colliders rest, so that the change comes after steps in which nothing moved.
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(Journal::Take(), Entries{});

        c.change(a, true);
        Step();
        EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionEnter:B", "B.CollisionEnter:A"}));
        // Rests again, now touching. The stays of these steps are not what is tested and are
        // cleared.
        for (int i = 0; i < 5; ++i) Step();
        Journal::Clear();
        // The way back matters as much: a box left at its old extent would keep the pair touching
        // and raise no exit.
        c.change(a, false);
        Step();
        EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionExit:B", "B.CollisionExit:A"}));
        Scene::DestroyAll();
        Journal::Clear();
    }
}

TEST_F(ContactTest, EitherTriggerMakesATriggerContact) {
    BoxCollider* a = Listening("A", {0, 0, 0});
    BoxCollider* b = Listening("B", {0.5f, 0, 0});
    // The body is on B and the trigger is A, so the two roles need not be on the same side.
    b->gameObject()->AddComponent<Rigidbody>();
    a->SetIsTrigger(true);

    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"A.TriggerEnter:B", "B.TriggerEnter:A"}));
    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"A.TriggerStay:B", "B.TriggerStay:A"}));
    // Turning the trigger off ends the trigger contact and starts a solid one.
    a->SetIsTrigger(false);
    Step();
    // The shapes have not moved; only the kind of contact changed. The old kind ends before the
    // new one begins, both within one step.
    EXPECT_EQ(Journal::Take(),
              (Entries{"A.TriggerExit:B", "B.TriggerExit:A", "A.CollisionEnter:B", "B.CollisionEnter:A"}));
}

TEST_F(ContactTest, PairsWithoutABodyRaiseNothing) {
    BoxCollider* a = Listening("A", {0, 0, 0});
    Listening("B", {0.5f, 0, 0});
    Step();
    Step();
    // The boxes overlap by half, yet without a body on either side there is no event.
    EXPECT_EQ(Journal::Take(), Entries{});

    // A body on a parent counts for its children's colliders; taking it away ends the pair.
    GameObject* parent = GameObject::Create("parent");
    // The true keeps A where it is, so only the body added next changes anything for the pair.
    a->transform().SetParent(&parent->transform(), true);
    Rigidbody* body = parent->AddComponent<Rigidbody>();
    Step();
    // An enter, not a stay: the steps without a body did not count as contact.
    EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionEnter:B", "B.CollisionEnter:A"}));
    Object::DestroyImmediate(body);
    Step();
    // The exit comes though the boxes still overlap, because the pair has lost its only body.
    EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionExit:B", "B.CollisionExit:A"}));
}

TEST_F(ContactTest, ACollisionRecordDescribesTheOtherObject) {
    struct Keep : MonoBehaviour {
        Collision last;
        // Copies the record, since the test looks at it after the step has ended.
        void OnCollisionEnter(const Collision& c) override { last = c; }
    };
    GameObject* a = GameObject::Create("A");
    Keep* keep = a->AddComponent<Keep>();
    // Both objects are left where they were created, so the sphere and the box overlap from the
    // first step.
    a->AddComponent<SphereCollider>();
    GameObject* b = GameObject::Create("B");
    BoxCollider* box = b->AddComponent<BoxCollider>();
    Rigidbody* body = b->AddComponent<Rigidbody>();
    Step();
    // What A hears is about B: B's collider, object, transform and body, none of A's own.
    EXPECT_EQ(keep->last.collider, box);
    EXPECT_EQ(keep->last.gameObject, b);
    EXPECT_EQ(keep->last.transform, &b->transform());
    EXPECT_EQ(keep->last.rigidbody, body);
}

TEST_F(ContactTest, ACollidersDepartureEndsItsPairsForTheSurvivor) {
    struct Case {
        const char* name;
        void (*leave)(BoxCollider*);
        // What the departure itself raises, before any further step. When only the collider goes,
        // B's object is still there to hear its exit; when the object is deactivated or destroyed,
        // A alone hears.
        Entries heard;
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider* c) { c->SetEnabled(false); }, {"A.CollisionExit:B", "B.CollisionExit:A"}},
        {"object deactivated", [](BoxCollider* c) { c->gameObject()->SetActive(false); }, {"A.CollisionExit:B"}},
        {"collider destroyed",
         [](BoxCollider* c) { Object::DestroyImmediate(c); },
         {"A.CollisionExit:B", "B.CollisionExit:A"}},
        {"object destroyed", [](BoxCollider* c) { Object::DestroyImmediate(c->gameObject()); }, {"A.CollisionExit:B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* a = Listening("A", {0, 0, 0});
        BoxCollider* b = Listening("B", {0.5f, 0, 0});
        a->gameObject()->AddComponent<Rigidbody>();
        Step();
        Journal::Clear();
        c.leave(b);
        // Read without a step in between: leaving must end the pair at once.
        EXPECT_EQ(Journal::Take(), c.heard);
        Step();
        // The step after must not tell the exit a second time.
        EXPECT_EQ(Journal::Take(), Entries{});
        Scene::DestroyAll();
        Journal::Clear();
    }
}

TEST_F(ContactTest, AColliderThatComesBackIsHitByCastsAndTouchesAgain) {
    struct Case {
        const char* name;
        // The returning collider on an object named "B" at (0.5, 0, 0) below a root named "root".
        Collider* (*make)(GameObject*);
        // Takes the collider away when back is false and brings it back when it is true.
        void (*away)(Collider*, bool back);
    };
    const auto box = [](GameObject* o) -> Collider* { return o->AddComponent<BoxCollider>(); };
    // With a height of twice the radius the capsule is a ball of radius 0.5, so it overlaps A and
    // lies under the ray just as the unit box does.
    const auto controller = [](GameObject* o) -> Collider* {
        auto* capsule = o->AddComponent<CharacterController>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(1);
        return capsule;
    };
    const auto disable = [](Collider* c, bool back) { c->SetEnabled(back); };
    const auto deactivate = [](Collider* c, bool back) { c->gameObject()->SetActive(back); };
    // Switches the object above; B's own active flag is left alone, so B must follow its parent.
    const auto deactivateRoot = [](Collider* c, bool back) { c->transform().parent()->gameObject()->SetActive(back); };
    const Case cases[] = {
        {"box disabled", box, disable},
        {"box's object deactivated", box, deactivate},
        {"box's root deactivated", box, deactivateRoot},
        {"controller disabled", controller, disable},
        {"controller's root deactivated", controller, deactivateRoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create("root");
        // The body sits on A, so the pair counts whichever collider B gets.
        Listening("A", {0, 0, 0})->gameObject()->AddComponent<Rigidbody>();
        GameObject* b = GameObject::Create("B");
        b->transform().SetParent(&root->transform(), false);
        b->transform().SetPosition({0.5f, 0, 0});
        b->AddComponent<ContactLog>();
        Collider* returning = c.make(b);
        // A covers x from -0.5 to 0.5 and B from 0 to 1. A ray straight down at 0.8 can therefore
        // only meet B.
        const Vector3 from{0.8f, 5, 0};  // over B only
        Step();
        Journal::Clear();

        c.away(returning, false);
        // Drops the exits raised by the departure, which have a test of their own.
        Journal::Clear();
        EXPECT_FALSE(Physics::Raycast(from, Vector3{0, -1, 0}, nullptr, 10));
        Step();
        // While the collider is away, steps raise nothing for the pair.
        EXPECT_EQ(Journal::Take(), Entries{});

        c.away(returning, true);
        RaycastHit hit;
        // Cast before any step: the return must show in casts at once, not only after the world
        // has stepped.
        ASSERT_TRUE(Physics::Raycast(from, Vector3{0, -1, 0}, &hit, 10));
        EXPECT_EQ(hit.collider(), returning);
        Step();
        // The pair starts over with an enter; its contact from before the departure is forgotten.
        EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionEnter:B", "B.CollisionEnter:A"}));
        Step();
        EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionStay:B", "B.CollisionStay:A"}));
        Scene::DestroyAll();
        Journal::Clear();
    }
}

TEST_F(ContactTest, AFrameDeliversContactsAfterEachFixedUpdate) {
    BoxCollider* a = Listening("A", {0, 0, 0});
    Listening("B", {0.5f, 0, 0});
    a->gameObject()->AddComponent<Rigidbody>();
    RunFrames(2);  // 2/60 s: one fixed step
    Entries heard = Journal::Take();
    // Both behaviours finish their FixedUpdate before the first contact is told.
    EXPECT_EQ(heard, (Entries{"A.FixedUpdate", "B.FixedUpdate", "A.CollisionEnter:B", "B.CollisionEnter:A"}));
}

TEST_F(ContactTest, BehavioursThatJoinOrLeaveATouchingObjectHearItsNextStep) {
    BoxCollider* a = Listening("A", {0, 0, 0});
    BoxCollider* b = Listening("B", {0.9f, 0, 0});
    a->gameObject()->AddComponent<Rigidbody>();
    Step();
    Journal::Clear();
    // A second listener on the same object, added while the pair is touching.
    b->gameObject()->AddComponent<ContactLog>();
    Step();
    // B appears twice, once per listener. The newcomer gets a stay like the other, with no enter
    // made up for it.
    EXPECT_EQ(Journal::Take(), (Entries{"A.CollisionStay:B", "B.CollisionStay:A", "B.CollisionStay:A"}));
    // Takes away A's only listener but leaves its collider and body, so the contact goes on and B
    // still hears it.
    Object::DestroyImmediate(a->gameObject()->GetComponent<ContactLog>());
    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"B.CollisionStay:A", "B.CollisionStay:A"}));
}

TEST_F(ContactTest, ACallbackThatDisablesTheOtherColliderEndsThePairOnce) {
    // Sits on both objects and both copies hold B's collider as victim, so whichever side hears
    // its stay first ends the pair.
    struct Disabler : MonoBehaviour {
        Collider* victim = nullptr;
        void OnCollisionStay(const Collision&) override {
            Journal::Add("stay");
            // Runs while the step is still delivering events: the exits are raised from within
            // this call, and the stay still waiting for the other side must be dropped.
            victim->SetEnabled(false);
        }
        void OnCollisionExit(const Collision&) override { Journal::Add("exit"); }
    };
    GameObject* a = GameObject::Create("A");
    a->AddComponent<BoxCollider>();
    a->AddComponent<Rigidbody>();
    Disabler* disabler = a->AddComponent<Disabler>();
    GameObject* b = GameObject::Create("B");
    disabler->victim = b->AddComponent<BoxCollider>();
    b->AddComponent<Disabler>()->victim = disabler->victim;
    // The first step only raises enters, which this behaviour does not override, so the stays come
    // with the second.
    Step();
    Journal::Clear();
    Step();
    // A's stay disables B's collider: both hear the exit, and B's stay of that step never comes.
    EXPECT_EQ(Journal::Take(), (Entries{"stay", "exit", "exit"}));
}

TEST_F(ContactTest, ACallbackThatEndsALaterPairSkipsItsEventAndKeepsTheRest) {
    struct Disabler : MonoBehaviour {
        Collider* victim = nullptr;
        void OnCollisionStay(const Collision&) override {
            if (victim != nullptr) victim->SetEnabled(false);
            // Acts once: later stays find null and leave the scene alone.
            victim = nullptr;
        }
    };
    // A-B and C-D touch from the first step; E-F, made last, only from the second.
    const char* names[][2] = {{"A", "B"}, {"C", "D"}, {"E", "F"}};
    // The loop overwrites it each time, so it ends up as F, the second box of the last pair.
    BoxCollider* lateSide = nullptr;
    for (int pair = 0; pair < 3; ++pair) {
        Listening(names[pair][0], {pair * 5.0f, 0, 0})->gameObject()->AddComponent<Rigidbody>();
        // The pairs stand 5 apart. Partners at 0.9 overlap, while F starts 2 from E and leaves a
        // gap of 1.
        lateSide = Listening(names[pair][1], {pair * 5.0f + (pair == 2 ? 2.0f : 0.9f), 0, 0});
    }
    Step();
    // The two pairs and their sides in the order the step delivers them: "X.CollisionEnter:Y".
    const Entries entered = Journal::Take();
    // Two touching pairs with two sides each. E and F must not be among them, or the picks below
    // would be off.
    ASSERT_EQ(entered.size(), 4u);
    // Reads a name from the first step's entries, two per pair: side(1, 0) takes the first letter
    // of entry 2, so "C.CollisionEnter:D" gives "C". The test thus holds whichever pair is
    // delivered first.
    const auto side = [&](int pair, int which) { return entered[pair * 2 + which].substr(0, 1); };
    // The first pair heard ends the second from its first callback, while the new pair comes after
    // both; the ended pair's event is skipped and the others go out as they are.
    Disabler* disabler = GameObject::Find(side(0, 0))->AddComponent<Disabler>();
    // Either box of the second pair would end it; this takes the side that is heard first.
    disabler->victim = GameObject::Find(side(1, 0))->GetComponent<BoxCollider>();
    // Now 0.9 from E at x = 10, so the last pair touches for the first time in the coming step.
    lateSide->transform().SetPosition({10.9f, 0, 0});
    Step();
    const auto heard = [&](int pair, int which, const char* event) {
        return side(pair, which) + "." + event + ":" + side(pair, 1 - which);
    };
    // The first side's log speaks before the Disabler, which was added after it. The exits of the
    // second pair follow from inside that callback, then the first pair's other side gets its
    // stay. The second pair's own stays are missing, and the new pair enters last.
    EXPECT_EQ(Journal::Take(), (Entries{heard(0, 0, "CollisionStay"), heard(1, 0, "CollisionExit"),
                                        heard(1, 1, "CollisionExit"), heard(0, 1, "CollisionStay"),
                                        "E.CollisionEnter:F", "F.CollisionEnter:E"}));
}

}  // namespace
}  // namespace engine::testing
