// What the engine layer gained for the render components: casts into the caller's slots, a
// collider's world box, a camera's hand-set aspect and the enabled cameras, the device projection.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// Adds nothing to the scene fixture; it gives these tests a suite name of their own.
class EngineAdditionsTest : public testing::SceneFixture {};

// Five boxes stand in a row at z 2, 4, 6, 8 and 10. The span's length caps the hits written and
// the return value tells how many slots are filled: 3 slots take 3 hits, 8 slots take 5, and an
// empty span gives 0.
TEST_F(EngineAdditionsTest, RaycastNonAllocFillsTheFirstHitsOfRaycastAllInItsOrder) {
    for (int i = 0; i < 5; ++i) {
        auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
        box->transform().SetPosition({0, 0, 2.0f + 2 * static_cast<float>(i)});
    }
    const Ray ray({0, 0, 0}, {0, 0, 1});
    const auto all = Physics::RaycastAll(ray, 100);
    ASSERT_EQ(all.size(), 5u);
    const struct {
        std::size_t slots;
        int filled;
    } cases[] = {{3, 3}, {5, 5}, {8, 5}, {0, 0}};
    for (const auto& c : cases) {
        std::array<RaycastHit, 8> slots{};
        // Marks the slot just past the span, to catch a write beyond its end. With 8 slots there
        // is no such element, so the index is held at 7 to stay inside the array, and the mark is
        // not checked.
        slots[c.slots < 8 ? c.slots : 7].distance = -7;  // past what is filled: kept
        const int filled = Physics::RaycastNonAlloc(ray, std::span(slots.data(), c.slots), 100);
        EXPECT_EQ(filled, c.filled) << c.slots;
        for (int i = 0; i < filled; ++i) {
            EXPECT_EQ(slots[i].collider(), all[i].collider()) << i;
            EXPECT_FLOAT_EQ(slots[i].distance, all[i].distance) << i;
        }
        if (c.slots < 8) {
            EXPECT_FLOAT_EQ(slots[c.slots].distance, -7) << "a slot past the span is not written";
        }
    }
    std::array<RaycastHit, 3> slots{};
    // Within a distance of 3 the ray reaches just the box centred at z 2.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, slots, 3.0f), 1) << "the distance limits the hits";
    // A mask of 0 selects no layer, so nothing can be hit.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, slots, 100, 0), 0) << "and the layer mask";
}

// The world box is the size times the scale: 2 * 2 = 4 on x, with 4 and 6 unchanged. It is worked
// out from the current transform, so a move shows with no frame run in between.
TEST_F(EngineAdditionsTest, AColliderGivesItsWorldBoxAndTheBoxTellsWhatItHolds) {
    auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
    box->SetSize({2, 4, 6});
    box->transform().SetPosition({1, 2, 3});
    box->transform().SetLocalScale({2, 1, 1});
    const Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.x, 1, 1e-4f);
    EXPECT_NEAR(bounds.center.z, 3, 1e-4f);
    EXPECT_NEAR(bounds.size.x, 4, 1e-3f) << "scaled";
    EXPECT_NEAR(bounds.size.y, 4, 1e-3f);
    EXPECT_NEAR(bounds.size.z, 6, 1e-3f);
    box->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(box->bounds().center.x, 10, 1e-4f) << "it follows its transform";

    // The box now spans x from 8 to 12, y from -2 to 2 and z from -3 to 3. A point on the face, at
    // x = 12, counts as inside.
    const struct {
        Vector3 point;
        bool inside;
    } cases[] = {{{10, 0, 0}, true},
                 {{11.9f, 1.9f, 2.9f}, true},
                 {{12, 0, 0}, true},
                 {{12.1f, 0, 0}, false},
                 {{10, -2.5f, 0}, false}};
    for (const auto& c : cases) EXPECT_EQ(box->bounds().Contains(c.point), c.inside) << c.point.x << "," << c.point.y;

    // A disabled collider answers with the default, empty bounds and not with its last ones.
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds(), Bounds()) << "out of the world";
}

// A camera is listed if its component is enabled and its game object is active, so both ways of
// switching one off are tried.
TEST_F(EngineAdditionsTest, ACameraTakesAHandSetAspectUntilResetAndAllCamerasListsTheEnabledOnes) {
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    auto* off = GameObject::Create("off")->AddComponent<Camera>();
    off->SetEnabled(false);
    auto* inactive = GameObject::Create("inactive")->AddComponent<Camera>();
    inactive->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, second}));

    // The target texture sets the aspect, 200 / 100 = 2, until one is set by hand; ResetAspect
    // goes back to the texture's.
    first->SetTargetTexture(std::make_shared<RenderTexture>(200, 100, 0));
    EXPECT_FLOAT_EQ(first->aspect(), 2);
    first->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(first->aspect(), 0.5f);
    const Matrix4x4 projection = first->projectionMatrix();
    // In a perspective matrix the x scale is the y scale divided by the aspect, so y over x gives
    // the aspect back.
    EXPECT_NEAR(projection(1, 1) / projection(0, 0), 0.5f, 1e-6f) << "the projection uses it";
    first->ResetAspect();
    EXPECT_FLOAT_EQ(first->aspect(), 2);

    // The projection comes back unchanged whether or not it is meant for a render texture.
    EXPECT_EQ(GL::GetGPUProjectionMatrix(first->projectionMatrix(), false), first->projectionMatrix());
    EXPECT_EQ(GL::GetGPUProjectionMatrix(first->projectionMatrix(), true), first->projectionMatrix());
    RenderTexture target(64, 64, 16);
    // The flag is stored and not worked out from the size: a 64 x 64 target says false until it is
    // set.
    EXPECT_FALSE(target.isPowerOfTwo());
    target.SetIsPowerOfTwo(true);
    EXPECT_TRUE(target.isPowerOfTwo());
}

}  // namespace
}  // namespace engine
