// Casts against each collider shape at known distances, from inside, and through the layer,
// distance and placement rules.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// Tolerance for the distances, points and normals compared below.
constexpr float kNear = 1e-3f;

class CastTest : public SceneFixture {};

GameObject* Place(const char* name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    return object;
}

// At the default size the near face lies half a unit before the centre, so a box at z = 5 is hit
// at 4.5 from the origin.
BoxCollider* Box(const Vector3& position, const Vector3& size = Vector3::one()) {
    BoxCollider* box = Place("box", position)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

std::vector<Vector3> CubePoints(float half) {
    std::vector<Vector3> points;
    // The three low bits of the counter choose the signs of x, y and z: corner 5, binary 101,
    // gives (half, -half, half).
    for (int corner = 0; corner < 8; ++corner) {
        points.push_back({corner & 1 ? half : -half, corner & 2 ? half : -half, corner & 4 ? half : -half});
    }
    return points;
}

// One shape for the tests that cast at it from outside and from within; both work out their
// distances from depth alone.
struct ShapeCase {
    std::string name;
    // Puts a collider at (0, 0, 10) whose surface facing the origin lies at z = 10 - depth.
    std::function<Collider*(GameObject*)> make;
    float depth;
};

std::vector<ShapeCase> Shapes() {
    // Returns a maker for one axis: 0, 1 and 2 are X, Y and Z. The inner lambda copies direction,
    // since it is called after this call has ended. Lying across the ray, the capsule shows its
    // radius of 0.5.
    auto capsule = [](int direction) {
        return [direction](GameObject* object) -> Collider* {
            auto* capsule = object->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.5f);
            capsule->SetHeight(3);
            capsule->SetDirection(direction);
            return capsule;
        };
    };
    return {
        {"box",
         [](GameObject* o) -> Collider* {
             auto* b = o->AddComponent<BoxCollider>();
             // Only the 3 along z matters to the ray: half of it is the depth of 1.5.
             b->SetSize({2, 2, 3});
             return b;
         },
         1.5f},
        {"sphere",
         [](GameObject* o) -> Collider* {
             auto* s = o->AddComponent<SphereCollider>();
             s->SetRadius(2);
             return s;
         },
         2},
        {"capsule along X", capsule(0), 0.5f},
        {"capsule along Y", capsule(1), 0.5f},
        // Along the ray the capsule reaches its full height: half of 3 from the centre.
        {"capsule along Z", capsule(2), 1.5f},
        {"convex hull",
         [](GameObject* o) -> Collider* {
             auto* m = o->AddComponent<MeshCollider>();
             m->SetConvex(true);
             m->SetPoints(CubePoints(1.25f));
             return m;
         },
         1.25f},
    };
}

TEST_F(CastTest, RaysAndSpheresMeetEachShapeAtItsSurface) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        GameObject* object = Place("target", {0, 0, 10});
        Collider* collider = shape.make(object);

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
        EXPECT_NEAR(hit.distance, 10 - shape.depth, kNear);
        EXPECT_NEAR(hit.point.z, 10 - shape.depth, kNear);
        // The normal points back at the caster, against the direction of the cast.
        EXPECT_NEAR(hit.normal.z, -1, kNear);
        EXPECT_EQ(hit.collider(), collider);
        // With no body on the object, the hit names the collider's own transform.
        EXPECT_EQ(hit.transform(), &object->transform());

        ASSERT_TRUE(Physics::SphereCast(Vector3{}, 0.25f, Vector3::forward(), &hit));
        // The distance is how far the sphere's centre travels, so its radius comes off as well:
        // for the sphere of radius 2 that is 10 - 2 - 0.25 = 7.75.
        EXPECT_NEAR(hit.distance, 10 - shape.depth - 0.25f, kNear);
        EXPECT_NEAR(hit.normal.z, -1, kNear);

        // Short of the surface nothing is hit.
        EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3::forward(), nullptr, 10 - shape.depth - 0.01f));
        // Removed at once, because the next shape is placed at the same spot and its casts must
        // meet that shape alone.
        Object::DestroyImmediate(object);
    }
}

