// The lighting globals: the property-id table, the scene lighting's fixed-step refresh and what it
// writes, the shader clock and camera axes, the character light asset, the scene values, and the
// two object registries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Switches.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/CharLightSetting.h"
#include "render/GlobalIllum.h"
#include "render/GlobalUniforms.h"
#include "render/LightMgr.h"
#include "render/SenceShaderKeyManager.h"

namespace Qolibs {
namespace {

using engine::Color;
using engine::Graphics;
using engine::Shader;
using engine::Vector3;
using engine::Vector4;

// Shader globals, render settings and the play switch belong to the engine, not to the scene, so a
// value written by one test would still be there in the next. Checks such as an unset vector
// reading as Vector4() hold only because both ends of a test reset them.
class LightingGlobalsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Graphics::ResetGlobals();
        engine::RenderSettings::Reset();
    }
    void TearDown() override {
        // Put back here and not at the end of the test that switches it off, because a failed
        // ASSERT leaves a test body early while TearDown still runs.
        engine::Application::SetIsPlaying(true);
        Graphics::ResetGlobals();
        engine::RenderSettings::Reset();
        SceneFixture::TearDown();
    }
};

// Compares each component with an absolute tolerance of 1e-5, since the expected vectors come from
// rotations and normalising, where exact float equality would be too strict. The label tells which
// of several vectors in a test failed.
void ExpectVector(const Vector4& actual, const Vector4& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}

// Turns the +Z axis by the Euler angles, which gives the direction an object with that rotation
// faces. The w of 0 matches how the light directions are written, while the camera vectors carry a
// w of 1.
Vector4 Forward(const Vector3& euler) {
    const Vector3 f = engine::Quaternion::Euler(euler) * Vector3(0, 0, 1);
    return {f.x, f.y, f.z, 0};
}

TEST(GlobalUniformsTest, HoldsNinetySevenDistinctIdsOfTheirPropertiesAndTwoKeywords) {
    const auto& names = GlobalUniforms::Names();
    ASSERT_EQ(names.size(), 97u);
    std::set<std::string> distinct;
    // Pointers to members can be compared for equality but have no ordering, so they cannot go
    // into a std::set as the names do. A vector searched from the start does the same job, and 97
    // entries keep it cheap.
    std::vector<int GlobalUniforms::*> members;
    for (const auto& [name, member] : names) {
        distinct.insert(std::string(name));
        // Two names filling the same member would leave another member without its id, and the
        // count of names alone would not show it. Each member is therefore compared with those
        // seen before it.
        for (auto earlier : members) EXPECT_NE(earlier, member) << name << ": a member filled twice";
        members.push_back(member);
        EXPECT_EQ(GlobalUniforms::Ids().*member, Shader::PropertyToID(std::string(name))) << name;
    }
    EXPECT_EQ(distinct.size(), 97u) << "no property twice";

    const GlobalUniforms& ids = GlobalUniforms::Ids();
    // A few pairs spelled out by hand. The loop above proves that each member holds the id of the
    // name listed beside it, but a table that pairs a member with the wrong name would pass there
    // and fail here. The odd spelling of the last one is the property's real name and must match
    // on both sides.
    const struct {
        int id;
        const char* property;
    } named[] = {
        {ids.CharAmbient, "_ROLE_AmbientColor"}, {ids.CharLightColor, "_ROLE_LightColor"},
        {ids.CharLightDir, "_ROLE_LightDir"},    {ids.GlobalAmbientColor, "_GlobalAmbientColor"},
        {ids.WindDirection, "WindDirection"},    {ids.Dof_tarnsitionRange, "_Dof_tarnsitionRange"},
    };
    for (const auto& n : named) EXPECT_EQ(Shader::IDToName(n.id), n.property);
    EXPECT_STREQ(GlobalUniforms::QO_LIGHT_COOKIE, "QO_LIGHT_COOKIE");
    EXPECT_STREQ(GlobalUniforms::OPEN_GLOBALOUTLINECOLOR, "OPEN_GLOBALOUTLINECOLOR");
}

