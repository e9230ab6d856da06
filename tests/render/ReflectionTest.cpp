// Planar reflection and the water ripple camera: the mirror and oblique matrices against glm, the
// texture sizes and their remaking, the source camera, the reflection camera's pass, the materials
// given the texture, and the ripple camera's target and depth mode.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/assets/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/support/SceneFixture.h"
#include "render/ReflectionTexture.h"
#include "render/WaterRippleCamera.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Graphics;
using engine::Shader;
using engine::Vector3;
using engine::Vector4;
using Size = ReflectionTexture::RefTextrueSize;

TEST(ReflectionMatrixTest, MirrorsPointsAcrossATiltedPlane) {
    // The normal must have length 1, or n . p + d would not be a distance and the mirrored point
    // would land too near or too far.
    const glm::vec3 n = glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f));
    const float d = -1.5f;
    const engine::Matrix4x4 r = ReflectionTexture::CalculateReflectionMatrix({n.x, n.y, n.z, d});
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 2)}) {
        // The reference moves the point back by twice its signed distance to the plane. For the
        // origin the distance is d = -1.5, so its image is 3n.
        const glm::vec3 mirrored = p - 2 * (glm::dot(n, p) + d) * n;
        const Vector3 got = r.MultiplyPoint(Vector3(p.x, p.y, p.z));
        EXPECT_NEAR(got.x, mirrored.x, 1e-5f);
        EXPECT_NEAR(got.y, mirrored.y, 1e-5f);
        EXPECT_NEAR(got.z, mirrored.z, 1e-5f);
        EXPECT_NEAR(glm::dot(n, glm::vec3(got.x, got.y, got.z)) + d, -(glm::dot(n, p) + d), 1e-5f) << "other side";
    }
    // Mirroring twice must give back the identity. The matrix is indexed by column first, as glm
    // stores it, though for the identity the order makes no difference.
    const engine::Matrix4x4 twice = r * r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(twice.m[c][row], c == row ? 1 : 0, 1e-5f) << "an involution";
    }
}

TEST(ReflectionMatrixTest, TheObliqueProjectionPutsTheClipPlaneAtTheNearPlane) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.5f, 0.3f, 1000.0f);
    // A camera-space plane ahead of the camera, tilted, facing it.
    const glm::vec3 n = glm::normalize(glm::vec3(0.2f, 0.9f, 0.3f));
    const glm::vec3 onPlane(0.5f, -2.0f, -6.0f);
    // The plane's w is chosen so that n . p + w is zero at onPlane, which puts that point on the
    // plane.
    const glm::vec4 plane(n, -glm::dot(n, onPlane));
    const engine::Matrix4x4 oblique =
        ReflectionTexture::CalculateObliqueMatrix(engine::Matrix4x4(projection), {plane.x, plane.y, plane.z, plane.w});
    // Points of the plane (in view) land on NDC z = -1.
    const glm::vec3 along = glm::normalize(glm::cross(n, glm::vec3(1, 0, 0)));
    for (const float t : {0.0f, 0.5f, -0.7f}) {
        const glm::vec3 p = onPlane + along * t;
        const glm::vec4 clip = oblique.m * glm::vec4(p, 1);
        // In glm's default clip range of -1 to 1, a depth of -1 is the near plane. Geometry behind
        // the clip plane is thus cut by ordinary near clipping, with no extra test in the shaders.
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f) << t;
    }
    // The other rows are the projection's.
    for (int c = 0; c < 4; ++c) {
        // Row 2, which gives the clip depth, is the one left out here because it is the one
        // replaced. With x, y and w unchanged, points stay at the same place on the screen and
        // only their depth differs.
        EXPECT_EQ(oblique.m[c][0], projection[c][0]);
        EXPECT_EQ(oblique.m[c][1], projection[c][1]);
        EXPECT_EQ(oblique.m[c][3], projection[c][3]);
    }
    // Zero must give 0 and not 1, so a plane component of zero adds no sign of its own.
    const struct {
        float a;
        float sign;
    } signs[] = {{2, 1}, {-0.1f, -1}, {0, 0}};
    for (const auto& s : signs) EXPECT_EQ(ReflectionTexture::sgn(s.a), s.sign);
}

