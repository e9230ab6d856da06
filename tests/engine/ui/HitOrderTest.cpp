// The order of hits across canvases and raycasters: which key decides and which keys do not apply.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"

namespace engine::testing {
namespace {

// A raycaster whose camera and priorities a test sets; it finds nothing itself.
class SetRaycaster final : public BaseRaycaster {
public:
    void Raycast(const PointerEventData&, std::vector<RaycastResult>&) override {}
    Camera* eventCamera() const override { return camera; }
    int sortOrderPriority() const override { return sortPriority; }
    int renderOrderPriority() const override { return renderPriority; }

    Camera* camera = nullptr;
    int sortPriority = INT_MIN;
    int renderPriority = INT_MIN;
};

// One side of a comparison: a hit, its raycaster and that raycaster's camera.
struct Side {
    RaycastResult hit;
    SetRaycaster* raycaster;
    Camera* camera;
};

class HitOrderTest : public SceneFixture {
protected:
    // Two hits that tie on every key: different raycasters under different cameras of one depth,
    // one root canvas.
    void SetUp() override {
        SceneFixture::SetUp();
        root = GameObject::Create("root")->AddComponent<Canvas>();
        front = MakeSide("front");
        back = MakeSide("back");
    }
    Side MakeSide(const char* name) {
        Side side{{}, GameObject::Create(name)->AddComponent<SetRaycaster>(),
                  GameObject::Create(std::string(name) + " camera")->AddComponent<Camera>()};
        side.raycaster->camera = side.camera;
        side.hit.gameObject = side.raycaster->gameObject();
        side.hit.module = side.raycaster;
        side.hit.rootCanvas = root;
        side.hit.distance = 10;
        side.hit.index = 1;
        return side;
    }

    Canvas* root = nullptr;
    Side front;
    Side back;
};

using Favour = std::function<void(Side&)>;
struct Key {
    const char* name;
    Favour favour;
};

// The keys in the order they decide; each makes its side sort first.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"higher camera depth", [](Side& s) { s.camera->SetDepth(1); }},
        {"higher sort priority", [](Side& s) { s.raycaster->sortPriority = 1; }},
        {"higher render priority", [](Side& s) { s.raycaster->renderPriority = 1; }},
        {"higher sorting layer", [](Side& s) { s.hit.sortingLayer = 1; }},
        {"higher sorting order", [](Side& s) { s.hit.sortingOrder = 1; }},
        {"higher depth", [](Side& s) { s.hit.depth = 1; }},
        {"nearer", [](Side& s) { s.hit.distance = 5; }},
        {"earlier in its raycaster's answer", [](Side& s) { s.hit.index = 0; }},
    };
    return keys;
}

TEST_F(HitOrderTest, EachKeyDecidesWhenTheKeysBeforeItTieWhateverTheKeysAfterIt) {
    EXPECT_FALSE(EventSystem::SortsBefore(front.hit, back.hit));
    EXPECT_FALSE(EventSystem::SortsBefore(back.hit, front.hit));
    for (size_t row = 0; row < Keys().size(); ++row) {
        SCOPED_TRACE(Keys()[row].name);
        SetUp();
        Keys()[row].favour(front);
        for (size_t later = row + 1; later < Keys().size(); ++later) Keys()[later].favour(back);
        EXPECT_TRUE(EventSystem::SortsBefore(front.hit, back.hit));
        EXPECT_FALSE(EventSystem::SortsBefore(back.hit, front.hit));
    }
}

TEST_F(HitOrderTest, KeysThatMeanNothingForThePairAreSkipped) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        // An overlay has no camera: its sort priority puts it before every camera's canvases.
        {"overlay before a deeper camera",
         [this] {
             front.raycaster->camera = nullptr;
             front.raycaster->sortPriority = -5;
             back.camera->SetDepth(3);
         }},
        // Depths number the drawing order of one root canvas each; across roots the nearer wins.
        {"deeper under another root",
         [this] {
             back.hit.rootCanvas = GameObject::Create("other root")->AddComponent<Canvas>();
             back.hit.depth = 4;
             front.hit.distance = 5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.spoil();
        EXPECT_TRUE(EventSystem::SortsBefore(front.hit, back.hit));
        EXPECT_FALSE(EventSystem::SortsBefore(back.hit, front.hit));
    }
}

}  // namespace
}  // namespace engine::testing
