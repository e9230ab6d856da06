// Collider events as tag-and-id calls (listened tags, the air-wall report, trigger against
// collision) and the colliders the component sets up, the sector prism exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/physics/ColliderCall.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Qolibs::ColliderCall;
using Calls = std::vector<std::pair<std::string, int>>;

// Places overlapping boxes, advances the physics world by hand and compares the tag-and-id pairs a
// listener receives with the exact list expected. Party() builds one side of a pair and Record()
// turns a call into an entry of a local vector, so order and repeats are checked too. The
// remaining tests need no contact events: they check the geometry of BuildSector index by index,
// then which colliders and body the set-up methods create, reuse and list.
class ColliderCallTest : public engine::testing::SceneFixture {
protected:
    // A unit box at x with a ColliderCall; the listener gets a body so that its pairs count.
    static ColliderCall* Party(const char* name, float x, bool trigger) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({x, 0, 0});
        object->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        return object->AddComponent<ColliderCall>();
    }
    // Steps the world directly instead of running frames, so one call is exactly one physics step
    // and the enter, stay and exit calls can be counted.
    static void Step() { engine::PhysicsWorld::Instance().FixedStep(); }
    // The callback keeps a reference to the vector, so the vector must outlive every step in which
    // the component can still report.
    static ColliderCall::TagCall Record(Calls& calls) {
        return [&calls](const std::string& tag, int id) { calls.emplace_back(tag, id); };
    }
};

TEST_F(ColliderCallTest, AListenerHearsTheTagAndIdOfWhatItListensTo) {
    ColliderCall* a = Party("a", 0, true);
    a->gameObject()->AddComponent<engine::Rigidbody>();
    // Unit boxes with centres 0.5 apart overlap, so the pair exists from the first step.
    ColliderCall* b = Party("b", 0.5f, false);
    a->AddColliderTags({"enemy"});
    b->SelfColliderTag = "enemy";
    b->ColliderTagID = 7;
    // The listener has a tag of its own, so b's silence comes from its empty list of listened tags
    // and not from a missing tag on a.
    a->SelfColliderTag = "hero";
    Calls aEnter, aStay, aExit, bEnter;
    a->onTriggerEnterCall = Record(aEnter);
    a->onTriggerStayCall = Record(aStay);
    a->onTriggerExitCall = Record(aExit);
    b->onTriggerEnterCall = Record(bEnter);
    Step();
    EXPECT_EQ(aEnter, (Calls{{"enemy", 7}}));
    EXPECT_TRUE(bEnter.empty()) << "b does not listen to hero";
    // The first step reported the enter alone; each further step with the pair still touching adds
    // one stay.
    Step();
    Step();
    EXPECT_EQ(aStay, (Calls{{"enemy", 7}, {"enemy", 7}}));
    // At x = 5 the boxes no longer touch. The exit still carries b's tag and id.
    b->gameObject()->transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(aExit, (Calls{{"enemy", 7}}));
}

TEST_F(ColliderCallTest, SolidContactsReportThroughTheCollisionCalls) {
    // Neither box is a trigger, so the same overlap now has to arrive through the collision
    // callbacks and leave the trigger ones silent.
    ColliderCall* a = Party("a", 0, false);
    a->gameObject()->AddComponent<engine::Rigidbody>();
    ColliderCall* b = Party("b", 0.5f, false);
    a->AddColliderTags({"rock"});
    b->SelfColliderTag = "rock";
    b->ColliderTagID = 2;
    Calls triggers, collisions;
    a->onTriggerEnterCall = Record(triggers);
    a->onCollisionEnterCall = Record(collisions);
    Step();
    EXPECT_EQ(collisions, (Calls{{"rock", 2}}));
    EXPECT_TRUE(triggers.empty());
}

