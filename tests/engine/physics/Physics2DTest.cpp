// The 2D world: bodies moved by their velocity and forces and synced with the transforms, contact
// events with their records, sensors, and the layer-ignore matrix.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/Journal.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;
// Seconds per physics step. The expected distances below follow from it: 5 units per second move a
// body 0.1 units in a step.
constexpr float kStep = 0.02f;

// Turns the contact callbacks into journal lines, so a single list shows what both sides of a
// contact heard and in which order.
class ContactLog2D : public MonoBehaviour {
public:
    // A copy of the record from the latest enter. Stay and exit do not touch it, so it can still
    // be read after the step.
    Collision2D last;

protected:
    void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other->name()); }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other->name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        last = c;
        Note("CollisionEnter", c.gameObject->name());
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c.gameObject->name()); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.gameObject->name()); }

private:
    // The listener comes first and the other party last, as in "mover.CollisionEnter:wall" for
    // what the mover hears about the wall.
    void Note(const char* event, const std::string& other) { Journal::Add(name() + "." + event + ":" + other); }
};

class Physics2DTest : public SceneFixture {
protected:
    // The ignore matrix is reached through static calls and outlives a test's objects, so a pair
    // left ignored would silence contacts in later tests. The loops clear all 32 x 32 pairs,
    // layers with themselves included, before the base fixture cleans up.
    void TearDown() override {
        for (int a = 0; a < 32; ++a) {
            for (int b = 0; b < 32; ++b) Physics2D::IgnoreLayerCollision(a, b, false);
        }
        SceneFixture::TearDown();
    }

    // The object is placed before the caller adds a collider or body, so physics parts start out
    // at the wanted position. It carries a ContactLog2D from the start, so its contacts reach the
    // journal.
    static GameObject* Object(const char* name, const Vector2& position) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(Vector3(position));
        object->AddComponent<ContactLog2D>();
        return object;
    }
    // A floating body that moves only as the test says.
    static Rigidbody2D* Body(GameObject* object) {
        Rigidbody2D* body = object->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        return body;
    }
    // Drives the world by hand with no frame loop, so the number of steps is exact and their
    // events are in the journal on return.
    static void Step(int count = 1) {
        for (int i = 0; i < count; ++i) Physics2DWorld::Instance().FixedStep(kStep);
    }
};