TEST_F(CastTest, CastsFromInsideAColliderLeaveItOut) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        GameObject* inner = Place("inner", {0, 0, 10});
        shape.make(inner);
        // Its near face is at 19.5: 9.5 from a ray starting at z = 10, and 9.25 for a sphere of
        // radius 0.25.
        BoxCollider* behind = Box({0, 0, 20});

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 10}, Vector3::forward(), &hit));
        EXPECT_EQ(hit.collider(), behind);
        EXPECT_NEAR(hit.distance, 9.5f, kNear);
        // The one hit is the box behind; the collider around the start is left out of the full
        // list too.
        EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 10}, Vector3::forward())).size(), 1u);

        ASSERT_TRUE(Physics::SphereCast(Vector3{0, 0, 10}, 0.25f, Vector3::forward(), &hit));
        EXPECT_EQ(hit.collider(), behind);
        EXPECT_NEAR(hit.distance, 9.25f, kNear);
        // A sphere poking out of the collider at its start still leaves it out, in either direction.
        EXPECT_FALSE(Physics::SphereCast(Vector3{0, 0, 10 - shape.depth - 0.1f}, 0.25f, -Vector3::forward(), &hit));
        // The centre starts 0.1 before the surface and the radius is 0.25, so the sphere reaches
        // 0.15 into the shape. For the box that means a start at 8.4 and a reach to 8.65, past the
        // face at 8.5. The single hit is the box behind.
        EXPECT_EQ(Physics::SphereCastAll(Vector3{0, 0, 10 - shape.depth - 0.1f}, 0.25f, Vector3::forward()).size(), 1u);
        Object::DestroyImmediate(inner);
        Object::DestroyImmediate(behind->gameObject());
    }
}

TEST_F(CastTest, AllCastsReportEveryColliderAlongTheWay) {
    std::vector<Collider*> boxes{Box({0, 0, 4}), Box({0, 0, 8}), Box({0, 0, 12})};
    // Its near side is at x = 2.5, well clear of the swept radius of 0.5.
    Box({3, 0, 8});  // beside the path

    const std::vector<RaycastHit> rays = Physics::RaycastAll(Ray(Vector3{}, Vector3::forward()));
    const std::vector<RaycastHit> spheres = Physics::SphereCastAll(Vector3{}, 0.5f, Vector3::forward());
    for (const auto* hits : {&rays, &spheres}) {
        ASSERT_EQ(hits->size(), 3u);
        std::vector<float> distances;
        // Looks the hits up by collider, nearest box first, so the test does not depend on the
        // order in which the casts return them. A box missing or reported twice upsets the
        // distances compared below.
        for (const Collider* box : boxes) {
            for (const RaycastHit& hit : *hits) {
                if (hit.collider() == box) distances.push_back(hit.distance);
            }
        }
        ASSERT_EQ(distances.size(), 3u);
        // The sphere's centre stops one radius short of each face; a ray has no radius.
        const float radius = hits == &spheres ? 0.5f : 0;
        EXPECT_NEAR(distances[0], 3.5f - radius, kNear);
        EXPECT_NEAR(distances[1], 7.5f - radius, kNear);
        EXPECT_NEAR(distances[2], 11.5f - radius, kNear);
    }
    // The near faces are at 3.5, 7.5 and 11.5, so a limit of 8 keeps two.
    EXPECT_EQ(Physics::RaycastAll(Ray(Vector3{}, Vector3::forward()), 8).size(), 2u);
}

