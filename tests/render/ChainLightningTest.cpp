// The lightning bolt: how many points a displacement and a detail give (a detail of 0 or less
// still ends), where its ends and a split's midpoint lie, and that a paused bolt or one at a time
// scale of 0 keeps its shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/ChainLightning.h"

namespace Qolibs {
namespace {

using engine::Vector3;

// Places a bolt between two transforms 8 apart on the x axis. The line renderer is added before
// ChainLightning because the component looks for its renderer as it is added; the last test shows
// the warning that the other order brings.
class ChainLightningTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fixed seed makes the random displacements the same from run to run.
        engine::Random::InitState(3);
        start = engine::GameObject::Create("start");
        start->transform().SetPosition({0, 0, 0});
        target = engine::GameObject::Create("target");
        target->transform().SetPosition({8, 0, 0});
        auto* bolt = engine::GameObject::Create("bolt");
        line = bolt->AddComponent<engine::LineRenderer>();
        lightning = bolt->AddComponent<ChainLightning>();
        lightning->SetTrans(&start->transform(), &target->transform());
    }
    engine::GameObject* start = nullptr;
    engine::GameObject* target = nullptr;
    engine::LineRenderer* line = nullptr;
    ChainLightning* lightning = nullptr;
};

TEST_F(ChainLightningTest, TheDisplacementHalvesUntilItFallsBelowTheDetailAndAtMostTwelveLevels) {
    const struct {
        const char* what;
        float displacement;
        float detail;
        int points;
    } cases[] = {
        {"the defaults: four halvings", 15, 1, 17},
        {"below the detail: a straight line", 0.5f, 1, 2},
        {"a negative displacement is below it too", -3, 1, 2},
        {"equal to the detail still splits", 1, 1, 3},
        {"a detail of 0 stops at twelve levels", 15, 0, 4097},
        {"so does a negative one", 15, -1, 4097},
    };
    for (const auto& c : cases) {
        lightning->Displacement = c.displacement;
        lightning->Detail = c.detail;
        // The fields are read again when the bolt is redrawn, so one frame is enough for a new
        // case to show.
        RunFrames(1);
        ASSERT_EQ(line->positionCount(), c.points) << c.what;
        // The cases share one bolt, so this also shows that the list is rebuilt for a redraw and
        // not added to: 17 points are followed by 2.
        EXPECT_EQ(lightning->mLinePosList.size(), static_cast<std::size_t>(c.points)) << c.what;
        EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0)) << c.what;
        EXPECT_EQ(line->GetPosition(c.points - 1), Vector3(8, 0, 0)) << c.what;
        for (const auto& point : line->positions())
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << c.what;
    }
}

// Displacement 1 and detail 0.6 give exactly one split, as 1 is not below 0.6 but 0.5 is. The
// three points are then the two raised ends and one midpoint, (4, 2, 0) before it is moved.
TEST_F(ChainLightningTest, EndsAreRaisedByTheOffsetAndASplitMovesTheMidpointByLessThanHalfTheDisplacement) {
    lightning->offsetY = 2;
    lightning->Displacement = 1;
    lightning->Detail = 0.6f;
    // The midpoint is drawn at random again in a frame, so twenty frames sample the bound of 0.5
    // on the three axes.
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        ASSERT_EQ(line->positionCount(), 3);
        EXPECT_EQ(line->GetPosition(0), Vector3(0, 2, 0));
        EXPECT_EQ(line->GetPosition(2), Vector3(8, 2, 0));
        const Vector3 off = line->GetPosition(1) - Vector3(4, 2, 0);
        for (const float axis : {off.x, off.y, off.z}) EXPECT_LE(std::abs(axis), 0.5f + 1e-6f) << frame;
    }
    // With no transforms both ends fall back to the origin, and the offset of 2 still applies.
    // Displacement 0 is below the detail, so just the ends remain.
    lightning->SetTrans(nullptr, nullptr);
    lightning->Displacement = 0;
    RunFrames(1);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 2, 0}, {0, 2, 0}})) << "unset ends sit at the raised origin";
}

TEST_F(ChainLightningTest, APausedBoltOrOneAtTimeScaleZeroKeepsItsShape) {
    RunFrames(1);
    const auto shape = line->positions();
    lightning->Stop();
    EXPECT_TRUE(lightning->mBeStop);
    RunFrames(3);
    EXPECT_EQ(line->positions(), shape) << "paused";
    // Resumed before time is stopped, so that the time scale alone holds the shape in the next
    // frames.
    lightning->Resume();
    engine::Time::SetTimeScale(0);
    RunFrames(3);
    EXPECT_EQ(line->positions(), shape) << "time stands still";
    engine::Time::SetTimeScale(1);
    RunFrames(1);
    EXPECT_NE(line->positions(), shape) << "redrawn once time runs";
}

// The recorder has to exist before the component is added, since the warning is logged during
// AddComponent and names the game object. The points are still computed with the default values,
// hence 17.
TEST_F(ChainLightningTest, WithoutALineRendererItWarnsAndKeepsItsPointsToItself) {
    engine::testing::LogRecorder log;
    auto* bare = engine::GameObject::Create("bare")->AddComponent<ChainLightning>();
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              std::vector<std::string>{"bare : ChainLightning has no line renderer to draw into"});
    RunFrames(1);
    EXPECT_EQ(bare->mLinePosList.size(), 17u);
}

}  // namespace
}  // namespace Qolibs
