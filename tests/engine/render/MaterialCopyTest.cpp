// A copy of a material is what a recorded draw keeps: whatever either side writes after it, for
// every kind of property, the other reads what it held at the copy. Writes that leave a value as it
// was still count, and a value counts as changed by its bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

// One kind of property: write "before" or "after" under one name, and read it back as text.
struct Kind {
    // Shown in failure messages, since a single test loops over all the kinds.
    const char* name;
    // The two values have to read back as different text, or a leaked write could not be told from
    // a kept one.
    std::function<void(Material&, bool after)> write;
    std::function<std::string(const Material&)> read;
};

// Each entry writes and reads through the public setters and getters, so a new kind of property is
// covered by adding one entry here.
std::vector<Kind> Kinds() {
    // Being static, the textures can be used by the lambdas without a capture and outlive this
    // call. Their names differ because the read compares names.
    static const auto first = std::make_shared<Texture2D>("first", 4, 4);
    static const auto second = std::make_shared<Texture2D>("second", 4, 4);
    // Joins the values with a comma after each: the color's 1 and 0 become "1.000000,0.000000,".
    auto text = [](auto... values) { return ((std::to_string(values) + ",") + ...); };
    return {
        {"float", [](Material& m, bool after) { m.SetFloat("_F", after ? 2.0f : 1.0f); },
         [=](const Material& m) { return text(m.GetFloat("_F")); }},
        {"color",
         [](Material& m, bool after) {
             m.SetColor("_C", after ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
         },
         [=](const Material& m) { return text(m.GetColor("_C")->r, m.GetColor("_C")->g); }},
        {"vector",
         [](Material& m, bool after) {
             m.SetVector("_V", {after ? 3.0f : 1.0f, 0});
         },
         [=](const Material& m) { return text(m.GetVector("_V")->x); }},
        {"matrix",
         [](Material& m, bool after) {
             Matrix4x4 matrix;
             // The array takes the column first and the call operator the row first, so m[1][2]
             // here is the element read as (2, 1) below.
             matrix.m[1][2] = after ? 5.0f : 4.0f;
             m.SetMatrix("_M", matrix);
         },
         [=](const Material& m) { return text((*m.GetMatrix("_M"))(2, 1)); }},
        {"texture", [](Material& m, bool after) { m.SetTexture("_T", after ? second : first); },
         [](const Material& m) { return m.GetTexture("_T")->name(); }},
        {"keyword", [](Material& m, bool after) { m.SetKeyword("_K", !after); },
         [=](const Material& m) { return text(m.IsKeywordEnabled("_K")); }},
        {"tag", [](Material& m, bool after) { m.SetOverrideTag("RenderType", after ? "" : "Opaque"); },
         [](const Material& m) { return m.GetTag("RenderType", "none"); }},
        {"pass", [](Material& m, bool after) { m.SetShaderPassEnabled("FORWARD", after); },
         [=](const Material& m) { return text(m.GetShaderPassEnabled("FORWARD")); }},
        {"placement",
         [](Material& m, bool after) {
             // Scale and offset are written and read together, so losing either one changes the
             // text.
             m.SetTextureScale("_T", {after ? 2.0f : 0.5f, 1});
             m.SetTextureOffset("_T", {after ? 0.25f : 0.75f, 0});
         },
         [=](const Material& m) { return text(m.GetTextureScale("_T").x, m.GetTextureOffset("_T").x); }},
    };
}

TEST(MaterialCopyTest, ACopyAndItsSourceKeepWhatTheyHeldWhicheverSideWritesAfterIt) {
    for (const Kind& kind : Kinds()) {
        // The material has no shader, and each kind gets a fresh one so that no property of
        // another kind is present.
        Material source(std::shared_ptr<Shader>{});
        kind.write(source, false);
        const std::string before = kind.read(source);

        const auto drawn = Material::CopyOf(source);
        kind.write(source, true);
        const std::string after = kind.read(source);
        // Guards the checks below: if the second write changed nothing, they would pass without
        // proving anything.
        EXPECT_NE(after, before) << kind.name;
        EXPECT_EQ(kind.read(*drawn), before) << kind.name << ": a write to the source reached the copy";

        // This copy is taken while the source holds the after value, so writing before into it
        // would be visible in the source.
        const auto second = Material::CopyOf(source);
        kind.write(*second, false);
        EXPECT_EQ(kind.read(source), after) << kind.name << ": a write to the copy reached the source";
        EXPECT_EQ(kind.read(*drawn), before) << kind.name << ": a write to another copy reached this one";
    }
}

TEST(MaterialCopyTest, EveryWriteCountsAndAValueIsChangedByItsBytes) {
    Material material(std::shared_ptr<Shader>{});
    material.SetFloat("_Zero", 0.0f);
    material.SetFloat("_NaN", std::numeric_limits<float>::quiet_NaN());
    const auto drawn = Material::CopyOf(material);
    // Read after the setup writes, so that only the three writes below are counted.
    const auto writes = material.writeCount();

    material.SetFloat("_Zero", 0.0f);
    material.SetFloat("_NaN", std::numeric_limits<float>::quiet_NaN());
    // This keyword was never on, so switching it off changes no state, yet it counts too.
    material.SetKeyword("_Off", false);
    EXPECT_EQ(material.writeCount(), writes + 3) << "a write of the value already held still counts";

    // -0.0f == 0.0f is true, so a check by value would drop this write. The sign bit is the only
    // thing that tells the two apart.
    material.SetFloat("_Zero", -0.0f);
    EXPECT_TRUE(std::signbit(material.GetFloat("_Zero"))) << "-0 over 0 is a change";
    // The copy was taken while the value was +0 and keeps that sign.
    EXPECT_FALSE(std::signbit(drawn->GetFloat("_Zero")));
    EXPECT_TRUE(std::isnan(material.GetFloat("_NaN")));
}

}  // namespace
}  // namespace engine::testing
