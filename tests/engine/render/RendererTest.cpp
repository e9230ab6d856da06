// Renderers' two views of their materials, property overrides, typed shader properties and the
// recorded material state the character components write.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/SpringBone.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/support/SceneFixture.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Checks the data that drawing depends on, with no frame run: materials and their copies, property
// blocks, shader declarations, computed mesh data and component settings. Much of it turns on who
// owns a value, so tests write a value, change the original or the copy, and read the other side
// again. Materials come from shaders registered by name, and the renderers sit on game objects
// made for the test.
class RendererTest : public testing::SceneFixture {
protected:
    static std::shared_ptr<Material> Made(const char* shaderName) {
        return std::make_shared<Material>(Shader::RegisterNamed(shaderName));
    }
};

TEST_F(RendererTest, FirstReadOfMaterialsCopiesSharedOnesOnceAndLeavesTheAssetsAlone) {
    auto* body = GameObject::Create("body")->AddComponent<SkinnedMeshRenderer>();
    const auto skin = Made("Char/Skin");
    skin->SetFloat("_Cutoff", 0.5f);
    // The empty slot must survive copying as an empty slot, so that later slots keep their index.
    body->SetSharedMaterials({skin, nullptr});

    // This read makes the copies; until then the renderer only refers to the shared materials.
    const auto first = body->materials();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], skin);
    EXPECT_EQ(first[0]->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(first[1], nullptr);
    EXPECT_EQ(body->materials()[0], first[0]) << "later reads return the same instances";
    // After that first read the shared view answers with the copies too, so the original asset
    // can't be reached through the renderer any more.
    EXPECT_EQ(body->sharedMaterials()[0], first[0]);

    // Written to the renderer's copy only; the asset keeps its 0.5.
    first[0]->SetFloat("_Cutoff", 1);
    EXPECT_EQ(skin->GetFloat("_Cutoff"), 0.5f);

    const auto other = Made("Char/Other");
    body->SetMaterials({other});
    EXPECT_EQ(body->material(), other) << "written materials are the renderer's own, not copied again";
    // Assigning shared materials makes the renderer forget that it owned its set, so the next read
    // copies again.
    body->SetSharedMaterials({skin});
    EXPECT_NE(body->material(), skin) << "new shared materials are copied on the next read";
}

