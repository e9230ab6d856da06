// Mesh types and the id allocators behind instances, groups, paths and skeletons: reuse order,
// limits, refused releases, the built-in meshes, registry keys and blend keywords.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture2D.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/InstanceIDGenerator.h"
#include "gpu_instancing/MeshType.h"
#include "gpu_instancing/MeshTypeKey.h"
#include "gpu_instancing/SkeletonIDMap.h"
#include "gpu_instancing/Texture2MeshType.h"

namespace GPUInstance {
namespace {

using engine::Material;
using engine::Mesh;
using engine::SkinWeights;
using engine::Vector2;
using engine::Vector3;

using checks::ExpectError;

TEST(InstanceIDGeneratorTest, ReleasedIdsComeBackFirstInFirstOutBeforeNewOnes) {
    InstanceIDGenerator ids;
    EXPECT_EQ(ids.GetNewID(), 1);
    EXPECT_EQ(ids.GetNewID(), 2);
    EXPECT_EQ(ids.GetNewID(), 3);
    // Released with the higher id first. Handing out the lowest free id, or the one released last,
    // would give 1 next instead of 2.
    ids.ReleaseID(2);
    ids.ReleaseID(1);
    EXPECT_EQ(ids.InstanceCount(), 1);
    EXPECT_EQ(ids.GetNewID(), 2);
    EXPECT_EQ(ids.GetNewID(), 1);
    // The queue of released ids is empty again, so numbering goes on after 3.
    EXPECT_EQ(ids.GetNewID(), 4);
    // The highest id ever handed out, while InstanceCount() gives those in use; after the two
    // releases above the count was 1 although the highest id was 3.
    EXPECT_EQ(ids.MaxAllocatedID(), 4);
    EXPECT_EQ(ids.InstanceCount(), 4);
}

TEST(InstanceIDGeneratorTest, RefusedReleasesChangeNothing) {
    InstanceIDGenerator ids;
    ids.GetNewID();
    ids.GetNewID();
    // Leaves 2 in use and 1 free, which makes 1 the candidate for a second release.
    ids.ReleaseID(1);
    struct Case {
        std::int32_t id;
        const char* message;
    };
    // Ids above 2, the highest handed out, are too large. Zero, a negative id and the already free
    // 1 share the other message.
    for (const Case& c : std::vector<Case>{{3, "Errorm input id is too large!"},
                                           {INT_MAX, "Errorm input id is too large!"},
                                           {0, "Invalid id realease attempt onto id queue"},
                                           {-4, "Invalid id realease attempt onto id queue"},
                                           {1, "Invalid id realease attempt onto id queue"}})
        ExpectError([&] { ids.ReleaseID(c.id); }, c.message);
    EXPECT_EQ(ids.InstanceCount(), 1);
    EXPECT_FALSE(ids.IsInUse(1));
    EXPECT_TRUE(ids.IsInUse(2));
    EXPECT_EQ(ids.GetNewID(), 1);
    EXPECT_EQ(ids.GetNewID(), 3) << "the refused second release did not queue 1 twice";
}

TEST(InstanceIDGeneratorTest, NewIdsStopAtTheLimit) {
    // With a limit of 2, ids 1 and 2 are the only ones there can be.
    InstanceIDGenerator groups(2);
    groups.GetNewID();
    groups.GetNewID();
    ExpectError([&] { groups.GetNewID(); }, "Error, reached maximum allowed ID!");
    // The refused request is not counted.
    EXPECT_EQ(groups.InstanceCount(), 2);
    groups.ReleaseID(1);
    // The limit applies to new ids only; a returned one can still be handed out when the limit has
    // been reached.
    EXPECT_EQ(groups.GetNewID(), 1);
    // Without an argument the limit is one below the largest 32-bit signed value.
    EXPECT_EQ(InstanceIDGenerator().MaxAllowedID(), 2147483646);
}

// The ids run 32, 64, 96 and so on, one multiple of the bone count for each skeleton. Zero is not
// among them.
TEST(SkeletonIDMapTest, IdsAreMultiplesOfTheBoneCountReusedOldestFirst) {
    SkeletonIDMap map(32);
    EXPECT_EQ(map.GetNewSkeletonID(), 32);
    EXPECT_EQ(map.GetNewSkeletonID(), 64);
    EXPECT_EQ(map.GetNewSkeletonID(), 96);
    map.ReleaseSkeletonID(64);
    EXPECT_EQ(map.NumSkeletonInstances(), 2);
    // The returned 64 comes before the new 128.
    EXPECT_EQ(map.GetNewSkeletonID(), 64);
    EXPECT_EQ(map.GetNewSkeletonID(), 128);
    // 33 is not a multiple of 32, and 0 and -32 are not positive, so these three can never be ids.
    // 160 is 5 times 32 and well formed, but the highest id handed out is 128.
    for (const auto& [id, message] : std::vector<std::pair<int, const char*>>{{33, "Error, incorrect skeleton id!"},
                                                                              {0, "Error, incorrect skeleton id!"},
                                                                              {-32, "Error, incorrect skeleton id!"},
                                                                              {160, "Error, input skeleton id does not exist."}})
        ExpectError([&] { map.ReleaseSkeletonID(id); }, message);
    map.ReleaseSkeletonID(96);
    // 96 is a proper id that is no longer in use, so the second release gets the message for a
    // missing id and not the one for a malformed id.
    ExpectError([&] { map.ReleaseSkeletonID(96); }, "Error, input skeleton id does not exist.");
    // 32, 64 and 128 are left; the refused releases took nothing away.
    EXPECT_EQ(map.NumSkeletonInstances(), 3);
    map.Dispose();
    EXPECT_EQ(map.NumSkeletonBones(), 0);
    EXPECT_EQ(map.NumSkeletonInstances(), 0);
    // A map made without a bone count has no valid ids, so it refuses even 32.
    ExpectError([&] { SkeletonIDMap().ReleaseSkeletonID(32); }, "Error, incorrect skeleton id!");
}

// Corners are not shared between faces, because each face needs its own normal and texture
// coordinates: 6 faces with 4 corners make 24 vertices, and 6 faces with 2 triangles make 36
// indices.
TEST(BaseMeshLibraryTest, TheCubeHasFourCornersAFaceWithTheirOwnNormalAndTextureCoordinates) {
    const auto cube = BaseMeshLibrary::CreateDefault();
    EXPECT_EQ(cube->name(), "DefaultMesh");
    ASSERT_EQ(cube->vertices().size(), 24u);
    ASSERT_EQ(cube->triangles().size(), 36u);
    // Corners 0 and 2 lie diagonally opposite, so the two of them pin down where the face is and
    // how far it reaches.
    struct Face {
        Vector3 normal, corner0, corner2;
    };
    const std::vector<Face> faces = {{{0, 0, 1}, {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
                                     {{0, 0, -1}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}},
                                     {{1, 0, 0}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                     {{-1, 0, 0}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}},
                                     {{0, 1, 0}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                     {{0, -1, 0}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}};
    // These go round the edge of the face. The planes below number their corners row by row
    // instead, so their coordinates come in another order.
    const std::vector<Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(cube->vertices()[4 * f], faces[f].corner0) << f;
        EXPECT_EQ(cube->vertices()[4 * f + 2], faces[f].corner2) << f;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(cube->normals()[4 * f + k], faces[f].normal) << f;
            EXPECT_EQ(cube->uv()[4 * f + k], uv[k]) << f;
            // Every corner lies on its face's plane.
            EXPECT_FLOAT_EQ(Vector3::Dot(cube->vertices()[4 * f + k], faces[f].normal), 0.5f) << f << "/" << k;
        }
        // Both triangles of a face use the diagonal from corner 0 to corner 2; for face 1 the
        // indices are 4, 5, 6 and 4, 6, 7.
        const std::vector<int> triangles(cube->triangles().begin() + 6 * f, cube->triangles().begin() + 6 * f + 6);
        EXPECT_EQ(triangles, (std::vector<int>{4 * f, 4 * f + 1, 4 * f + 2, 4 * f, 4 * f + 2, 4 * f + 3}));
    }
    // Bounds are given as centre and size, so corners from -0.5 to 0.5 give a size of 1.
    EXPECT_EQ(cube->bounds(), (engine::Bounds{{0, 0, 0}, {1, 1, 1}}));
}

TEST(BaseMeshLibraryTest, ThePlanesLieInTheXyPlaneOneOrTwoSided) {
    const auto plane = BaseMeshLibrary::CreatePlane();
    EXPECT_EQ(plane->name(), "Plane");
    const std::vector<Vector3> corners = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    const std::vector<Vector2> uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(plane->vertices(), corners);
    EXPECT_EQ(plane->uv(), uv);
    EXPECT_EQ(plane->normals(), std::vector<Vector3>(4, {0, 0, 1}));
    // Seen from +z both triangles run counter-clockwise, from (-0.5, -0.5) to (0.5, -0.5) to
    // (-0.5, 0.5) for the first.
    EXPECT_EQ(plane->triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(plane->bounds(), (engine::Bounds{{0, 0, 0}, {1, 1, 0}}));

    const auto both = BaseMeshLibrary::CreatePlane2Sides();
    EXPECT_EQ(both->name(), "Plane");
    ASSERT_EQ(both->vertices().size(), 8u);
    // The back repeats the four corners and texture coordinates of the front, so v % 4 finds the
    // expected value for both; only the normal is turned round.
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(both->vertices()[v], corners[v % 4]);
        EXPECT_EQ(both->uv()[v], uv[v % 4]);
        EXPECT_EQ(both->normals()[v], (v < 4 ? Vector3{0, 0, 1} : Vector3{0, 0, -1}));
    }
    // The second side swaps two indices in each triangle, 4, 5, 6 against 0, 2, 1, which turns its
    // winding the other way.
    EXPECT_EQ(both->triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 5, 6, 6, 5, 7}));
}