// The fields get values that differ from one another, so a value written to the wrong global shows
// up. Nothing here calls the refresh: it has to come from the component's own update while frames
// run.
TEST_F(LightingGlobalsTest, RefreshesOnFramesFiveNineAndThirteenWritingTheSceneLighting) {
    auto* light = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
    auto* illum = engine::GameObject::Create("lighting")->AddComponent<GlobalIllum>();
    illum->MainLight = light;
    illum->GlobalAmbient = {0.2f, 0.3f, 0.4f, 1};
    illum->GlobalShadowStrength = 0.6f;
    illum->GlobalShadowDistance = 33;
    illum->GlobalEmissionIntensity = 1.5f;
    illum->FogColor = {0.1f, 0.2f, 0.3f, 1};
    illum->FogStartDistance = 12;
    illum->FogEndDistance = 80;
    illum->MainLightColor = {1, 0.5f, 0.25f, 1};
    illum->MainLightIntensity = 2;
    illum->GlobalOutlineWidth = 0.7f;
    illum->GlobalSceneSaturation = 1.2f;
    illum->GlobalSceneContrast = 0.9f;

    std::vector<int> refreshed;
    for (int frame = 1; frame <= 13; ++frame) {
        // A marker of -1 is written before each frame, and a frame counts as a refresh when the
        // marker is gone afterwards. This works because the strength to be written is 0.6 and so
        // never equals the marker.
        Shader::SetGlobalFloat("_GlobalShadowStrength", -1);
        RunFrames(1);
        if (Shader::GetGlobalFloat("_GlobalShadowStrength") != -1) refreshed.push_back(frame);
    }
    // The first refresh comes on the fifth frame and the next ones four frames apart. The loop
    // ends on frame 13, itself a refresh, so the checks below read fresh values; one more frame
    // would leave the marker of -1 in the shadow strength.
    EXPECT_EQ(refreshed, (std::vector<int>{5, 9, 13}));

    EXPECT_EQ(Shader::GetGlobalColor("_GlobalAmbientColor"), illum->GlobalAmbient);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalShadowStrength"), 0.6f);
    EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance(), 33);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalEmissionIntensity"), 1.5f);
    EXPECT_EQ(engine::RenderSettings::fogColor(), illum->FogColor);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 12);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 80);
    // The refresh also writes to the light component itself, replacing the colour and intensity it
    // had. A test that sets a light's own colour must therefore read it before a refresh happens.
    EXPECT_EQ(light->color(), illum->MainLightColor);
    EXPECT_FLOAT_EQ(light->intensity(), 2);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ROLE_GlobalOutlineWidth"), 0.7f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalSceneSaturation"), 1.2f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalSceneContrast"), 0.9f);
}

// The component has no light, camera or character light. The first half shows that stopping play
// halts the refresh, the second that the refresh then runs and passes over each reference that is
// not set.
TEST_F(LightingGlobalsTest, WritesNothingWhileNotPlayingAndSkipsMissingReferences) {
    auto* illum = engine::GameObject::Create("lighting")->AddComponent<GlobalIllum>();
    Shader::SetGlobalFloat("_GlobalShadowStrength", -1);
    engine::Application::SetIsPlaying(false);
    // Thirteen frames would hold three refreshes in play, so an untouched marker here cannot be
    // put down to running too few frames.
    RunFrames(13);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalShadowStrength"), -1) << "no refresh outside play";
    EXPECT_FLOAT_EQ(illum->updateCount, 0) << "nor any time gathered";

    engine::Application::SetIsPlaying(true);
    // As no time was gathered while stopped, the count starts from zero and the fifth frame brings
    // the first refresh. The value 1 is the strength the component is created with, as the test
    // sets none.
    RunFrames(5);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalShadowStrength"), 1) << "without a light or a character light";
    // The marker is set after the frames and right before the direct calls, so it speaks for those
    // calls alone.
    Shader::SetGlobalFloat("_QOTimer", -1);
    illum->UpdateLight();
    illum->UpdateGlobalShaderVar();
    EXPECT_EQ(Graphics::GetGlobalVector("_QOLightDir"), Vector4()) << "no light, nothing written";
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_QOTimer"), -1) << "no camera, nothing written";
}