TEST_F(Physics2DTest, VelocityMovesTheBodyAndTheTransformFollowsInXAndY) {
    GameObject* object = Object("mover", {1, 2});
    // The 2D world has no z. The 7 is there to show that syncing writes x and y and leaves z as it
    // was.
    object->transform().SetPosition({1, 2, 7});
    object->AddComponent<BoxCollider2D>();
    Rigidbody2D* body = Body(object);
    body->SetVelocity({5, -1});
    EXPECT_EQ(body->velocity(), (Vector2{5, -1}));
    // Ten steps are 0.2 seconds: x goes from 1 to 1 + 5 * 0.2 = 2, and y from 2 to 2 - 1 * 0.2 =
    // 1.8.
    Step(10);
    EXPECT_NEAR(object->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(object->transform().position().y, 1.8, 1e-4);
    EXPECT_EQ(object->transform().position().z, 7);

    // A transform moved by a script moves the body.
    object->transform().SetPosition({10, 10, 7});
    // The step has to take over the new transform before it moves the body: 10 + 5 * 0.02 = 10.1.
    // Without that the body would go on from x = 2 and overwrite the script's position.
    Step();
    EXPECT_NEAR(object->transform().position().x, 10.1, 1e-4);
}

TEST_F(Physics2DTest, AForceActsForOneStepOnly) {
    GameObject* object = Object("pushed", {0, 0});
    object->AddComponent<CircleCollider2D>()->SetRadius(0.5f);  // mass pi * 0.25 at density 1
    Rigidbody2D* body = Body(object);
    // The force equals the mass, so one step adds 1 * 0.02 to the velocity.
    body->AddForce({3.14159265f * 0.25f, 0});  // 1 unit per second squared
    Step();
    EXPECT_NEAR(body->velocity().x, kStep, 1e-5);
    // Five more steps without a new force must leave the velocity at 0.02. A force that stayed on
    // the body would bring it to 0.12.
    Step(5);
    EXPECT_NEAR(body->velocity().x, kStep, 1e-5);
}

// A child's collider is placed on its parent's body from where that body stands now, so it keeps
// its place on the body as the body moves, and meets a wall where the child meets it.
TEST_F(Physics2DTest, AChildsColliderRidesOnItsParentsMovingBody) {
    GameObject* carrier = Object("carrier", {0, 0});
    Body(carrier)->SetVelocity({10, 0});
    GameObject* bumper = Object("bumper", {1, 0});
    bumper->transform().SetParent(&carrier->transform(), true);
    // The bumper has no body of its own and is already under the carrier here, so its box belongs
    // to the carrier's body.
    bumper->AddComponent<BoxCollider2D>();
    Object("wall", {4, 0})->AddComponent<BoxCollider2D>();  // its face at 3.5

    // The bumper's front starts at 1.5 and the wall's face is at 3.5, so at 0.2 units a step they
    // meet after about ten steps. The remaining steps leave time for the bounce and for coming to
    // rest.
    Step(30);
    // Box2D lets the first touch bounce once before the bumper rests on the wall.
    const Entries heard = Journal::Take();
    // The comparison below reads eight entries from the front, so a shorter list has to stop the
    // test first. How many stays follow is left open.
    ASSERT_GE(heard.size(), 8u);
    EXPECT_EQ(Entries(heard.begin(), heard.begin() + 8),
              (Entries{"bumper.CollisionEnter:wall", "wall.CollisionEnter:bumper", "bumper.CollisionExit:wall",
                       "wall.CollisionExit:bumper", "bumper.CollisionEnter:wall", "wall.CollisionEnter:bumper",
                       "bumper.CollisionStay:wall", "wall.CollisionStay:bumper"}));
    // The bumper's face, half a unit ahead of it, stopped at the wall's.
    EXPECT_NEAR(bumper->transform().position().x, 3, 0.05);
    // The carrier is one unit behind the bumper, so it stops at 3 - 1 = 2 although its own
    // position is well short of the wall.
    EXPECT_NEAR(carrier->transform().position().x, 2, 0.05);
}

TEST_F(Physics2DTest, ContactsEnterStayAndExitWithTheirRecords) {
    GameObject* mover = Object("mover", {0, 0});
    BoxCollider2D* moverBox = mover->AddComponent<BoxCollider2D>();
    Rigidbody2D* body = Body(mover);
    GameObject* wall = Object("wall", {1, 0});  // face to face
    BoxCollider2D* wallBox = wall->AddComponent<BoxCollider2D>();

    // The unit boxes share the edge at x = 0.5 without overlapping, and that already counts as a
    // touch.
    Step();
    Entries heard = Journal::Take();
    EXPECT_EQ(heard, (Entries{"mover.CollisionEnter:wall", "wall.CollisionEnter:mover"}));
    // The wall's record is told from the wall's side: collider, rigidbody, gameObject and
    // transform name the mover, while the "other" fields name the wall itself. The wall has no
    // Rigidbody2D, hence the null otherRigidbody.
    const Collision2D& record = wall->GetComponent<ContactLog2D>()->last;
    EXPECT_EQ(record.collider, moverBox);
    EXPECT_EQ(record.otherCollider, wallBox);
    EXPECT_EQ(record.rigidbody, body);
    EXPECT_EQ(record.otherRigidbody, nullptr);
    EXPECT_EQ(record.gameObject, mover);
    EXPECT_EQ(record.transform, &mover->transform());

    // A lasting contact gives one stay for each side in every step, so two steps give four
    // entries.
    Step(2);
    EXPECT_EQ(Journal::Take(), (Entries{"mover.CollisionStay:wall", "wall.CollisionStay:mover",
                                        "mover.CollisionStay:wall", "wall.CollisionStay:mover"}));

    // The mover's right face is now at -2.5, three units from the wall. Moving the transform alone
    // is enough; the next step notices the separation and raises the exits.
    mover->transform().SetPosition({-3, 0, 0});
    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"mover.CollisionExit:wall", "wall.CollisionExit:mover"}));
}

