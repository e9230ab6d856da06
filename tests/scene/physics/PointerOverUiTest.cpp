// Whether the pointer is over the interface: GoMouseEvent asks for two hits, and the list the
// scripts get holds every hit front first.
#include <gtest/gtest.h>

#include "engine/support/PointerFixture.h"
#include "scene/physics/GoMouseEvent.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace {

class PointerOverUiTest : public engine::testing::PointerFixture {};

TEST_F(PointerOverUiTest, OneElementIsNotEnoughTwoAre) {
    AddImage("back", canvas->transform(), {400, 400});
    AddImage("front", canvas->transform(), {100, 100}, {150, 0});
    RunFrames(1);
    struct Case {
        engine::Vector2 at;
        size_t hits;
        bool over;
    } cases[] = {{{400, 300}, 1, false}, {{550, 300}, 2, true}, {{10, 10}, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        const auto hits = Qolibs::PhysicsInputUtil::GetRaycastUIResults(c.at);
        ASSERT_EQ(hits.size(), c.hits);
        if (c.hits == 2) {
            EXPECT_EQ(hits[0].gameObject.get()->name(), "front");
        }
        EXPECT_EQ(Qolibs::GoMouseEvent::IsPointerOverObject(c.at), c.over);
    }
}

}  // namespace