TEST_F(CastTest, CapsuleCastSweepsBetweenItsCapCentres) {
    // A capsule lying along X from -2 to 2 clips a small box off to the side at x = 1.8.
    BoxCollider* box = Box({1.8f, 0, 6});
    RaycastHit hit;
    // The two points are the centres of the caps, and the radius reaches beyond them. The box
    // spans x from 1.3 to 2.3, which this capsule sweeps; turned upright it covers only -0.5 to
    // 0.5 and passes by.
    ASSERT_TRUE(Physics::CapsuleCast({-2, 0, 0}, {2, 0, 0}, 0.5f, Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider(), box);
    // The near face at 5.5 less the radius of 0.5.
    EXPECT_NEAR(hit.distance, 5, kNear);
    // Standing along Y it misses.
    EXPECT_FALSE(Physics::CapsuleCast({0, -2, 0}, {0, 2, 0}, 0.5f, Vector3::forward(), &hit));
}

TEST_F(CastTest, LayerMasksPickTheLayersHit) {
    // The boxes stand one behind the other on different layers, so the collider that is hit tells
    // which layers the mask let through.
    BoxCollider* ignored = Box({0, 0, 3});
    ignored->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    BoxCollider* water = Box({0, 0, 6});
    water->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
    BoxCollider* last = Box({0, 0, 9});
    last->gameObject()->SetLayer(31);

    const Ray ray(Vector3{}, Vector3::forward());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, &hit));  // the default layers leave "Ignore Raycast" out
    EXPECT_EQ(hit.collider(), water);
    ASSERT_TRUE(Physics::Raycast(ray, &hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider(), ignored);
    ASSERT_TRUE(Physics::Raycast(ray, &hit, Physics::kInfinity, LayerMask::Bit(31)));
    EXPECT_EQ(hit.collider(), last);
    // No box is on either named layer, so the ray passes all three.
    EXPECT_FALSE(Physics::Raycast(ray, &hit, Physics::kInfinity, LayerMask::GetMask({"Default", "UI"})));
    // Layer 4 is the water box's. The two bits take the boxes at 6 and 9 and leave the nearest one
    // out.
    EXPECT_EQ(Physics::SphereCastAll(Vector3{}, 0.1f, Vector3::forward(), Physics::kInfinity,
                                     LayerMask::Bit(4) | LayerMask::Bit(31))
                  .size(),
              2u);

    // A layer changed between casts is the one the next cast sees.
    water->gameObject()->SetLayer(0);
    // The water box is on layer 0 by now, and nothing else is on layer 4.
    EXPECT_FALSE(Physics::Raycast(ray, &hit, Physics::kInfinity, LayerMask::Bit(4)));
}

TEST_F(CastTest, TriggersAreHitAndGoneCollidersAreNot) {
    BoxCollider* trigger = Box({0, 0, 3});
    trigger->SetIsTrigger(true);
    BoxCollider* disabled = Box({0, 0, 6});
    disabled->SetEnabled(false);
    BoxCollider* inactive = Box({0, 0, 9});
    inactive->gameObject()->SetActive(false);
    BoxCollider* destroyed = Box({0, 0, 12});
    // Destroy, not DestroyImmediate, and no frame runs before the cast: the collider must be out
    // of the hits already.
    Object::Destroy(destroyed);

    const Ray ray(Vector3{}, Vector3::forward());
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider(), trigger);

    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    // The trigger and the two that came back; the destroyed one stays gone.
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 3u);
}