TEST_F(Physics2DTest, SensorsRaiseTriggerEventsAndDisablingEndsThem) {
    GameObject* mover = Object("mover", {0, 0});
    mover->AddComponent<CircleCollider2D>();
    Body(mover);
    GameObject* zone = Object("zone", {0.5f, 0});
    BoxCollider2D* sensor = zone->AddComponent<BoxCollider2D>();
    // The flag is set before the first step, so the overlap begins as a trigger contact. One
    // sensor in the pair is enough for both sides to get trigger events.
    sensor->SetIsTrigger(true);

    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"mover.TriggerEnter:zone", "zone.TriggerEnter:mover"}));
    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"mover.TriggerStay:zone", "zone.TriggerStay:mover"}));
    // Disabling raises the exits at once, without waiting for a step. The step after it must stay
    // silent, or the contact would end twice.
    sensor->SetEnabled(false);
    EXPECT_EQ(Journal::Take(), (Entries{"mover.TriggerExit:zone", "zone.TriggerExit:mover"}));
    Step();
    EXPECT_EQ(Journal::Take(), Entries{});
}

TEST_F(Physics2DTest, ABodyDestroyedWhileTouchingEndsItsContactsForTheSurvivor) {
    GameObject* mover = Object("mover", {0, 0});
    mover->AddComponent<BoxCollider2D>();
    Body(mover);
    Object("wall", {0.9f, 0})->AddComponent<BoxCollider2D>();
    Step();
    // Drops the enters, so that what is read next comes from the destruction alone.
    Journal::Clear();
    // The exit reaches the wall during the call and can still name the mover. The mover itself
    // hears nothing, and the next step must not repeat the exit.
    Object::DestroyImmediate(mover);
    EXPECT_EQ(Journal::Take(), (Entries{"wall.CollisionExit:mover"}));
    Step();
    EXPECT_EQ(Journal::Take(), Entries{});
}

TEST_F(Physics2DTest, AColliderTakenAwayByACallbackEndsItsContactsOnce) {
    // On its first enter the mover takes every other wall away.
    struct Remover : MonoBehaviour {
        // Filled in after the component is added but before the first step, since the callback
        // reads it during that step.
        std::vector<Collider2D*> walls;
        void OnCollisionEnter2D(const Collision2D& c) override {
            Journal::Add("enter:" + c.gameObject->name());
            for (Collider2D* wall : walls) {
                // The wall whose enter is being handled keeps its contact. The other one is
                // disabled while its own enter is still waiting to be delivered.
                if (wall != c.collider) wall->SetEnabled(false);
            }
        }
        void OnCollisionExit2D(const Collision2D& c) override { Journal::Add("exit:" + c.gameObject->name()); }
    };
    GameObject* mover = GameObject::Create("mover");
    mover->AddComponent<BoxCollider2D>();
    Body(mover);
    Remover* remover = mover->AddComponent<Remover>();
    // The walls touch the unit mover on both sides, at -0.5 and 0.5. They are created without a
    // ContactLog2D, so the journal holds the Remover's entries alone.
    for (const auto& [name, x] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
        GameObject* wall = GameObject::Create(name);
        wall->transform().SetPosition({x, 0, 0});
        remover->walls.push_back(wall->AddComponent<BoxCollider2D>());
    }
    Step();
    // Both enters began in the step; the wall taken away ends before its own enter is heard.
    const Entries heard = Journal::Take();
    ASSERT_EQ(heard.size(), 2u);
    // Which wall is heard first is up to the physics engine, so the expected exit is derived from
    // the first entry instead of being fixed.
    EXPECT_EQ(heard[1], heard[0] == "enter:left" ? "exit:right" : "exit:left");
    // The contact with the remaining wall goes on, but Remover has no stay handler, so an empty
    // journal means that no late enter or second exit came.
    Step();
    EXPECT_EQ(Journal::Take(), Entries{});
}

