// The plexus pass: which pairs of live particles get lines and in what order, the life-kill rule
// that ends a particle's partners, the canvas-scaled start point, the inner points and their
// jitter, the line budget, the reuse and disabling of the lines, a join distance of 0, and what
// it does without its particle system or line template.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/ParticlePlexus.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::LineRenderer;
using engine::Particle;
using engine::Vector3;
using engine::testing::ExpectNear;

// A particle with `share` of its life left.
Particle At(const Vector3& position, float share = 1) { return {position, 2 * share, 2}; }

// Feeds chosen particles to a ParticlePlexus, runs a frame and inspects the line renderers left
// enabled. The plexus keeps its lines from one pass to the next, so a later pass in the same test
// also shows whether old lines are reused or switched off. Settings are changed between passes and
// take effect in the next frame. Tests that need an untouched set of lines call Build again, which
// points the members at a new object and leaves the former one in the scene.
class ParticlePlexusTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterRenderLua();  // the line template is copied through the component factory
        // A fixed seed gives the jitter the same values in every run, so the noise test cannot
        // pass or fail by chance.
        engine::Random::InitState(7);
        Build();
    }
    // A plexus over a fresh inactive object with its particle system and line template.
    void Build() {
        object = engine::GameObject::Create("plexus");
        // Kept inactive while it is put together, so the plexus does not start before its template
        // and settings are assigned. Pass activates it.
        object->SetActive(false);
        system = object->AddComponent<engine::ParticleSystem>();
        auto* line = engine::GameObject::Create("line");
        line->transform().SetParent(&object->transform());
        lineTemplate = line->AddComponent<LineRenderer>();
        // The template's width is a factor in every line width, which is why the expected widths
        // below begin with 2.
        lineTemplate->widthMultiplier = 2;
        plexus = object->AddComponent<ParticlePlexus>();
        plexus->lineRendererTemplate = lineTemplate;
        // Distances are compared and turned into widths as squares, so 1.5 shows up in the
        // expected values as 2.25.
        plexus->MaxDistance = 1.5f;
        plexus->lrVertexNoise = 0;
        plexus->remainingLifeKills = false;
    }
    // Runs one frame over these particles (the first frame starts the component).
    void Pass(const std::vector<Particle>& particles) {
        object->SetActive(true);
        system->SetParticles(particles);
        RunFrames(1);
    }
    // Returns the enabled lines in the order the plexus keeps them, which is the order the pairs
    // were joined. Disabled lines stay in lineRenderers for reuse and are skipped here.
    std::vector<LineRenderer*> Drawn() const {
        std::vector<LineRenderer*> drawn;
        for (const auto& line : plexus->lineRenderers) {
            if (line && line->enabled()) drawn.push_back(line.get());
        }
        return drawn;
    }
    engine::GameObject* object = nullptr;
    engine::ParticleSystem* system = nullptr;
    LineRenderer* lineTemplate = nullptr;
    ParticlePlexus* plexus = nullptr;
};