TEST_F(ColliderCallTest, AirWallsReportThemselvesBeforeTheirOwnTag) {
    // The wall's layer alone gives ("AirWall", 0), with or without a ColliderCall on it. A
    // listened tag adds a second entry after it, here ("wall", 3); an empty tag adds none.
    struct Case {
        const char* name;
        bool carriesCall;
        const char* tag;
        Calls expected;
    } cases[] = {
        {"a bare wall", false, "", {{"AirWall", 0}}},
        {"a listened wall", true, "wall", {{"AirWall", 0}, {"wall", 3}}},
        {"an untagged wall", true, "", {{"AirWall", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColliderCall* listener = Party("listener", 0, true);
        listener->gameObject()->AddComponent<engine::Rigidbody>();
        // The empty string is listened to on purpose: the untagged wall would be heard twice if an
        // empty tag could match.
        listener->AddColliderTags({"wall", ""});
        Calls heard;
        listener->onTriggerEnterCall = Record(heard);
        GameObject* wall = GameObject::Create("wall");
        wall->transform().SetPosition({0.5f, 0, 0});
        // The layer makes it an air wall. The object's name is "wall" in all three cases and plays
        // no part.
        wall->SetLayer(engine::LayerMask::NameToLayer("AirWall"));
        wall->AddComponent<engine::BoxCollider>();
        if (c.carriesCall) {
            auto* own = wall->AddComponent<ColliderCall>();
            own->SelfColliderTag = c.tag;
            own->ColliderTagID = 3;
        }
        Step();
        EXPECT_EQ(heard, c.expected);
        // Each case uses the same positions, so an earlier wall would touch the next listener. It
        // also removes the listener before the vector its callback refers to goes out of scope.
        engine::Scene::DestroyAll();
    }
}

TEST_F(ColliderCallTest, TheSectorIsTheExactPrism) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Radius 2, 90 degrees, height 1, 4 segments. Five arc points on top (0 to 4), five copies of
    // the top centre (5 to 9), then the same ten at y = 0: 4 * (4 + 1) = 20 vertices.
    ColliderCall::BuildSector(2, 90, 1, 4, vertices, triangles);
    ASSERT_EQ(vertices.size(), 20u);
    // The arc runs from +45 to -45 degrees around +Z, so its ends lie at x = 2 sin 45 = 1.414 and
    // x = -1.414.
    const float r = std::sqrt(2.0f);
    EXPECT_NEAR(vertices[0].x, r, 1e-3f);
    EXPECT_NEAR(vertices[0].y, 1, 1e-6f);
    EXPECT_NEAR(vertices[0].z, r, 1e-3f);
    EXPECT_NEAR(vertices[2].x, 0, 1e-5f) << "the middle of the arc lies on +Z";
    EXPECT_NEAR(vertices[2].z, 2, 1e-5f);
    EXPECT_NEAR(vertices[4].x, -r, 1e-3f);
    EXPECT_EQ(vertices[7], (Vector3{0, 1, 0}));
    EXPECT_NEAR(vertices[10].y, 0, 1e-6f);
    EXPECT_EQ(vertices[19], (Vector3{0, 0, 0}));
    // One row per segment: a top triangle, a bottom triangle and two for the outer wall. The last
    // row closes the two flat sides at the ends of the arc. The order inside each triangle sets
    // which way it faces, so it is compared as well.
    const std::vector<int> expected{
        0,  6,  1,  10, 11, 16, 0,  1,  11, 0,  11, 10,  //
        1,  7,  2,  11, 12, 17, 1,  2,  12, 1,  12, 11,  //
        2,  8,  3,  12, 13, 18, 2,  3,  13, 2,  13, 12,  //
        3,  9,  4,  13, 14, 19, 3,  4,  14, 3,  14, 13,  //
        0,  15, 5,  0,  10, 15, 4,  9,  19, 4,  19, 14};
    EXPECT_EQ(triangles, expected);
}

TEST_F(ColliderCallTest, TheSectorBecomesTheConvexCollider) {
    GameObject* fan = GameObject::Create("fan");
    auto* call = fan->AddComponent<ColliderCall>();
    call->InitSectorCollider(2, 90, 1, 4);
    auto* mesh = fan->GetComponent<engine::MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->convex());
    ASSERT_NE(call->sectorMesh(), nullptr);
    EXPECT_EQ(call->sectorMesh()->normals().size(), 20u);
    engine::RaycastHit hit;
    // The ray runs at half the prism's height from z = 10 towards the origin and meets the arc at
    // z = 2, hence a distance of 8.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3{0, 0.5f, 10}, Vector3{0, 0, -1}, &hit));
    EXPECT_NEAR(hit.distance, 8, 1e-2f) << "the arc's middle at radius 2";
    EXPECT_EQ(call->colliders(), (std::vector<engine::Collider*>{mesh}));
}

TEST_F(ColliderCallTest, NonPositiveSegmentCountsBuildOneSegment) {
    for (int segments : {0, -3}) {
        SCOPED_TRACE(segments);
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        // One segment needs 4 * 2 = 8 vertices and 12 indices, plus 12 for the two sides. With
        // radius 1 and 60 degrees the arc points lie at x = 0.5 and -0.5, a step of 1.
        ColliderCall::BuildSector(1, 60, 1, segments, vertices, triangles);
        EXPECT_EQ(vertices.size(), 8u);
        EXPECT_EQ(triangles.size(), 4u * 3 + 4 * 3);
        EXPECT_GT(std::abs(vertices[0].x - vertices[1].x), 0.5f) << "a real arc step, not a flat quad";
    }
}

TEST_F(ColliderCallTest, SetUpsManageTheirCollidersAndKeepTheOthers) {
    GameObject* go = GameObject::Create("go");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* existing = go->AddComponent<engine::CapsuleCollider>();
    auto* call = go->AddComponent<ColliderCall>();
    call->InitCapsuleCollider(0.3f, 2, {0, 1, 0});
    EXPECT_EQ(go->GetComponents<engine::CapsuleCollider>().size(), 1u) << "the capsule is reused";
    // The box is on the object but not in the list: a set-up method lists only the collider it has
    // configured.
    EXPECT_EQ(call->colliders(), (std::vector<engine::Collider*>{existing}));
    EXPECT_EQ(existing->radius(), 0.3f);
    EXPECT_EQ(existing->center(), (Vector3{0, 1, 0}));
    EXPECT_FALSE(box->IsDestroyed());

    call->InitSelfCollider();
    call->InitSelfCollider();
    // InitSelfCollider appends what it finds in component order and does not skip entries already
    // listed: the capsule from before, then box and capsule twice.
    EXPECT_EQ(call->colliders(), (std::vector<engine::Collider*>{existing, box, existing, box, existing}));
    call->SetIsTrigger(true);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(existing->isTrigger());

    call->InitBoxCollider(1, 2, 3, {0, 0, 1});
    // A shape set-up starts the list afresh, so the five entries shrink to the one box, which is
    // reused and resized.
    EXPECT_EQ(call->colliders(), (std::vector<engine::Collider*>{box}));
    EXPECT_EQ(box->size(), (Vector3{1, 2, 3}));
}

TEST_F(ColliderCallTest, OpenColliderCheckPinsTheBody) {
    GameObject* go = GameObject::Create("go");
    auto* call = go->AddComponent<ColliderCall>();
    call->OpenColliderCheck();
    auto* body = go->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(call->rigidbody(), body);
    // The body is there so that contacts are reported; frozen and without gravity, it does not
    // move the object.
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(body->useGravity());
    // A second call finds the existing body and adds no other.
    call->OpenColliderCheck();
    EXPECT_EQ(go->GetComponents<engine::Rigidbody>().size(), 1u);
}

}  // namespace