// The shader registry is shared by the whole process, so it is cleared before and after each test:
// none sees shaders left by an earlier one or leaves its own behind.
class MeshTypeTest : public testing::Test {
protected:
    void SetUp() override { engine::Shader::ResetRegistry(); }
    void TearDown() override { engine::Shader::ResetRegistry(); }

    // A mesh counts as skinned only with both parts, so this gives the plane one weight entry for
    // each of its four vertices and one bind pose.
    static std::shared_ptr<Mesh> SkinnedMesh() {
        auto mesh = BaseMeshLibrary::CreatePlane();
        mesh->SetBoneWeights(std::vector<engine::BoneWeight>(4, engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}));
        mesh->SetBindposes({engine::Matrix4x4::identity()});
        return mesh;
    }
    // The type is registered under the given material but draws with a copy of it. The material
    // must not be null, because it is copied before the constructor can check it. The argument
    // offset is five ints for each group, so group 3 starts at 15.
    static MeshType Make(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, std::uint16_t group = 3) {
        auto drawn = Material::CopyOf(*material);
        return MeshType(std::move(mesh), material, group, MeshTypeData(5 * group, group, drawn), engine::ShadowCastingMode::Off, false);
    }
};

TEST_F(MeshTypeTest, TheDefaultMaterialIsTheInstancedShaderWithInstancingOn) {
    const auto material = BaseMaterialLibrary::CreateDefault();
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_EQ(material->shader()->shaderName(), "Instanced/instancemeshdefault");
    // Creating the material has to put its shader into the registry, which SetUp emptied just
    // before.
    EXPECT_EQ(engine::Shader::Find("Instanced/instancemeshdefault"), material->shader());
    // There is no keyword for three bones, so a weight of 3 has to make do with one of these.
    EXPECT_EQ(material->shader()->keywords(), (std::set<std::string>{"Blend1", "Blend2", "Blend4"}));
    EXPECT_TRUE(material->enableInstancing());
}