TEST(ReflectionSizeTest, TheTextureSideBySizeType) {
    // Type 0 and values outside the enum, here 7 and -1, fall back to 128. The cast lets the test
    // pass numbers that have no enumerator.
    const struct {
        int type;
        int side;
    } cases[] = {{0, 128}, {1, 64}, {2, 128}, {3, 256}, {4, 512}, {5, 1024}, {6, 2048}, {7, 128}, {-1, 128}};
    for (const auto& c : cases) EXPECT_EQ(ReflectionTexture::GetRefTextureSize(static_cast<Size>(c.type)), c.side);
}

class ReflectionTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Graphics::ResetGlobals();
        shader = std::make_shared<Shader>("water", "");
        shader->DeclareProperty("_Ref", engine::ShaderPropertyType::Texture);
        source = MakeCamera(ReflectionTexture::kSourceCameraName, {0, 2, -5});
        floor = GameObject::Create("floor");
        // The floor is inactive while it is put together, so the mirror is first enabled with its
        // renderer and both materials already in place.
        floor->SetActive(false);
        renderer = floor->AddComponent<engine::MeshRenderer>();
        reflecting = std::make_shared<engine::Material>(shader);
        plain = std::make_shared<engine::Material>(std::make_shared<Shader>("plain", ""));
        renderer->SetSharedMaterials({reflecting, plain});
        mirror = floor->AddComponent<ReflectionTexture>();
        floor->SetActive(true);
    }
    void TearDown() override {
        // Graphics globals and the shader registry outlive the scene, and one test here registers
        // the unlit shader, so both are cleared before the next test.
        Graphics::ResetGlobals();
        Shader::ResetRegistry();
        SceneFixture::TearDown();
    }
    static Camera* MakeCamera(const std::string& name, const Vector3& at) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->transform().SetPosition(at);
        // Turned about two axes, so that a reflected view which ignored the source's rotation
        // could not match the expected matrix.
        camera->transform().SetEulerAngles({20, 10, 0});
        return camera;
    }
    // The renders of reflection cameras this frame.
    std::vector<engine::RenderRecord> ReflectionRenders() const {
        std::vector<engine::RenderRecord> found;
        for (const auto& render : Graphics::renders()) {
            // Reflection cameras are recognised by the start of their name, since the mirror
            // creates them itself. A record whose camera has since been destroyed is skipped.
            if (render.camera.get() != nullptr && render.camera->gameObject()->name().starts_with("Mirror Refl Camera"))
                found.push_back(render);
        }
        return found;
    }
    std::shared_ptr<Shader> shader;
    Camera* source = nullptr;
    GameObject* floor = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> reflecting;
    std::shared_ptr<engine::Material> plain;
    ReflectionTexture* mirror = nullptr;
};

