// A canvas under another draws at its root's scale and placement: its scale factor, and the texts
// and pixel snapping that read it, are those of the root.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class NestedCanvasScaleTest : public SceneFixture {
protected:
    // A root canvas scaled with the screen to an uneven factor, and a nested canvas filling it.
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1000, 700);
        root = GameObject::Create("root")->AddComponent<Canvas>();
        auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({800, 600});
        scaler->SetMatchWidthOrHeight(0.5f);
        GameObject* inner = GameObject::Create("nested");
        auto* rect = inner->AddComponent<RectTransform>();
        rect->SetParent(&root->transform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        nested = inner->AddComponent<Canvas>();
    }
    template <class T>
    static T* Add(Canvas* canvas, const Vector2& size, const Vector2& position) {
        GameObject* object = GameObject::Create("graphic");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(&canvas->transform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object->AddComponent<T>();
    }
    static Text* AddLabel(Canvas* canvas) {
        auto* text = Add<Text>(canvas, {333.3f, 120}, {10.4f, -20.7f});
        text->SetFontSize(27);
        text->SetText("The quick brown fox jumps over the lazy dog");
        return text;
    }

    Canvas* root = nullptr;
    Canvas* nested = nullptr;
};

TEST_F(NestedCanvasScaleTest, ATextUnderANestedCanvasMeasuresAndDrawsAsTheSameTextBesideIt) {
    root->SetPixelPerfect(true);
    Text* beside = AddLabel(root);
    Text* under = AddLabel(nested);
    Canvas::ForceUpdateCanvases();
    ASSERT_NE(root->scaleFactor(), 1);
    EXPECT_EQ(nested->scaleFactor(), root->scaleFactor());
    EXPECT_EQ(under->pixelsPerUnit(), beside->pixelsPerUnit());
    EXPECT_EQ(under->preferredWidth(), beside->preferredWidth());
    EXPECT_EQ(under->preferredHeight(), beside->preferredHeight());
    EXPECT_EQ(under->GetPixelAdjustedRect(), beside->GetPixelAdjustedRect());
    EXPECT_EQ(under->canvasRenderer().mesh(), beside->canvasRenderer().mesh());
}

TEST_F(NestedCanvasScaleTest, ANestedCanvasIgnoresItsOwnScaleUntilItIsARootAgain) {
    nested->SetScaleFactor(5);
    nested->gameObject()->AddComponent<CanvasScaler>()->SetScaleFactor(3);
    const float rootScale = root->scaleFactor();
    EXPECT_EQ(nested->scaleFactor(), rootScale);
    // Without a scaler the root's own factor is the one that counts.
    Object::DestroyImmediate(root->gameObject()->GetComponent<CanvasScaler>());
    root->SetScaleFactor(2);
    EXPECT_EQ(nested->scaleFactor(), 2);
    // Its root switched off, or taken out, the canvas is a root and its own scaler counts.
    root->SetEnabled(false);
    EXPECT_EQ(nested->scaleFactor(), 3);
    // A canvas that comes to an object between them while the root is off nests it, until it goes.
    auto* middle = GameObject::Create("middle")->AddComponent<RectTransform>();
    middle->SetParent(&root->transform());
    nested->transform().SetParent(middle);
    EXPECT_TRUE(nested->isRootCanvas());
    Canvas* between = middle->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(&nested->rootCanvas(), between);
    Object::DestroyImmediate(between);
    EXPECT_TRUE(nested->isRootCanvas());
    root->SetEnabled(true);
    EXPECT_EQ(&nested->rootCanvas(), root);
    nested->transform().SetParent(nullptr);
    EXPECT_EQ(nested->scaleFactor(), 3);
}

TEST_F(NestedCanvasScaleTest, AGraphicUnderANestedCanvasSnapsToPixelsAsItsRootIsPlaced) {
    struct Case {
        RenderMode mode;
        // Whether a graphic beside the nested canvas moves to whole pixels.
        bool snaps;
    };
    for (const Case c : {Case{RenderMode::ScreenSpaceOverlay, true}, Case{RenderMode::ScreenSpaceCamera, true},
                         Case{RenderMode::WorldSpace, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetUp();
        auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform().SetPosition({3, -2, -10});
        root->SetRenderMode(c.mode);
        root->SetWorldCamera(camera);
        root->SetPixelPerfect(true);
        root->rectTransform().SetSizeDelta({800, 600});
        Image* beside = Add<Image>(root, {33.3f, 12.2f}, {10.37f, -20.71f});
        Image* under = Add<Image>(nested, {33.3f, 12.2f}, {10.37f, -20.71f});
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(beside->GetPixelAdjustedRect() != beside->rectTransform().rect(), c.snaps);
        EXPECT_EQ(under->GetPixelAdjustedRect(), beside->GetPixelAdjustedRect());
    }
}

// The scale is asked for every frame and kept between asks: it must follow the root's scaler as
// it goes and comes, and the root as the canvas moves to another one.
TEST_F(NestedCanvasScaleTest, TheScaleFollowsTheRootsScalerAsItComesAndGoesAndTheRootAsItChanges) {
    const float uneven = nested->scaleFactor();
    EXPECT_NE(uneven, 1.0f);
    Object::DestroyImmediate(root->gameObject()->GetComponent<CanvasScaler>());
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 1.0f);
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(3);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 3.0f);
    Canvas* other = GameObject::Create("other root")->AddComponent<Canvas>();
    other->SetScaleFactor(2);
    nested->transform().SetParent(&other->transform());
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
}

}  // namespace
}  // namespace engine::testing
