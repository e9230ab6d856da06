// What the material controllers read and write beside properties: a shader's named passes and the
// global level-of-detail cap, a material's override tags and per-pass switches, and the names of
// the render queue's levels.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shader.h"
#include "engine/support/LogRecorder.h"

namespace engine::testing {
namespace {

// These tests check the answers given by shaders, materials and the render queue's name lookup,
// including those for input that has no entry. The helper builds a shader from JSON with two named
// passes, which the material tests share as their base. Tags and pass switches are written on a
// material and then followed into its copy. The level-of-detail cap belongs to the Shader class
// rather than to one shader, so its test has to put the value back.
std::shared_ptr<Shader> TwoPassShader() {
    return std::make_shared<Shader>("fx.shader", R"({"name": "FX/Two", "passes": ["FORWARD", "SHADOWCASTER"]})");
}

TEST(ShaderPassesTest, AShaderNamesItsPassesInItsAssetAndAnswersNothingOutsideThem) {
    const auto shader = TwoPassShader();
    EXPECT_EQ(shader->passCount(), 2);
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "FORWARD"}, {1, "SHADOWCASTER"}, {2, ""}, {-1, ""}};
    // Index 2 equals the count and -1 lies below the range; both give an empty name.
    for (const auto& c : cases) EXPECT_EQ(shader->passName(c.index), c.name) << c.index;

    LogRecorder log;
    // The number 3 is dropped with one warning while "A" is kept, so a bad entry does not cost the
    // shader its other passes.
    const Shader odd("odd.shader", R"({"passes": ["A", 3]})");
    EXPECT_EQ(odd.passCount(), 1) << "a pass that is no text is left out";
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    // Text that does not parse as JSON still gives a shader, one with no passes.
    EXPECT_EQ(Shader("plain.shader", "not json").passCount(), 0);
}

TEST(ShaderPassesTest, TheGlobalMaximumLevelOfDetailIsUnlimitedUntilSet) {
    // Holds only while no earlier code in the same process has left another cap set.
    EXPECT_EQ(Shader::globalMaximumLOD(), std::numeric_limits<int>::max());
    Shader::SetGlobalMaximumLOD(300);
    EXPECT_EQ(Shader::globalMaximumLOD(), 300);
    // The cap is static and would otherwise stay at 300 for whatever runs next in this process.
    Shader::SetGlobalMaximumLOD(std::numeric_limits<int>::max());
}

TEST(MaterialTagsTest, AnOverrideTagIsAnsweredUntilAnEmptyValueClearsIt) {
    Material material(TwoPassShader());
    // With no default passed, a missing tag reads as empty text.
    EXPECT_EQ(material.GetTag("RenderType"), "");
    EXPECT_EQ(material.GetTag("RenderType", "unknow"), "unknow") << "the caller's default for a tag without one";
    const auto writes = material.writeCount();
    material.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(material.GetTag("RenderType", "unknow"), "Transparent");
    EXPECT_EQ(material.GetTag("Queue", "none"), "none") << "tags are kept apart";
    EXPECT_GT(material.writeCount(), writes) << "a tag write counts";
    // An empty value removes the tag instead of storing it, so the caller's default is answered
    // again.
    material.SetOverrideTag("RenderType", "");
    EXPECT_EQ(material.GetTag("RenderType", "unknow"), "unknow");
}

TEST(MaterialTagsTest, PassesAreOnUntilSwitchedOffByNameAndACopyKeepsTagsAndSwitches) {
    Material material(TwoPassShader());
    EXPECT_EQ(material.passCount(), 2);
    EXPECT_EQ(material.GetPassName(1), "SHADOWCASTER");
    EXPECT_TRUE(material.GetShaderPassEnabled("FORWARD"));
    // The switch goes by pass name and touches that pass alone: FORWARD stays on.
    material.SetShaderPassEnabled("SHADOWCASTER", false);
    EXPECT_FALSE(material.GetShaderPassEnabled("SHADOWCASTER"));
    EXPECT_TRUE(material.GetShaderPassEnabled("FORWARD"));
    material.SetOverrideTag("RenderType", "TransparentCutout");

    const auto copy = Material::CopyOf(material);
    EXPECT_FALSE(copy->GetShaderPassEnabled("SHADOWCASTER"));
    EXPECT_EQ(copy->GetTag("RenderType"), "TransparentCutout");
    // Switching the pass back on in the copy must leave it off in the source.
    copy->SetShaderPassEnabled("SHADOWCASTER", true);
    EXPECT_FALSE(material.GetShaderPassEnabled("SHADOWCASTER")) << "the copy is its own";

    // Without a shader there are no passes to count, and index 0 is already outside them.
    const Material bare(std::shared_ptr<Shader>{});
    EXPECT_EQ(bare.passCount(), 0);
    EXPECT_EQ(bare.GetPassName(0), "");
}

TEST(RenderQueueTest, TheLevelsHaveNamesAndQueuesBetweenThemHaveNone) {
    const struct {
        int queue;
        // Null marks a queue that is expected to have no name.
        const char* name;
    } cases[] = {{1000, "Background"}, {2000, "Geometry"}, {2450, "AlphaTest"}, {2500, "GeometryLast"},
                 {3000, "Transparent"}, {4000, "Overlay"}, {2451, nullptr}, {0, nullptr}, {-1000, nullptr}};
    // Only exact levels match: 2450 is AlphaTest, while 2451 has no name rather than taking that
    // of the level below.
    for (const auto& c : cases) {
        const auto name = RenderQueueName(c.queue);
        // The null case is split off because a null pointer cannot be compared as text.
        if (c.name == nullptr) {
            EXPECT_FALSE(name.has_value()) << c.queue;
        } else {
            ASSERT_TRUE(name.has_value()) << c.queue;
            EXPECT_EQ(*name, c.name);
        }
    }
}

}  // namespace
}  // namespace engine::testing