TEST_F(Physics2DTest, BodiesAndCollidersThatComeBackTouchAgain) {
    struct Case {
        const char* name;
        // Takes one side out of the world when back is false and returns it when back is true, so
        // the loop below can run the same sequence for each way of leaving.
        void (*away)(GameObject* mover, GameObject* wall, bool back);
    };
    const Case cases[] = {
        {"mover's collider disabled",
         [](GameObject* mover, GameObject*, bool back) { mover->GetComponent<BoxCollider2D>()->SetEnabled(back); }},
        {"mover deactivated", [](GameObject* mover, GameObject*, bool back) { mover->SetActive(back); }},
        {"mover's root deactivated",
         [](GameObject* mover, GameObject*, bool back) { mover->transform().parent()->gameObject()->SetActive(back); }},
        {"wall's root deactivated",
         [](GameObject*, GameObject* wall, bool back) { wall->transform().parent()->gameObject()->SetActive(back); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* mover = Object("mover", {0, 0});
        // Both objects get a root of their own, so that two of the cases can switch them off from
        // above without touching the object itself.
        mover->transform().SetParent(&GameObject::Create("moverRoot")->transform(), true);
        mover->AddComponent<BoxCollider2D>();
        Body(mover);
        GameObject* wall = Object("wall", {0.9f, 0});
        wall->transform().SetParent(&GameObject::Create("wallRoot")->transform(), true);
        wall->AddComponent<BoxCollider2D>();
        Step();
        c.away(mover, wall, false);
        // A step passes while the pair is apart, and then the journal is emptied. What follows is
        // therefore the return alone, which must start with an enter and not carry on with stays.
        Step();
        Journal::Clear();

        c.away(mover, wall, true);
        Step();
        EXPECT_EQ(Journal::Take(), (Entries{"mover.CollisionEnter:wall", "wall.CollisionEnter:mover"}));
        Step();
        EXPECT_EQ(Journal::Take(), (Entries{"mover.CollisionStay:wall", "wall.CollisionStay:mover"}));
        // The next case builds objects with the same names, so the old ones have to go, along with
        // anything their destruction wrote to the journal.
        Scene::DestroyAll();
        Journal::Clear();
    }
}

TEST_F(Physics2DTest, IgnoredLayerPairsNeverTouchAndIgnoringEndsContacts) {
    GameObject* mover = Object("mover", {0, 0});
    mover->SetLayer(8);
    // The other box is solid, but a trigger on one side makes the pair raise trigger events.
    mover->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    Body(mover);
    GameObject* other = Object("other", {0.5f, 0});
    other->SetLayer(9);
    other->AddComponent<BoxCollider2D>();

    // Set as (9, 8) and read as (8, 9): the order of the layers does not matter. Layer 8 with
    // itself stays unaffected.
    Physics2D::IgnoreLayerCollision(9, 8, true);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    Step(2);
    EXPECT_EQ(Journal::Take(), Entries{});

    Physics2D::IgnoreLayerCollision(8, 9, false);
    // The pair already overlaps, so lifting the ignore is enough to start a contact. Two steps
    // give enters but no stays, so the touch begins in the second; had it begun in the first, a
    // stay pair would follow.
    Step(2);
    EXPECT_EQ(Journal::Take(), (Entries{"mover.TriggerEnter:other", "other.TriggerEnter:mover"}));
    // Ignoring the pair again ends the contact that is there.
    Physics2D::IgnoreLayerCollision(8, 9, true);
    Step();
    EXPECT_EQ(Journal::Take(), (Entries{"mover.TriggerExit:other", "other.TriggerExit:mover"}));
}

// The boxes overlap by half a unit, but neither object has a Rigidbody2D, and a contact needs a
// body on at least one side.
TEST_F(Physics2DTest, TwoStaticCollidersNeverTouch) {
    Object("a", {0, 0})->AddComponent<BoxCollider2D>();
    Object("b", {0.5f, 0})->AddComponent<BoxCollider2D>();
    Step(2);
    EXPECT_EQ(Journal::Take(), Entries{});
}

}  // namespace
}  // namespace engine::testing