TEST_F(ReflectionTest, APassRendersTheMirroredViewOnceAndHandsTheTextureToMaterialsThatTakeIt) {
    // The count is set to a known value so that the check after the pass can tell whether the
    // mirror left its own setting behind.
    engine::QualitySettings::SetPixelLightCount(4);
    RunFrames(1);
    const auto renders = ReflectionRenders();
    ASSERT_EQ(renders.size(), 1u) << "the reflection camera sees the floor too, and that pass is skipped";
    Camera* reflection = mirror->ReflectionCameraFor(*source);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->gameObject()->name(), std::string("Mirror Refl Camera id")
                                                    .append(std::to_string(mirror->GetInstanceID()))
                                                    .append(" for ")
                                                    .append(std::to_string(source->GetInstanceID())));
    EXPECT_EQ(reflection->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_FALSE(reflection->enabled());
    EXPECT_NE(reflection->gameObject()->GetComponent<engine::Skybox>(), nullptr);
    EXPECT_NE(reflection->gameObject()->GetComponent<engine::FlareLayer>(), nullptr);
    EXPECT_TRUE(renders[0].invertCulling) << "a mirrored view draws its back faces";
    EXPECT_FALSE(Graphics::invertCulling()) << "restored after";
    // All layers but layer 4 are drawn into the reflection.
    EXPECT_EQ(renders[0].cullingMask, ~(1 << 4));
    EXPECT_EQ(renders[0].target, mirror->reflectionTexture());
    EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 4) << "restored after the pass";

    // The view is the source's mirrored in the floor's plane (y = 0).
    const engine::Matrix4x4 mirrorY = ReflectionTexture::CalculateReflectionMatrix({0, 1, 0, -0.07f});
    // The mirror stands on the right, so a world point is reflected first and then taken into the
    // source camera's view.
    EXPECT_EQ(renders[0].worldToCamera, source->worldToCameraMatrix() * mirrorY);

    const auto texture = mirror->reflectionTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->depth(), 16);
    EXPECT_TRUE(texture->isPowerOfTwo());
    EXPECT_EQ(texture->name(), std::string("__MirrorReflection").append(std::to_string(mirror->GetInstanceID())));
    EXPECT_EQ(reflecting->GetTexture("_Ref"), texture);
    EXPECT_FALSE(plain->HasProperty("_Ref")) << "only materials that have it";

    // A second frame with nothing changed must reuse both the texture and the camera. Making them
    // anew each frame would leave materials and callers with dead handles.
    RunFrames(1);
    EXPECT_EQ(mirror->reflectionTexture(), texture) << "kept while the size stays";
    EXPECT_EQ(mirror->ReflectionCameraFor(*source), reflection) << "one camera per source";
}

TEST_F(ReflectionTest, ASizeChangeRemakesTheTextureUnderTheSameName) {
    RunFrames(1);
    // Holding the old pointer keeps the object's data readable after the mirror destroys it, so
    // its name can still be compared. IsAlive then tells destroyed from live, which a null check
    // could not do.
    const auto old = mirror->reflectionTexture();
    mirror->SetRefTexSize(Size::size_512);
    EXPECT_EQ(mirror->RefTextureSize(), 512);
    RunFrames(1);
    const auto remade = mirror->reflectionTexture();
    EXPECT_FALSE(engine::IsAlive(old));
    ASSERT_TRUE(engine::IsAlive(remade));
    EXPECT_EQ(remade->width(), 512);
    EXPECT_EQ(remade->name(), old->name());
}

TEST_F(ReflectionTest, OnlyTheFirstSourceCameraIsUsed) {
    // Both cameras bear the name the mirror looks for, so it must settle on one of them; otherwise
    // they would overwrite the same texture in turn.
    Camera* second = MakeCamera(ReflectionTexture::kSourceCameraName, {3, 3, -3});
    RunFrames(1);
    EXPECT_NE(mirror->ReflectionCameraFor(*source), nullptr);
    EXPECT_EQ(mirror->ReflectionCameraFor(*second), nullptr) << "both see the floor; only the first is the source";
    for (const auto& render : ReflectionRenders()) {
        EXPECT_EQ(render.worldToCamera,
                  source->worldToCameraMatrix() * ReflectionTexture::CalculateReflectionMatrix({0, 1, 0, -0.07f}));
    }
}

TEST_F(ReflectionTest, CameraModesAndReplacementShaders) {
    auto* sky = source->gameObject()->AddComponent<engine::Skybox>();
    sky->SetMaterial(std::make_shared<engine::Material>(std::make_shared<Shader>("sky", "")));
    source->SetOrthographic(true);
    source->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    // Both replacement options are switched on together to show which has priority. They are then
    // removed one at a time, so that each fallback is seen on the same reflection camera.
    mirror->m_useSkyBox = false;
    mirror->m_IsUnlitShader = true;
    mirror->m_NoOutLine = true;
    mirror->m_NoOutLineShaderTem = std::make_shared<Shader>("no outline", "");
    const auto unlit = Shader::RegisterNamed(ReflectionTexture::kUnlitShader);
    RunFrames(1);
    Camera* reflection = mirror->ReflectionCameraFor(*source);
    ASSERT_NE(reflection, nullptr);
    EXPECT_FALSE(source->orthographic()) << "the source is made perspective";
    // The order inside the pass shows here: in the first frame the reflection still copies Skybox,
    // and afterwards the source is switched to a solid colour.
    EXPECT_EQ(reflection->clearFlags(), engine::CameraClearFlags::Skybox) << "copied before the switch";
    EXPECT_EQ(source->clearFlags(), engine::CameraClearFlags::SolidColor) << "from then on";
    EXPECT_EQ(reflection->backgroundColor(), source->backgroundColor());
    EXPECT_FLOAT_EQ(reflection->aspect(), source->aspect());
    EXPECT_EQ(reflection->replacementShader(), unlit) << "the unlit option wins";
    EXPECT_EQ(reflection->replacementTag(), "");

    mirror->m_IsUnlitShader = false;
    RunFrames(1);
    EXPECT_EQ(reflection->replacementShader(), mirror->m_NoOutLineShaderTem);
    EXPECT_EQ(reflection->replacementTag(), "OutLineMarkerLayer");
    mirror->m_NoOutLine = false;
    RunFrames(1);
    // With both options off the replacement must be cleared, because the camera is kept between
    // frames and would go on using the old shader.
    EXPECT_EQ(reflection->replacementShader(), nullptr);
}

