// The engine pieces screen passes lean on: hide flags on objects and assets, the render-target
// format table, the quad primitive, and copies that keep their source's filter mode at the call.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

class ScreenPassSupportTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Graphics::ClearFrame();
        SystemInfo::ResetRenderTextureFormats();
    }
    void TearDown() override {
        SystemInfo::ResetRenderTextureFormats();
        Graphics::ClearFrame();
        Scene::DestroyAll();
        SceneFixture::TearDown();
    }
};

TEST_F(ScreenPassSupportTest, HideFlagsAreKeptOnObjectsAndAssets) {
    GameObject* object = GameObject::Create("hidden");
    EXPECT_EQ(object->hideFlags(), HideFlags::None);
    object->SetHideFlags(HideFlags::HideAndDontSave);
    EXPECT_EQ(object->hideFlags(), HideFlags::HideAndDontSave);
    EXPECT_TRUE(HasHideFlags(object->hideFlags(), HideFlags::HideInHierarchy | HideFlags::DontSave));

    RenderTexture texture(4, 4, 0);
    texture.SetHideFlags(HideFlags::DontSave);
    EXPECT_TRUE(HasHideFlags(texture.hideFlags(), HideFlags::DontSaveInBuild));
    EXPECT_FALSE(HasHideFlags(texture.hideFlags(), HideFlags::HideInHierarchy));
}

TEST_F(ScreenPassSupportTest, RenderTextureFormatsAreSupportedUntilMarkedOtherwise) {
    for (auto format : {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBHalf, RenderTextureFormat::RHalf}) {
        EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(format));
    }
    SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::ARGBHalf, false);
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::ARGBHalf, true);
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
}

TEST_F(ScreenPassSupportTest, QuadPrimitiveHasASharedQuadMeshAndARenderer) {
    GameObject* first = GameObject::CreatePrimitive(PrimitiveType::Quad);
    GameObject* second = GameObject::CreatePrimitive(PrimitiveType::Quad);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Quad");
    ASSERT_NE(first->GetComponent<MeshRenderer>(), nullptr);
    auto* filter = first->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->vertices().size(), 4U);
    EXPECT_EQ(filter->sharedMesh()->triangles().size(), 6U);
    EXPECT_EQ(filter->sharedMesh()->bounds().size, Vector3(1, 1, 0));
    EXPECT_EQ(second->GetComponent<MeshFilter>()->sharedMesh(), filter->sharedMesh());
}

TEST_F(ScreenPassSupportTest, CopiesKeepTheSourceFilterModeAtTheCall) {
    auto source = std::make_shared<RenderTexture>(8, 8, 0);
    auto destination = std::make_shared<RenderTexture>(8, 8, 0);
    source->SetFilterMode(FilterMode::Point);
    Graphics::Blit(source, destination);
    source->SetFilterMode(FilterMode::Bilinear);
    Graphics::Blit(source, destination);
    ASSERT_EQ(Graphics::blits().size(), 2U);
    EXPECT_EQ(Graphics::blits()[0].sourceFilter, FilterMode::Point);
    EXPECT_EQ(Graphics::blits()[1].sourceFilter, FilterMode::Bilinear);
}

}  // namespace
}  // namespace engine