TEST_F(LightingGlobalsTest, TheMainLightAndTheCameraGiveTheirVectorsAndTheClock) {
    auto* light = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
    light->SetColor({1, 0.8f, 0.6f, 1});
    light->transform().SetEulerAngles({50, 30, 0});
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetEulerAngles({10, 20, 30});
    auto* illum = engine::GameObject::Create("lighting")->AddComponent<GlobalIllum>();
    illum->MainLight = light;
    illum->MainCamera = camera;
    // Moves the time on from the start so that the clock is tested on a running time, yet stays
    // below the five frames of the first refresh. A refresh would overwrite the light's colour
    // with MainLightColor and spoil the colour check below.
    RunFrames(3);

    illum->UpdateLight();
    ExpectVector(Graphics::GetGlobalVector("_QOLightColor"), {1, 0.8f, 0.6f, 1}, "light colour");
    // The light shines along its forward axis, while the shader gets the opposite vector, from the
    // surface toward the light. The signs of x, y and z are turned and w stays 0.
    const Vector4 toward = Forward({50, 30, 0});
    ExpectVector(Graphics::GetGlobalVector("_QOLightDir"), {-toward.x, -toward.y, -toward.z, 0}, "toward the light");

    illum->UpdateGlobalShaderVar();
    // No frame runs between the update and this line, so both sides use the same unscaled time and
    // the comparison needs no allowance for time passing.
    EXPECT_FLOAT_EQ(illum->QOTimer, GlobalIllum::ShaderClock(engine::Time::unscaledTime()));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_QOTimer"), illum->QOTimer);
    ExpectVector(Graphics::GetGlobalVector("_QOCameraPosition"), {1, 2, 3, 1}, "camera position");
    const Vector3 right = camera->transform().right();
    const Vector3 up = camera->transform().up();
    // The axes are written with a w of 1 like the position, not with 0 as the light direction is.
    // A shader reading them must use only x, y and z for the direction.
    ExpectVector(Graphics::GetGlobalVector("_QOCameraRight"), {right.x, right.y, right.z, 1}, "right");
    ExpectVector(Graphics::GetGlobalVector("_QOCameraUp"), {up.x, up.y, up.z, 1}, "up");
}

TEST(GlobalIllumClockTest, WrapsToZeroAfterAFullTurnOfTwentiethSeconds) {
    // The clock is the time times 0.05, wrapped at two pi, so one turn takes 2 * pi / 0.05
    // seconds. Ten seconds give 0.5; 0.02 seconds before the turn give two pi less 0.001, about
    // 6.28219; 0.02 seconds after it give 0.001; and 20 seconds after it give 1.
    const double turn = 2 * 3.14159265358979323846 / 0.05;  // about 125.66 s
    const struct {
        // Kept as a double so that the small offsets around the turn are not rounded away before
        // the wrap is worked out.
        double seconds;
        float clock;
    } cases[] = {{0, 0}, {10, 0.5f}, {turn - 0.02, 6.2821855f}, {turn + 0.02, 0.001f}, {turn + 20, 1}};
    for (const auto& c : cases) EXPECT_NEAR(GlobalIllum::ShaderClock(c.seconds), c.clock, 1e-4f) << c.seconds;
    EXPECT_LT(GlobalIllum::ShaderClock(turn + 0.02), GlobalIllum::ShaderClock(turn - 0.02)) << "wrapped";
}

// The cases sit on both sides of the cutoff: a length of 0.000005 counts as no direction and gives
// zeros, while 0.00002 is still normalised to a full unit. An axis of length 3 comes out with
// length 1. In all cases w is 1.
TEST(GlobalIllumAxisTest, AnAxisTooShortIsWrittenAsTheOrigin) {
    const struct {
        Vector3 axis;
        Vector4 written;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0, 1}},
        {{0.000005f, 0, 0}, {0, 0, 0, 1}},
        {{0, 3, 0}, {0, 1, 0, 1}},
        {{0.00002f, 0, 0}, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) ExpectVector(GlobalIllum::AxisVector(c.axis), c.written, "axis");
}