TEST_F(MeshTypeTest, ConstructionRefusesMissingArgumentsAndMaterialsWithoutInstancing) {
    const auto mesh = BaseMeshLibrary::CreateDefault();
    const auto material = BaseMaterialLibrary::CreateDefault();
    ExpectError([&] { Make(nullptr, material); }, "Error, null args");
    // Calls the constructor directly, since Make would copy from the null material first.
    ExpectError([&] { MeshType(mesh, nullptr, 1, {}, engine::ShadowCastingMode::On, true); }, "Error, null args");
    // The same shader in a new material, which has instancing off until someone turns it on.
    auto plain = std::make_shared<Material>(material->shader());
    ExpectError([&] { Make(mesh, plain); }, "Error, input material must enable instancing");

    const MeshType type = Make(mesh, material, 7);
    EXPECT_TRUE(type.Initialized());
    EXPECT_EQ(type.groupID(), 7);
    // 5 ints times group 7 is 35, and at 4 bytes an int that is 140 bytes.
    EXPECT_EQ(type.mData().argsIntOffset, 35);
    EXPECT_EQ(type.mData().argsByteOffset(), 140);
    // The bounds of the type are a fixed, very large box, not the cube's own bounds of size 1.
    EXPECT_EQ(type.bounds(), (engine::Bounds{{0, 0, 0}, {100000, 100000, 100000}}));
    EXPECT_EQ(type.castShadows(), engine::ShadowCastingMode::Off);
    EXPECT_FALSE(type.receiveShadows());
    // Four bones is the starting value even for a mesh that is not skinned.
    EXPECT_EQ(type.SkinWeight(), SkinWeights::FourBones);
}