TEST_F(ParticlePlexusTest, PairsWithinTheJoinDistanceGetLinesInPairOrder) {
    // The first two particles are 1 apart (square 1) and the last two 0.5 apart (square 0.25). The
    // closest pair across the groups is 4 apart, square 16 against 2.25, so it gets no line.
    Pass({At({0, 0, 0}), At({1, 0, 0}), At({5, 0, 0}), At({5.5f, 0, 0})});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->positions(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(drawn[1]->positions(), (std::vector<Vector3>{{5, 0, 0}, {5.5f, 0, 0}}));
    EXPECT_FLOAT_EQ(drawn[0]->widthMultiplier, 2 * (2.25f - 1) / 2.25f) << "thinner with the distance";
    EXPECT_FLOAT_EQ(drawn[1]->widthMultiplier, 2 * (2.25f - 0.25f) / 2.25f);
    for (const auto* line : drawn) {
        EXPECT_EQ(line->transform().parent(), &object->transform()) << "copies of the template under the plexus";
        EXPECT_NE(line, lineTemplate);
    }

    // Despite its name, setting this switches the narrowing by distance off. With the life
    // influence on, the width is then the template's 2 times the smaller life share of the pair,
    // here 2 × 0.5 = 1.
    plexus->remainingDistanceWidth = true;
    plexus->remainingLifeInfluenceWidth = true;
    Pass({At({0, 0, 0}), At({1, 0, 0}, 0.5f)});
    ASSERT_EQ(Drawn().size(), 1u) << "the second line is disabled";
    EXPECT_EQ(plexus->lineRenderers.size(), 2u) << "and kept for reuse";
    EXPECT_FLOAT_EQ(Drawn()[0]->widthMultiplier, 2 * 0.5f) << "the smaller life share, no distance factor";
    // The three children are the template and the two copies made in the first pass.
    EXPECT_EQ(object->transform().childCount(), 3) << "no new copies";
}

// Both width flags are set, so the distance factor is out and each width shows the life factor
// alone. A pair's life is the smaller share of its two particles. With shares 1, 0.4, 1 and the
// rule on, pair 0-1 ends particle 0's partners, so 0-2 is not joined although both are full; pair
// 1-2 fails for the same weak particle. With 0.75 and 1 the factor is 2 × 0.75 − 1 = 0.5.
TEST_F(ParticlePlexusTest, WithLifeKillsAPairAtHalfItsLifeOrLessEndsItsFirstParticlesPartners) {
    plexus->remainingLifeInfluenceWidth = true;
    plexus->remainingDistanceWidth = true;
    const struct {
        const char* what;
        bool kills;
        std::vector<float> shares;  // particles side by side, 0.1 apart
        std::vector<float> widths;  // of the lines drawn, in order
    } cases[] = {
        {"without the rule every pair joins", false, {1, 0.4f, 1}, {2 * 0.4f, 2 * 1, 2 * 0.4f}},
        {"a weak second particle ends the first one's partners", true, {1, 0.4f, 1}, {}},
        {"pairs before it still join", true, {1, 1, 0.4f}, {2 * 1}},
        {"exactly half its life is too little", true, {1, 0.5f}, {}},
        {"life above half, narrowed by 2 × life − 1", true, {0.75f, 1}, {2 * 0.5f}},
    };
    for (const auto& c : cases) {
        plexus->remainingLifeKills = c.kills;
        std::vector<Particle> particles;
        // The particles span at most 0.2, well inside the join distance of 1.5, so distance cannot
        // be what drops a pair.
        for (std::size_t i = 0; i < c.shares.size(); ++i)
            particles.push_back(At({0.1f * static_cast<float>(i), 0, 0}, c.shares[i]));
        Pass(particles);
        const auto drawn = Drawn();
        // The rows share one plexus. The second row expects no lines right after the first drew
        // three, so it also checks that a pass without joins disables the earlier ones.
        ASSERT_EQ(drawn.size(), c.widths.size()) << c.what;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_FLOAT_EQ(drawn[i]->widthMultiplier, c.widths[i]) << c.what << " " << i;
    }
}

TEST_F(ParticlePlexusTest, CanvasScaleScalesTheEndpointsButNotTheComparisons) {
    plexus->isCanvasScale = true;
    // The scale is 100, so (1, 1, 1) is drawn at (100, 100, 100). Comparing scaled positions would
    // put the nearest pair 100 apart and draw nothing.
    Pass({At({1, 1, 1}), At({2, 1, 1}), At({1, 2, 1}), At({1, 1, 2})});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 6u) << "every pair is 1 or 1.41 apart unscaled";
    const Vector3 ends[] = {{200, 100, 100}, {100, 200, 100}, {100, 100, 200}};
    // The first three lines join particle 0 with its three partners. Scaling the start point again
    // for each partner would move the second line's start to 10000, so all three are checked for
    // the same start.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i]->GetPosition(0), Vector3(100, 100, 100)) << "the same scaled start point, line " << i;
        EXPECT_EQ(drawn[i]->GetPosition(1), ends[i]) << i;
    }
}

TEST_F(ParticlePlexusTest, InnerPointsLieAtMOverCountOfTheWayWithAJitterThatGrowsWithTheDistance) {
    const struct {
        int count;
        std::vector<float> xs;
    } cases[] = {
        {0, {0, 1}}, {1, {0, 1}}, {2, {0, 1}}, {5, {0, 0.2f, 0.4f, 0.6f, 1}}, {3, {0, 1.0f / 3, 1}},
    };
    // Inner points run from m = 1 to count − 2 at m / count of the way, and the last point is the
    // far particle itself. A count of 5 gives 0.2, 0.4 and 0.6 and then 1, so the last gap is
    // wider than the others. Counts below 3 have no inner points and leave the two ends.
    for (const auto& c : cases) {
        Build();
        plexus->lrVertexCount = c.count;
        Pass({At({0, 0, 0}), At({1, 0, 0})});
        ASSERT_EQ(Drawn().size(), 1u) << c.count;
        const auto& points = Drawn()[0]->positions();
        ASSERT_EQ(points.size(), c.xs.size()) << "count " << c.count << " draws at least two points";
        for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], {c.xs[i], 0, 0}, 1e-6f);
    }

    Build();
    plexus->lrVertexCount = 4;
    plexus->lrVertexNoise = 0.5f;
    Pass({At({0, 0, 0}), At({1.2f, 0, 0})});
    const auto& points = Drawn()[0]->positions();
    // The jitter limit per axis is the noise setting times the squared distance over the squared
    // join distance: 0.5 × 1.44 / 2.25 = 0.32.
    const float bound = 0.5f * 1.44f / 2.25f;
    bool jittered = false;
    // Walks the inner points alone, as the ends carry no jitter. Writing m + 1 < size avoids
    // subtracting from an unsigned size.
    for (std::size_t m = 1; m + 1 < points.size(); ++m) {
        const Vector3 off = points[m] - Vector3(1.2f * static_cast<float>(m) / 4, 0, 0);
        for (const float axis : {off.x, off.y, off.z}) EXPECT_LE(std::abs(axis), bound + 1e-6f) << m;
        // Judged on y, where the line without jitter is exactly 0. On x, rounding alone could
        // leave a small difference.
        jittered = jittered || off.y != 0;
    }
    EXPECT_TRUE(jittered) << "the inner points move";
    EXPECT_EQ(points.front(), Vector3(0, 0, 0)) << "the ends stay";
    EXPECT_EQ(points.back(), Vector3(1.2f, 0, 0));
}