TEST_F(LightingGlobalsTest, TheCharacterLightScalesItsColourAndLeavesTheDirectionWhileFollowing) {
    const auto setting =
        std::make_shared<CharLightSetting>("hero", nlohmann::json{{"CharAmbientColor", {0.1, 0.2, 0.3, 1}},
                                                                  {"CharLightColor", {1, 0.5, 0.25, 0.5}},
                                                                  {"CharLightIntensity", 2},
                                                                  {"CharLightDir", {40, 90, 0}},
                                                                  {"CharLightFollowCamera", "yes"}});
    EXPECT_TRUE(setting->CharLightFollowCamera) << "a mistyped field keeps its default";
    // A direction no setting could produce, so that it is plain whether ApplyTo wrote to it.
    Graphics::SetGlobalVector("_ROLE_LightDir", {9, 9, 9, 9});
    setting->ApplyTo();
    EXPECT_EQ(Shader::GetGlobalColor("_ROLE_AmbientColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    // The intensity of 2 multiplies alpha as well: (1, 0.5, 0.25, 0.5) becomes (2, 1, 0.5, 1). The
    // ambient colour above is written as it stands, without the intensity.
    EXPECT_EQ(Shader::GetGlobalColor("_ROLE_LightColor"), (Color{2, 1, 0.5f, 1})) << "all four channels";
    EXPECT_EQ(Graphics::GetGlobalVector("_ROLE_LightDir"), (Vector4{9, 9, 9, 9})) << "left to the camera";

    setting->CharLightFollowCamera = false;
    setting->ApplyTo();
    ExpectVector(Graphics::GetGlobalVector("_ROLE_LightDir"), Forward({40, 90, 0}), "its own direction");

    auto* illum = engine::GameObject::Create("lighting")->AddComponent<GlobalIllum>();
    illum->CharLight = setting;
    // Changed after the setting was handed over, and the refresh still sees it, so the component
    // works on this same asset and not on a copy. With the intensity still 2, (0.5, 0.5, 0.5, 1)
    // gives (1, 1, 1, 2).
    setting->CharLightColor = {0.5f, 0.5f, 0.5f, 1};
    illum->ApplyGlobalIllumination();
    EXPECT_EQ(Shader::GetGlobalColor("_ROLE_LightColor"), (Color{1, 1, 1, 2})) << "the refresh applies it";
}

TEST_F(LightingGlobalsTest, SceneValuesAreWrittenAtStartOnEnableAndOnRequest) {
    auto* go = engine::GameObject::Create("scene values");
    // Made inactive before the component is added, so that it does not wake with its default
    // values. The fields are filled first and activation then writes them.
    go->SetActive(false);
    auto* keys = go->AddComponent<SenceShaderKeyManager>();
    keys->LightmapPowForMobile = 1.5f;
    keys->GlobalWaterLightDir = {1, 2, 3};
    keys->GlobalSecendLightDirct = {0, -1, 0};
    keys->GlobalSecendLightColor = {1, 0, 0, 1};
    keys->GlobalSecendLightRange = 7;
    keys->GlobalSecendLightPower = 0.25f;
    go->SetActive(true);
    // GlobalDark was not set above, so this is the grey the component is created with. The
    // three-part vectors below gain a w of 0 on their way to the shader.
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalDark"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightmapPowForMobile"), 1.5f);
    EXPECT_EQ(Graphics::GetGlobalVector("_GlobalWaterLightDir"), (Vector4{1, 2, 3, 0}));
    EXPECT_EQ(Graphics::GetGlobalVector("_GlobalSecendLightDirct"), (Vector4{0, -1, 0, 0}));
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalSecendLightColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalSecendLightRange"), 7);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalSecendLightPower"), 0.25f);

    // The call must do two things: keep the colour in the field, so that a later write of all
    // values does not bring the old one back, and send it to the shader at once.
    keys->SetGlobalDart({0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(keys->GlobalDark, (Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalDark"), (Color{0.1f, 0.1f, 0.1f, 1}));

    // Zeroed by hand so that the 7 found afterwards can only come from enabling the component
    // again.
    Shader::SetGlobalFloat("_GlobalSecendLightRange", 0);
    keys->SetEnabled(false);
    keys->SetEnabled(true);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalSecendLightRange"), 7) << "enabling writes them again";
    keys->GlobalSecendLightRange = 9;
    keys->AllSet();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalSecendLightRange"), 9);
}

TEST_F(LightingGlobalsTest, TheRegistriesSwitchTheirObjectAndNothingOnceItIsGone) {
    // Both registries record an object and switch it on or off, but under different method names.
    // Wrapping the calls in functions lets one loop put both through the same steps.
    struct Registry {
        const char* what;
        std::function<void(engine::GameObject*)> record;
        std::function<void(bool)> show;
    } registries[] = {
        {"global illumination", [](engine::GameObject* go) { GlobalIllumMgr::Ins().SetGlobalIllum(go); },
         [](bool on) { GlobalIllumMgr::Ins().SetGlobalIllumVisible(on); }},
        {"interface model light", [](engine::GameObject* go) { LightMgr::Instance().SetUIGlobalModelLigthGo(go); },
         [](bool on) { LightMgr::Instance().SetOpenUIGlobalModelLigth(on); }},
    };
    for (const auto& r : registries) {
        auto* go = engine::GameObject::Create(r.what);
        r.record(go);
        r.show(false);
        EXPECT_FALSE(go->activeSelf()) << r.what;
        r.show(true);
        EXPECT_TRUE(go->activeSelf()) << r.what;
        // Destroy takes effect at the end of the frame, so the object can still be read on the
        // next lines. It was last switched on, and must stay on although the registry is told to
        // hide it.
        engine::Object::Destroy(go);
        r.show(false);
        EXPECT_TRUE(go->activeSelf()) << r.what << ": destroyed, left alone";
        RunFrames(1);
        r.show(true);  // freed by now: must not touch it
        // The registries are reached through shared instances that outlast the test, so the
        // reference is cleared for whatever runs next.
        r.record(nullptr);
    }
    EXPECT_EQ(GlobalIllumMgr::Ins().GetGlobalIllum(), nullptr);
}

}  // namespace
}  // namespace Qolibs