// Keys compare the mesh and material objects themselves, not their contents. A key built from the
// type therefore has to use the registered material; with the drawn copy, a lookup by the caller's
// material would miss the type.
TEST_F(MeshTypeTest, AKeyFromAMeshTypeUsesTheRegisteredMaterialNotTheDrawnCopy) {
    const auto mesh = BaseMeshLibrary::CreateDefault();
    const auto material = BaseMaterialLibrary::CreateDefault();
    const MeshType type = Make(mesh, material);
    const MeshTypeKey fromType(type);
    EXPECT_EQ(fromType, MeshTypeKey(mesh, material));
    EXPECT_FALSE(fromType == MeshTypeKey(mesh, type.mData().InstancedMaterial));
    EXPECT_FALSE(fromType == MeshTypeKey(BaseMeshLibrary::CreateDefault(), material)) << "equal geometry is another mesh";
    // Pins the formula. The value comes from pointers, so it changes from run to run and is
    // computed here rather than written out.
    EXPECT_EQ(fromType.Hash(), 31 * std::hash<std::shared_ptr<Mesh>>{}(mesh) + std::hash<std::shared_ptr<Material>>{}(material) + 15283);
    std::unordered_set<MeshTypeKey> registry = {fromType, MeshTypeKey(mesh, material)};
    // Equal keys have to hash alike, or the set would hold both.
    EXPECT_EQ(registry.size(), 1u);
}

TEST_F(MeshTypeTest, BlendWeightsEnableTheirKeywordOnTheDrawnCopyAndKeepEarlierOnes) {
    MeshType type = Make(SkinnedMesh(), BaseMaterialLibrary::CreateDefault());
    ASSERT_TRUE(type.IsSkinnedMesh());
    const auto& drawn = *type.mData().InstancedMaterial;
    struct Case {
        SkinWeights weights;
        std::set<std::string> keywords;
    };
    // The cases run in order on one type, and the keywords add up. Two bones turn on Blend2, 3
    // falls back to Blend2 and adds nothing, Unlimited adds Blend4 and OneBone adds Blend1.
    for (const Case& c : std::vector<Case>{{SkinWeights::TwoBones, {"Blend2"}},
                                           {static_cast<SkinWeights>(3), {"Blend2"}},
                                           {SkinWeights::Unlimited, {"Blend2", "Blend4"}},
                                           {SkinWeights::OneBone, {"Blend1", "Blend2", "Blend4"}}}) {
        type.SetBlendWeights(c.weights);
        // The value is kept as it was given, so 3 reads back as 3 although it draws with Blend2.
        EXPECT_EQ(type.SkinWeight(), c.weights);
        EXPECT_EQ(drawn.shaderKeywords(), c.keywords) << static_cast<int>(c.weights);
    }
    const auto& declared = drawn.shader()->keywords();
    // std::includes needs both ranges sorted, which std::set provides.
    EXPECT_TRUE(std::includes(declared.begin(), declared.end(), drawn.shaderKeywords().begin(),
                              drawn.shaderKeywords().end()))
        << "every keyword enabled is one the instanced shader is built for";
    EXPECT_TRUE(type.shared_material()->shaderKeywords().empty()) << "the registered material stays untouched";
}

