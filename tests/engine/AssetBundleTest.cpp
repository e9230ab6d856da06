/*
 * Checks asset bundles from bytes on disk to live engine objects. The tests build a bundle in
 * memory with BundleFormat::Write, save it to a temporary directory, open it through AssetBundle
 * and load assets or scenes by name; the template test at the end works on JSON alone. Scenes,
 * navigation meshes and shaders are reached through static engine calls rather than through the
 * bundle, so a bundle has to be open before its scenes are asked for, and the tests unload with
 * true to take the loaded objects away again.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/MediaAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/support/TempDir.h"

namespace {

using engine::AssetBundle;
using engine::AssetKind;
using engine::BundleFormat;

class AssetBundleTest : public engine::testing::SceneFixture {
protected:
    // The temporary stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is handed to a loader. Binary mode keeps newline bytes
    // inside a bundle from being translated, which would change its length on some platforms.
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // One entry each of text, texture and scene. The order matters to the test that corrupts the
    // index by position: "a.txt" has to stay first and keep its five letters.
    std::string Bundle() {
        return BundleFormat::Write({{"a.txt", AssetKind::Text, "alpha"},
                                    {"icon.png", AssetKind::Texture, "pixels"},
                                    {"level.unity", AssetKind::Scene, R"({"roots": [{"name": "Level"}, {"name": "Sun"}]})"}});
    }
    engine::testing::TempDir dir;
};

// The length has to match exactly, not just be sufficient: the same bytes open at one offset and
// are refused at the other.
TEST_F(AssetBundleTest, ABundleOpensOnlyWhereItFillsTheRestOfItsFile) {
    const std::string bundle = Bundle();
    const std::string plain = Write("plain.k", bundle);
    // The eight bytes in front are the bundle's own first eight, so at offset 0 the file starts
    // like a real bundle and only the rest of it disagrees. At offset 8 the complete bundle runs
    // exactly to the end of the file.
    const std::string prefixed = Write("prefixed.k", bundle.substr(0, 8) + bundle);
    EXPECT_NE(AssetBundle::LoadFromFile(plain, 0), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile(plain, 8), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile(prefixed, 0), nullptr);
    EXPECT_NE(AssetBundle::LoadFromFile(prefixed, 8), nullptr);
    // One missing byte is enough for a refusal, even though the start of the bundle is intact.
    EXPECT_EQ(AssetBundle::LoadFromFile(Write("cut.k", bundle.substr(0, bundle.size() - 1)), 0), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile(Write("garbage.k", std::string(100, 'x')), 0), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile((dir.path() / "none.k").string(), 0), nullptr);
    // An index entry pointing past the end is refused, not read.
    std::string broken = bundle;
    // The sum gives index 35, and its 5 is the length of "a.txt", so renaming the first entry
    // moves the byte. A top byte of 0x7F makes the offset far larger than this small bundle.
    broken[20 + 2 + 5 + 1 + 7] = '\x7F';  // the top byte of the first entry's offset
    EXPECT_EQ(BundleFormat::ReadIndex(broken), std::nullopt);
}

TEST_F(AssetBundleTest, AssetsAreTypedSharedAndDieWithAFullUnload) {
    auto bundle = AssetBundle::LoadFromFile(Write("b.k", Bundle()));
    ASSERT_NE(bundle, nullptr);
    const auto text = bundle->LoadAsset<engine::TextAsset>("a.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "alpha");
    // A second load hands back the same object, not an equal copy, and an untyped load shares it
    // with the typed one.
    EXPECT_EQ(bundle->LoadAsset("a.txt"), text);
    // The name exists, but a texture asked for as a sprite gives null; the next line shows that
    // the entry itself loads.
    EXPECT_EQ(bundle->LoadAsset<engine::Sprite>("icon.png"), nullptr);
    EXPECT_NE(bundle->LoadAsset<engine::Texture2D>("icon.png"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    // Scenes are listed without their extension: "level.unity" is reported as "level", the name
    // the scene manager is given in the later tests.
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"level"});

    auto kept = AssetBundle::LoadFromFile(Write("c.k", Bundle()));
    const auto survivor = kept->LoadAsset("a.txt");
    // Unloading with false closes the bundle to further loads but leaves the assets already handed
    // out alive; unloading with true, below, ends those as well.
    kept->Unload(false);
    EXPECT_TRUE(engine::IsAlive(survivor));
    EXPECT_EQ(kept->LoadAsset("a.txt"), nullptr);
    bundle->Unload(true);
    // The local is const and cannot turn null by itself, so the end of the asset's life is only
    // visible through IsAlive.
    EXPECT_FALSE(engine::IsAlive(text));
}

TEST_F(AssetBundleTest, AsynchronousOpensAndLoadsCompleteOnTheNextFrameOrWhenAskedFor) {
    const std::string path = Write("b.k", Bundle());
    auto open = AssetBundle::LoadFromFileAsync(path, 0);
    EXPECT_FALSE(open->isDone());
    RunFrames(1);
    EXPECT_TRUE(open->isDone());
    auto bundle = open->assetBundle();
    ASSERT_NE(bundle, nullptr);
    auto load = bundle->LoadAssetAsync("a.txt");
    EXPECT_FALSE(load->isDone());
    // Asking for the asset finishes the request on the spot. No frame runs between the isDone
    // check above and the one below, so nothing else could have completed it.
    EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAsset>(load->asset())->text(), "alpha");  // demanded: at once
    EXPECT_TRUE(load->isDone());
    bundle->Unload(true);

    // Offset 3 leaves the bundle misaligned with its file, so the open fails. A failed request
    // still counts as done, with a null bundle as its result, so code that waits on isDone does
    // not wait forever.
    auto early = AssetBundle::LoadFromFileAsync(path, 3);
    EXPECT_EQ(early->assetBundle(), nullptr);
    EXPECT_TRUE(early->isDone());
}

TEST_F(AssetBundleTest, ASceneWithANavigationMeshReplacesTheMeshBefore) {
    // A flat square from (0,0,0) to (4,0,4): twelve numbers make four vertices, and two triangles
    // share the diagonal between vertices 0 and 2. The text is a bare key and value because it is
    // spliced into the scene's JSON object below.
    const std::string floor =
        R"("navMesh": {"vertices": [0,0,0, 0,0,4, 4,0,4, 4,0,0], "triangles": [0,1,2, 0,2,3], "areas": [0, 0]})";
    auto bundle = AssetBundle::LoadFromFile(Write("nav.k", BundleFormat::Write({
        {"yard.unity", AssetKind::Scene, R"({"roots": [{"name": "Yard"}], )" + floor + "}"},
        {"broken.unity", AssetKind::Scene, R"({"roots": [], "navMesh": {"vertices": [0, 0]}})"}})));
    engine::testing::LogRecorder log;
    // Removes a mesh that may be left from earlier, so that the sample below can only succeed on
    // the yard's own mesh.
    engine::NavMesh::Clear();
    ASSERT_TRUE(engine::SceneManager::LoadScene("yard", engine::SceneLoadMode::Additive));
    engine::NavMeshHit hit;
    // The point is the centre of the square, on the edge the two triangles share, well within the
    // search distance of 0.5.
    EXPECT_TRUE(engine::NavMesh::SamplePosition({2, 0, 2}, hit, 0.5f, engine::NavMesh::kAllAreas));
    // A scene whose mesh is broken still loads; it leaves no mesh and says why.
    EXPECT_TRUE(engine::SceneManager::LoadScene("broken", engine::SceneLoadMode::Additive));
    // Both loads are additive, yet the yard's mesh does not outlive the second one: a scene that
    // carries a navMesh key displaces the old mesh even if its own cannot be built. Two numbers
    // are too few for one vertex of three.
    EXPECT_FALSE(engine::NavMesh::HasMesh());
    // The recorder has been listening since before the yard was loaded, so a count of one also
    // shows that the good mesh logged no error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    bundle->Unload(true);
}

TEST_F(AssetBundleTest, SceneLoadsHoldAtNinetyPercentUntilActivationIsAllowed) {
    auto bundle = AssetBundle::LoadFromFile(Write("s.k", Bundle()));
    auto load = engine::SceneManager::LoadSceneAsync("level", engine::SceneLoadMode::Additive);
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        // Progress is read before the frame runs, so the first entry is 0 and the fourth, after
        // three frames, is 0.9. The remaining passes show the value holding there while activation
        // is forbidden.
        seen.push_back(load->progress());
        EXPECT_FALSE(load->isDone());
        RunFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
    // Six frames have passed and the data counts as loaded, but no object of the scene exists
    // before activation.
    EXPECT_EQ(engine::GameObject::Find("Level"), nullptr);
    load->SetAllowSceneActivation(true);
    // Allowing activation only lifts the hold; the scene comes to life in the next frame, not
    // inside the setter.
    EXPECT_FALSE(load->isDone());
    RunFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(engine::GameObject::Find("Sun"), nullptr);

    auto unload = engine::SceneManager::UnloadSceneAsync("level");
    RunFrames(1);
    EXPECT_TRUE(unload->isDone());
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Sun"), nullptr);
    // An unknown scene gives no operation at all, so callers have to test the pointer before they
    // wait on it.
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("nowhere", engine::SceneLoadMode::Single), nullptr);
    bundle->Unload(true);
    engine::SceneManager::Reset();
}

TEST_F(AssetBundleTest, SpritesFindTheirTextureAndMaterialsTheirShaderInTheSameBundle) {
    // A PNG header of a 64 x 32 image.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0\0\0\0\0", 33);
    auto bundle = AssetBundle::LoadFromFile(Write(
        "ui.k", BundleFormat::Write({{"atlas.png", AssetKind::Texture, png},
                                     {"icon.sprite", AssetKind::Sprite, R"({"texture": "atlas.png", "pixelsPerUnit": 50})"},
                                     {"glow.shader", AssetKind::Shader, R"({"name": "Test/Glow"})"},
                                     {"glow.mat", AssetKind::Material, R"({"shader": "Test/Glow", "floats": {"_Power": 3}})"}})));
    ASSERT_NE(bundle, nullptr);
    const auto sprite = bundle->LoadAsset<engine::Sprite>("icon.sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), bundle->LoadAsset<engine::Texture2D>("atlas.png"));
    // The sprite's JSON names no rectangle, so it covers the whole texture. The size comes from
    // the image header alone, 0x40 = 64 wide and 0x20 = 32 high, as no pixel data follows it.
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 64, 32}));
    const auto shader = bundle->LoadAsset<engine::Shader>("glow.shader");
    // Shaders are found by the name inside their JSON, "Test/Glow", not by the entry name
    // "glow.shader". The material refers to its shader by that same inner name.
    EXPECT_EQ(engine::Shader::Find("Test/Glow"), shader);
    const auto material = bundle->LoadAsset<engine::Material>("glow.mat");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), shader);
    EXPECT_EQ(material->GetFloat("_Power"), 3);
    bundle->Unload(true);
    // A full unload also takes the shader out of the lookup by name, so Find does not return a
    // dead one.
    EXPECT_EQ(engine::Shader::Find("Test/Glow"), nullptr);
}

}  // namespace

namespace {

TEST_F(AssetBundleTest, AnimationAssetsAreReadFromJsonAndBrokenOnesLoadAsNothingWithAnError) {
    auto bundle = AssetBundle::LoadFromFile(Write(
        "anim.k", BundleFormat::Write({{"idle.anim", AssetKind::Animation, R"({"name": "Idle", "length": 2, "loop": true})"},
                                       {"hero.controller", AssetKind::Controller, R"({"layers": [{"name": "L", "states": [{"name": "Idle", "clip": "Idle"}]}]})"},
                                       {"bind.asset", AssetKind::Data, R"({"type": "Nobody", "fields": {"x": 1}})"},
                                       {"broken.anim", AssetKind::Animation, "{not json"},
                                       {"dangling.controller", AssetKind::Controller, R"({"layers": [{"name": "L", "defaultState": "X"}]})"}})));
    // The bundle opens although two of its entries are broken: contents are parsed when an asset
    // is loaded, not when the file is opened.
    ASSERT_NE(bundle, nullptr);
    const auto clip = bundle->LoadAsset<engine::AnimationClip>("idle.anim");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Idle");
    EXPECT_TRUE(clip->isLooping());
    const auto controller = bundle->LoadAsset<engine::AnimatorController>("hero.controller");
    ASSERT_NE(controller, nullptr);
    // The controller keeps the clip's name as text; it matches the name inside idle.anim, not the
    // entry name.
    EXPECT_EQ(controller->layers().at(0).states.at(0).clipName, "Idle");
    EXPECT_EQ(bundle->LoadAsset<engine::DataAsset>("bind.asset")->fields().at("x"), 1);
    // Recording starts after the good loads, so the two errors counted below belong to the two
    // broken entries. One is not JSON at all; the other parses but names a default state "X" that
    // its layer does not have.
    engine::testing::LogRecorder log;
    EXPECT_EQ(bundle->LoadAsset("broken.anim"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("dangling.controller"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

// A placement past float's range is refused with the reader's error instead of being cast.
TEST_F(AssetBundleTest, TemplatePlacementsOutsideFloatRangeAreRefused) {
    // The largest float is about 3.4e38. These numbers are beyond it but fit a double, so they
    // pass the JSON parser and have to be caught where they are narrowed. The second row checks
    // the negative side.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"name": "Far", "position": [1e39, 0, 0]})", "position needs a finite number within float's range"},
        {R"({"name": "Huge", "scale": [1, -1e300, 1]})", "scale needs a finite number within float's range"},
        {R"({"name": "Wide", "rect": {"sizeDelta": [1e40, 1]}})", "sizeDelta needs a finite number within float's range"},
    };
    for (const auto& c : cases) {
        // Built outside the try block because construction is expected to succeed; the refusal
        // comes from Instantiate.
        const engine::ObjectTemplate made("t.prefab", c.json);
        try {
            made.Instantiate();
            ADD_FAILURE() << c.json << " was placed";
        } catch (const nlohmann::json::type_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
    // An ordinary placement with a fraction and a negative number still works, so the range check
    // does not refuse too much.
    const engine::ObjectTemplate near("t.prefab", R"({"name": "Near", "position": [3.5, 0, -1]})");
    ASSERT_NE(near.Instantiate(), nullptr);
}

}  // namespace