TEST_F(ReflectionTest, TheSkyOfTheReflectionFollowsTheSources) {
    auto* sky = source->gameObject()->AddComponent<engine::Skybox>();
    const auto material = std::make_shared<engine::Material>(std::make_shared<Shader>("sky", ""));
    sky->SetMaterial(material);
    RunFrames(1);
    auto* reflectionSky = mirror->ReflectionCameraFor(*source)->gameObject()->GetComponent<engine::Skybox>();
    EXPECT_TRUE(reflectionSky->enabled());
    EXPECT_EQ(reflectionSky->material(), material);
    // The component stays on the source and only loses its material. The reflection's sky must
    // then be disabled, or it would keep drawing the last one it was given.
    sky->SetMaterial(nullptr);
    RunFrames(1);
    EXPECT_FALSE(reflectionSky->enabled()) << "a source sky without a material";
}

TEST_F(ReflectionTest, NothingWithoutASourceARendererOrAMaterialAndDisablingDestroysAtOnce) {
    RunFrames(1);
    // The weak handle does not keep the object, so it turns empty as soon as the object is
    // destroyed. No frame is run before the check, which rules out a delayed destroy.
    const engine::Weak<GameObject> reflection = mirror->ReflectionCameraFor(*source)->gameObject();
    const auto texture = mirror->reflectionTexture();
    mirror->SetEnabled(false);
    EXPECT_FALSE(reflection) << "destroyed at once";
    EXPECT_FALSE(engine::IsAlive(texture));
    EXPECT_EQ(mirror->reflectionTexture(), nullptr);

    mirror->SetEnabled(true);
    // From here each step takes away one requirement and puts back the one before, so a missing
    // texture has a single cause.
    renderer->SetSharedMaterials({});
    RunFrames(1);
    EXPECT_EQ(mirror->reflectionTexture(), nullptr) << "no material, no pass";
    renderer->SetSharedMaterials({reflecting});
    source->gameObject()->SetName("Other");
    RunFrames(1);
    EXPECT_EQ(mirror->reflectionTexture(), nullptr) << "no camera named as the source";
    // A camera assigned directly is used whatever its name, so the mirror works again although no
    // camera bears the source name.
    mirror->m_came = source;
    RunFrames(1);
    EXPECT_NE(mirror->reflectionTexture(), nullptr) << "the camera set in the scene";
}

class WaterRippleTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = GameObject::Create("scene camera")->AddComponent<Camera>();
        // Starting from None makes both the change to Depth and the later return to the old mode
        // visible.
        scene->SetDepthTextureMode(engine::DepthTextureMode::None);
        rippleGo = GameObject::Create("ripple camera");
        ripple = rippleGo->AddComponent<Camera>();
        ripple->SetOrthographicSize(7);
        rippleGo->transform().SetPosition({1, 10, 2});
        water = GameObject::Create("water")->AddComponent<engine::MeshRenderer>();
        water->SetSharedMaterial(std::make_shared<engine::Material>(std::make_shared<Shader>("water", "")));
        bait = GameObject::Create("bait");
        bait->transform().SetPosition({4, 0, 5});
        particles = GameObject::Create("ripples")->AddComponent<engine::ParticleSystem>();
        holder = GameObject::Create("ripple");
        // The holder stays inactive until Wire turns it on, so the component is not enabled before
        // its references are set.
        holder->SetActive(false);
        component = holder->AddComponent<WaterRippleCamera>();
    }
    // Activation has to come last, because enabling is what creates the target and points the
    // camera at it. With false, rippleCam stays empty although rippleCamGo is still set.
    void Wire(bool withRippleCamera) {
        component->sceneCamera = scene;
        component->rippleCamGo = rippleGo;
        if (withRippleCamera) component->rippleCam = ripple;
        component->waterPlaneMesh = water;
        component->baitGo = bait;
        component->rippleParticleSystem = particles;
        holder->SetActive(true);
    }
    Camera* scene = nullptr;
    GameObject* rippleGo = nullptr;
    Camera* ripple = nullptr;
    engine::MeshRenderer* water = nullptr;
    GameObject* bait = nullptr;
    engine::ParticleSystem* particles = nullptr;
    GameObject* holder = nullptr;
    WaterRippleCamera* component = nullptr;
};

TEST_F(WaterRippleTest, EnablingMakesATargetAndFeedsTheWaterEachFrame) {
    Wire(true);
    // No frame has run yet, so the target has to come from enabling itself.
    const auto target = component->renderTexture;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 512);
    EXPECT_EQ(target->height(), 512);
    EXPECT_EQ(target->depth(), 0);
    EXPECT_EQ(target->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(ripple->targetTexture(), target);
    EXPECT_EQ(scene->depthTextureMode(), engine::DepthTextureMode::Depth);

    RunFrames(1);
    const auto material = water->sharedMaterial();
    // The position is the ripple camera's own, with w = 0. Together with the orthographic size it
    // tells the water which area the texture covers.
    EXPECT_EQ(material->GetVector("_CamPosition"), (Vector4{1, 10, 2, 0}));
    EXPECT_FLOAT_EQ(material->GetFloat("_OrthographicCamSize"), 7);
    EXPECT_EQ(material->GetTexture("_RenderTexture"), target);
    // The particles are moved to the bait's position each frame, so the ripples start where the
    // bait is.
    EXPECT_EQ(particles->transform().position(), Vector3(4, 0, 5));
}

TEST_F(WaterRippleTest, DisabledAndEnabledAgainItMakesAFreshTargetAndRestoresTheDepthModeBetween) {
    Wire(true);
    // Keeping this pointer also stops its memory from being reused, so the later inequality really
    // means that a new target was made.
    const auto first = component->renderTexture;
    component->SetEnabled(false);
    EXPECT_EQ(component->renderTexture, nullptr);
    EXPECT_FALSE(engine::IsAlive(first)) << "released";
    EXPECT_FALSE(rippleGo->activeSelf());
    // The mode found on enabling has to be remembered and put back. Leaving Depth on would make
    // the scene camera go on producing depth after the effect is gone.
    EXPECT_EQ(scene->depthTextureMode(), engine::DepthTextureMode::None) << "restored";
    component->SetEnabled(true);
    ASSERT_NE(component->renderTexture, nullptr);
    EXPECT_NE(component->renderTexture, first);
    EXPECT_EQ(component->renderTexture->width(), 512);
    EXPECT_TRUE(rippleGo->activeSelf());
    EXPECT_EQ(scene->depthTextureMode(), engine::DepthTextureMode::Depth);
}

TEST_F(WaterRippleTest, WithoutItsRippleCameraItStillEnables) {
    Wire(false);
    EXPECT_TRUE(component->isActiveAndEnabled());
    ASSERT_NE(component->renderTexture, nullptr);
    EXPECT_EQ(ripple->targetTexture(), nullptr) << "no camera is pointed at it";
    RunFrames(1);
    // The water shader declares no properties, so the material has this one only if the component
    // has set it.
    EXPECT_FALSE(water->sharedMaterial()->HasProperty("_RenderTexture")) << "nothing fed without a ripple camera";
}

}  // namespace
}  // namespace Qolibs