TEST_F(ParticlePlexusTest, OneLineMoreThanTheBudgetIsDrawnAtMost) {
    std::vector<Particle> cluster;
    // Ten particles within 0.9 of each other make 10 × 9 / 2 = 45 pairs, all close enough to join,
    // so the budget or the number of pairs sets the count: a budget of 43 gives 44 lines, while
    // 300 still gives 45. A budget of -1 is the setting that draws none.
    for (int i = 0; i < 10; ++i) cluster.push_back(At({0.1f * static_cast<float>(i), 0, 0}));
    const struct {
        int maxLines;
        std::size_t drawn;
    } cases[] = {{3, 4}, {0, 1}, {-1, 0}, {300, 45}, {44, 45}, {43, 44}};
    for (const auto& c : cases) {
        plexus->maxLines = c.maxLines;
        Pass(cluster);
        EXPECT_EQ(Drawn().size(), c.drawn) << c.maxLines;
    }
    EXPECT_EQ(plexus->lineRenderers.size(), 45u) << "every line made is kept";
}

TEST_F(ParticlePlexusTest, AJoinDistanceOfZeroDrawsNoLineAndANegativeOneWorksByItsSquare) {
    const std::vector<Particle> pair{At({0, 0, 0}), At({1, 0, 0})};
    Pass(pair);
    ASSERT_EQ(Drawn().size(), 1u);
    plexus->MaxDistance = 0;
    // Two particles in one place have a squared distance of 0, equal to the squared join distance.
    // The width formula would then be 0 / 0, so drawing nothing keeps a NaN out of the line.
    Pass({At({0, 0, 0}), At({0, 0, 0})});
    EXPECT_TRUE(Drawn().empty()) << "not even for particles in one place; the earlier line is disabled";
    // Squaring drops the sign, so -1.5 joins and narrows exactly as 1.5 does.
    plexus->MaxDistance = -1.5f;
    Pass(pair);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_FLOAT_EQ(Drawn()[0]->widthMultiplier, 2 * (2.25f - 1) / 2.25f);
    for (const auto& point : Drawn()[0]->positions()) EXPECT_TRUE(std::isfinite(point.x));
}

TEST(ParticlePlexusNoiseTest, TheNoiseGridFillsAllButItsLastRowAndColumn) {
    // Three rows of four cells start at -1, a marker that shows which cells were written. Rows 0
    // and 1 are filled in columns 0 to 2, six cells in all; the others keep the marker.
    const ParticlePlexus::NoiseGrid grid = ParticlePlexus::calcNoise(ParticlePlexus::NoiseGrid(3, std::vector<float>(4, -1.0f)));
    ASSERT_EQ(grid.size(), 3u);
    for (std::size_t a = 0; a < grid.size(); ++a) {
        ASSERT_EQ(grid[a].size(), 4u);
        for (std::size_t b = 0; b < grid[a].size(); ++b) {
            const bool kept = a == grid.size() - 1 || b == grid[a].size() - 1;
            EXPECT_FLOAT_EQ(grid[a][b], kept ? -1.0f : 0.5f) << a << ", " << b;
        }
    }
    EXPECT_TRUE(ParticlePlexus::calcNoise({}).empty()) << "an empty grid stays empty";
}

TEST_F(ParticlePlexusTest, WithoutItsParticleSystemOrLineTemplateItLogsAndStops) {
    engine::testing::LogRecorder log;
    // Cleared before Pass activates the object, so the plexus meets the missing template on its
    // first frame. It logs under the object's name and disables itself, which is why the two
    // further frames add no second error.
    plexus->lineRendererTemplate = nullptr;
    Pass({At({0, 0, 0}), At({1, 0, 0})});
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              std::vector<std::string>{"plexus : ParticlePlexus has no line template"});
    EXPECT_FALSE(plexus->enabled());
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "once";

    // This object is active from the start and has neither a particle system nor a template; the
    // last error names the particle system.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<ParticlePlexus>();
    RunFrames(2);
    EXPECT_EQ(log.Texts(engine::LogType::Error).back(), "bare : ParticlePlexus has no particle system");
    EXPECT_FALSE(bare->enabled());
}

}  // namespace
}  // namespace Qolibs