TEST_F(MeshTypeTest, OnlyAMeshWithBoneWeightsAndBindPosesIsSkinned) {
    const auto material = BaseMaterialLibrary::CreateDefault();
    auto weightsOnly = BaseMeshLibrary::CreatePlane();
    weightsOnly->SetBoneWeights(std::vector<engine::BoneWeight>(4));
    auto posesOnly = BaseMeshLibrary::CreatePlane();
    posesOnly->SetBindposes({engine::Matrix4x4::identity()});
    // One mesh has neither part and the other two have one each; none of them may pass as skinned.
    for (const auto& mesh : {BaseMeshLibrary::CreatePlane(), weightsOnly, posesOnly}) {
        MeshType type = Make(mesh, material);
        EXPECT_FALSE(type.IsSkinnedMesh());
        ExpectError([&] { type.SetBlendWeights(SkinWeights::TwoBones); }, "Error, this MeshType does not support blend weights!");
        // The refused call leaves the starting value in place.
        EXPECT_EQ(type.SkinWeight(), SkinWeights::FourBones);
    }
}

TEST_F(MeshTypeTest, DisposeDropsEverythingAndAnOversizedOffsetOverflows) {
    MeshType type = Make(SkinnedMesh(), BaseMaterialLibrary::CreateDefault());
    type.Dispose();
    EXPECT_FALSE(type.Initialized());
    EXPECT_EQ(type.shared_mesh(), nullptr);
    EXPECT_EQ(type.shared_material(), nullptr);
    EXPECT_EQ(type.mData().InstancedMaterial, nullptr);
    // The mesh is gone by now, so this has to answer false without reading it.
    EXPECT_FALSE(type.IsSkinnedMesh());

    // INT_MAX / 4 is 536870911, and four times that is 2147483644, which still fits into an int.
    EXPECT_EQ(MeshTypeData(INT_MAX / 4, 1, nullptr).argsByteOffset(), INT_MAX / 4 * 4);
    // One more gives 2147483648, one above INT_MAX, and has to raise instead of wrapping round.
    EXPECT_THROW(MeshTypeData(INT_MAX / 4 + 1, 1, nullptr).argsByteOffset(), OverflowError);
    // The lower end: -536870913 times 4 is -2147483652, which is below INT_MIN.
    EXPECT_THROW(MeshTypeData(INT_MIN / 4 - 1, 1, nullptr).argsByteOffset(), OverflowError);
}

TEST_F(MeshTypeTest, EachTextureGetsItsOwnMaterialCopy) {
    const auto mesh = BaseMeshLibrary::CreatePlane();
    const auto material = BaseMaterialLibrary::CreateDefault();
    // A setting that marks the source material, so the test can see that the copies carry its
    // values over.
    material->SetFloat("_Cutoff", 0.5f);
    const std::vector<std::shared_ptr<engine::Texture>> textures = {std::make_shared<engine::Texture2D>("a", 2, 2),
                                                                    std::make_shared<engine::Texture2D>("b", 4, 4)};
    const auto keys = Texture2MeshType::Textures2MeshType(textures, mesh, material);
    ASSERT_EQ(keys.size(), 2u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].mesh_key, mesh);
        // Each key needs its own material, because the material holds the texture; a shared one
        // would end up with the last texture for all keys.
        ASSERT_NE(keys[i].material_key, material);
        EXPECT_EQ(keys[i].material_key->GetTexture("_MainTex"), textures[i]);
        EXPECT_EQ(keys[i].material_key->GetFloat("_Cutoff"), 0.5f);
        EXPECT_TRUE(keys[i].material_key->enableInstancing());
    }
    // The textures went into the copies only, so the caller's material still has none.
    EXPECT_EQ(material->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(Texture2MeshType::Textures2MeshType({}, mesh, material).empty());
    // With no textures there is nothing to copy, so a null material passes; it is refused only
    // when a texture needs a copy of it.
    EXPECT_TRUE(Texture2MeshType::Textures2MeshType({}, mesh, nullptr).empty());
    ExpectError([&] { Texture2MeshType::Textures2MeshType(textures, mesh, nullptr); }, "Error, null args");
}

}  // namespace
}  // namespace GPUInstance