TEST_F(CastTest, PlacementRotationAndScaleFollowTheTransform) {
    BoxCollider* box = Box({0, 0, 10});
    // Moves the box's middle to z = 9 while the object stays at 10, which brings the near face to
    // 8.5.
    box->SetCenter({0, 0, -1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    EXPECT_NEAR(hit.distance, 8.5f, kNear);

    // Scale doubles the size and the centre's offset; a half turn about Y puts the centre behind.
    box->transform().SetLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    // The offset grows to -2 and the half size to 1: 10 - 2 - 1 = 7.
    EXPECT_NEAR(hit.distance, 7, kNear);
    box->transform().SetRotation(Quaternion::Euler({0, 180, 0}));
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    // The offset now points away from the origin: 10 + 2 - 1 = 11.
    EXPECT_NEAR(hit.distance, 11, kNear);

    // A parent's move carries the collider.
    GameObject* parent = Place("parent", {0, 0, 0});
    // The true keeps the world placement, and the parent is at the origin, so the distance is
    // still 11 until the parent moves by 5.
    box->transform().SetParent(&parent->transform(), true);
    parent->transform().SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    EXPECT_NEAR(hit.distance, 16, kNear);
}

// The world skips its walk over the colliders while nothing could have moved, so each kind of
// change on its own, with nothing else happening between two casts, must reach the next cast.
TEST_F(CastTest, EachChangeBetweenTwoCastsReachesTheSecond) {
    struct Case {
        const char* change;
        // Makes one change and nothing else. Only the first case uses the parent, which stands at
        // z = 10.
        std::function<void(BoxCollider&, GameObject& parent)> apply;
        // Centre less half the extent along z. Size 4 gives 10 - 2 = 8, centre offset 2 gives 12 -
        // 1.5 = 10.5, scale 3 gives 10 - 4.5 = 5.5, and position 4 gives 4 - 1.5 = 2.5. The
        // quarter turn shows the side that is 1 wide: 10 - 0.5 = 9.5.
        float distance;  // from the origin along +z, after the change
    };
    // Each case starts from a 1 x 1 x 3 box centred 10 along the ray: its near face at 8.5.
    const std::vector<Case> cases = {
        {"parented, local placement kept", [](BoxCollider& box, GameObject& parent) {
             // Without the second argument the local position of 10 is kept and counts from the
             // parent's 10: the centre lands at 20 and the near face at 18.5.
             box.transform().SetParent(&parent.transform());
         }, 18.5f},
        {"size", [](BoxCollider& box, GameObject&) { box.SetSize({4, 4, 4}); }, 8},
        {"centre", [](BoxCollider& box, GameObject&) { box.SetCenter({0, 0, 2}); }, 10.5f},
        {"local scale", [](BoxCollider& box, GameObject&) { box.transform().SetLocalScale({1, 1, 3}); }, 5.5f},
        {"local position", [](BoxCollider& box, GameObject&) { box.transform().SetLocalPosition({0, 0, 4}); }, 2.5f},
        {"local angles", [](BoxCollider& box, GameObject&) { box.transform().SetLocalEulerAngles({0, 90, 0}); },
         9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* parent = Place("parent", {0, 0, 10});
        BoxCollider* box = Box({0, 0, 10}, {1, 1, 3});
        RaycastHit hit;
        // This first cast brings the world up to date, so a change that goes unnoticed would show
        // as the old 8.5 in the second.
        ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
        EXPECT_NEAR(hit.distance, 8.5f, kNear);
        c.apply(*box, *parent);
        ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
        EXPECT_NEAR(hit.distance, c.distance, kNear);
        // The box goes before the parent: in the first case it hangs below it, and its pointer is
        // still needed here.
        Object::DestroyImmediate(box->gameObject());
        Object::DestroyImmediate(parent);
    }
}

TEST_F(CastTest, HitsNameTheBodyAndItsTransform) {
    GameObject* owner = Place("owner", {0, 0, 5});
    Rigidbody* body = owner->AddComponent<Rigidbody>();
    GameObject* part = Place("part", {0, 0, 5});
    part->transform().SetParent(&owner->transform(), true);
    BoxCollider* box = part->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider(), box);
    EXPECT_EQ(hit.rigidbody(), body);
    // A body above the collider takes over the transform: the hit names the body's object, not the
    // part that was struck.
    EXPECT_EQ(hit.transform(), &owner->transform());

    Object::DestroyImmediate(part);
    // The hit answers for the collider as it is now. With the part gone it gives null for the
    // transform too, although the owner and its body still exist.
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

// A collider keeps the body it found; each change that gives it another must reach it.
TEST_F(CastTest, TheAttachedBodyFollowsBodiesAndParentsThatComeAndGo) {
    GameObject* owner = Place("owner", {});
    GameObject* other = Place("other", {});
    Rigidbody* otherBody = other->AddComponent<Rigidbody>();
    BoxCollider* box = Box({0, 0, 5});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    Rigidbody* ownerBody = owner->AddComponent<Rigidbody>();
    box->transform().SetParent(&owner->transform(), true);
    EXPECT_EQ(box->attachedRigidbody(), ownerBody);
    // Nearer than the parent's.
    Rigidbody* own = box->gameObject()->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), own);
    // With the nearest body gone, the search goes back up to the owner's.
    Object::DestroyImmediate(own);
    EXPECT_EQ(box->attachedRigidbody(), ownerBody);
    // The parent itself moves below another body's object.
    owner->transform().SetParent(&other->transform(), true);
    // The owner is already below the other object, so losing its own body makes the next one up
    // the chain count.
    Object::DestroyImmediate(ownerBody);
    EXPECT_EQ(box->attachedRigidbody(), otherBody);
    // The box stays below the owner, which has neither a body nor a parent now.
    owner->transform().SetParent(nullptr, true);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(CastTest, ZeroDirectionsNegativeDistancesAndEmptyHullsHitNothing) {
    Box({0, 0, 5});
    // A hull without points, in front of the box: rays must pass it until it gets some.
    MeshCollider* empty = Place("empty", {0, 0, 2})->AddComponent<MeshCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3{}, &hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3{}, 1, Vector3{}, &hit));
    EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit, -1));
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    // The near face of the box at 5, so the empty hull at 2 did not stop the ray.
    EXPECT_NEAR(hit.distance, 4.5f, kNear);

    // Points given later make it solid to rays: its near face at 1.5 now comes before the box.
    empty->SetPoints(CubePoints(0.5f));
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider(), empty);
}

}  // namespace
}  // namespace engine::testing