TEST_F(RendererTest, PropertyBlockIsCopiedInAndOut) {
    auto* renderer = GameObject::Create("r")->AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_Height", 2);
    block.SetColor(Shader::PropertyToID("_RimColor"), Color{1, 0, 0, 1});
    renderer->SetPropertyBlock(block);
    // Changed after the block was handed over, so the renderer must still answer 2.
    block.SetFloat("_Height", 9);

    MaterialPropertyBlock read;
    // Reading a block replaces what it held rather than merging into it, so this value has to be
    // gone afterwards.
    read.SetFloat("_Stale", 1);
    renderer->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_Height"), 2);
    EXPECT_FALSE(read.Has("_Stale"));
    // Set by property id and read by name; both lead to the same entry.
    EXPECT_EQ(read.GetColor("_RimColor").r, 1);
    EXPECT_EQ(read.GetVector("_None").x, 0);
    read.Clear();
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(RendererTest, PropertyIdsAreStableAndNameTheirProperty) {
    const int eye = Shader::PropertyToID("_EyeUv");
    EXPECT_EQ(Shader::PropertyToID("_EyeUv"), eye);
    EXPECT_NE(Shader::PropertyToID("_MouthUv"), eye);
    EXPECT_EQ(Shader::IDToName(eye), "_EyeUv");
    // An id that names nothing gives an empty string.
    EXPECT_EQ(Shader::IDToName(-1), "");
}

TEST_F(RendererTest, DeclaredPropertiesQueuesPlacementsAndWriteCounts) {
    auto shader = Shader::RegisterNamed("Char/Face");
    shader->DeclareProperty("_MatCap_Sampler", ShaderPropertyType::Texture);
    shader->DeclareProperty("_Outline_Width", ShaderPropertyType::Float);
    shader->SetRenderQueue(2450);
    Material material(shader);
    EXPECT_TRUE(material.HasProperty("_Outline_Width")) << "declared, never set";
    EXPECT_FALSE(material.HasProperty("_Missing"));
    // Even a null texture counts as set, so its name joins the list after the declared ones. The
    // float property isn't listed.
    material.SetTexture("_Extra", nullptr);
    EXPECT_EQ(material.GetTexturePropertyNames(), (std::vector<std::string>{"_MatCap_Sampler", "_Extra"}));

    // The material follows its shader's queue until it is given one of its own, and a copy takes
    // that own value along.
    EXPECT_EQ(material.renderQueue(), 2450);
    material.SetRenderQueue(3000);
    EXPECT_EQ(material.renderQueue(), 3000);

    // A texture never set has a scale of 1 by 1.
    EXPECT_EQ(material.GetTextureScale("_EyeTex"), (Vector2{1, 1}));
    material.SetTextureScale("_EyeTex", {0.25f, 0.25f});
    material.SetTextureOffset("_EyeTex", {0.5f, 0.1f});
    const auto copy = Material::CopyOf(material);
    EXPECT_EQ(copy->GetTextureScale("_EyeTex"), (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(copy->GetTextureOffset("_EyeTex"), (Vector2{0.5f, 0.1f}));
    EXPECT_EQ(copy->renderQueue(), 3000);

    // The setters above may have counted as well, so the check compares with this value: one
    // keyword and one int make two more writes.
    const auto before = material.writeCount();
    material.SetKeyword("_DISSOLVE", true);
    material.SetInt("_Frame_OutLine", 1);
    EXPECT_EQ(material.writeCount(), before + 2);
    EXPECT_EQ(material.GetInt("_Frame_OutLine"), 1);
    EXPECT_TRUE(material.IsKeywordEnabled("_DISSOLVE"));
}

TEST_F(RendererTest, ShaderAssetDeclaresTypedPropertiesKeywordsAndItsQueue) {
    // The asset mixes valid entries with a property type the parser doesn't know and a number
    // among the keywords. Each bad entry is dropped alone, and the rest of the asset still loads.
    const Shader shader("face.shader",
                        R"({"name": "Char/FaceAsset", "renderQueue": 2450,
                            "properties": {"_EyeTex": "texture", "_Cutoff": "float", "_Odd": "matrix"},
                            "keywords": ["_RIM", 3, "_DISSOLVE"]})");
    EXPECT_EQ(shader.shaderName(), "Char/FaceAsset");
    EXPECT_EQ(shader.renderQueue(), 2450);
    EXPECT_TRUE(shader.Declares("_Cutoff"));
    EXPECT_FALSE(shader.Declares("_Odd")) << "an unknown type declares nothing";
    EXPECT_EQ(shader.TexturePropertyNames(), (std::vector<std::string>{"_EyeTex"}));
    EXPECT_EQ(shader.keywords(), (std::set<std::string>{"_DISSOLVE", "_RIM"})) << "a keyword that is no text is skipped";
    // Text that isn't JSON still yields a usable shader, with the geometry queue as its default.
    EXPECT_EQ(Shader("plain.shader", "not json").renderQueue(), Shader::kGeometryQueue);
}

TEST_F(RendererTest, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh("quad");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    // The first triangle's edges are (0,1,0) and (1,0,0), whose cross product is (0,0,-1), so the
    // normals point towards negative z. The second names index 9 of only four vertices and must
    // add nothing to vertices 0 and 1.
    mesh.SetTriangles({0, 2, 1, 0, 1, 9});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    EXPECT_EQ(mesh.normals()[0], (Vector3{0, 0, -1}));
    EXPECT_EQ(mesh.normals()[1], (Vector3{0, 0, -1}));
    EXPECT_EQ(mesh.normals()[3], (Vector3{0, 0, 0})) << "a vertex no triangle uses";
    EXPECT_EQ(mesh.name(), "quad");
}

TEST_F(RendererTest, RecalculatedBoundsEncloseTheVerticesAndCopiesKeepTheInstancingFlag) {
    Mesh mesh("box");
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds(), (engine::Bounds{{0, 0, 0}, {0, 0, 0}})) << "no vertices";
    mesh.SetVertices({{1, -2, 3}, {5, 2, 3}, {3, 0, -1}});
    mesh.RecalculateBounds();
    // Bounds are given as centre and size. x runs from 1 to 5, y from -2 to 2 and z from -1 to 3,
    // so the centre is (3,0,1), the size 4 each way and the minimum (1,-2,-1).
    EXPECT_EQ(mesh.bounds(), (engine::Bounds{{3, 0, 1}, {4, 4, 4}}));
    EXPECT_EQ(mesh.bounds().min(), (Vector3{1, -2, -1}));

    // A material without a shader is allowed, and copying one must work too.
    Material material(std::shared_ptr<Shader>{});
    EXPECT_FALSE(material.enableInstancing());
    material.SetEnableInstancing(true);
    EXPECT_TRUE(Material::CopyOf(material)->enableInstancing());
}

TEST_F(RendererTest, SpringBoneAndLodGroupStandInsKeepTheirSettings) {
    auto* root = GameObject::Create("root");
    auto* spring = GameObject::Create("hair")->AddComponent<SpringBone>();
    EXPECT_EQ(spring->m_UpdateRate, 60);
    EXPECT_EQ(spring->m_Damping, 0.1f);
    spring->m_Root = &root->transform();
    spring->SetEnabled(false);
    EXPECT_FALSE(spring->enabled());
    // The bone's link to its root doesn't keep the object alive: once the object is destroyed the
    // link reads as null, so code using the bone has to check it each time.
    Object::DestroyImmediate(root);
    EXPECT_EQ(spring->m_Root.get(), nullptr) << "the root reads as gone with its object";

    auto* lod = GameObject::Create("lod")->AddComponent<LODGroup>();
    lod->SetEnabled(false);
    EXPECT_FALSE(lod->enabled());
}

}  // namespace
}  // namespace engine
