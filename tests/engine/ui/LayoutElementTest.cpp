// A layout element's set sizes outrank the graphics' own answers, and a content-size fitter on
// the object follows a change at the next canvas update.
#include "engine/ui/LayoutElement.h"

#include <gtest/gtest.h>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

using Axis = RectTransform::Axis;

// A graphic that asks for 30 high, as a one-line text would.
class LineGraphic final : public MaskableGraphic, public ILayoutElement {
public:
    float preferredWidth() const override { return 120; }
    float preferredHeight() const override { return 30; }
};

class LayoutElementTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        cell = GameObject::Create("cell");
        cell->AddComponent<RectTransform>()->SetParent(&canvas->transform());
        cell->AddComponent<LineGraphic>();
        fitter = cell->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        element = cell->AddComponent<LayoutElement>();
    }
    float Height() const { return RectTransform::Of(*cell).rect().height; }

    GameObject* cell = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
};

TEST_F(LayoutElementTest, SetSizesOutrankTheGraphicAndUnsetOnesLeaveItsAnswer) {
    struct Case {
        float minHeight, preferredHeight;
        float answer;
    };
    const Case cases[] = {
        {-1, -1, 30},   // no opinion: the graphic decides
        {-1, 100, 100},
        {-1, 10, 10},   // outranks a larger answer of lower priority
        {80, 60, 80},   // never below the minimum
    };
    for (const Case& c : cases) {
        element->SetMinHeight(c.minHeight);
        element->SetPreferredHeight(c.preferredHeight);
        EXPECT_EQ(ContentSizeFitter::GetPreferredSize(*cell, Axis::Vertical), c.answer) << c.preferredHeight;
    }
    EXPECT_EQ(ContentSizeFitter::GetPreferredSize(*cell, Axis::Horizontal), 120) << "width left unset";
    element->SetEnabled(false);
    EXPECT_EQ(ContentSizeFitter::GetPreferredSize(*cell, Axis::Vertical), 30);
}

TEST_F(LayoutElementTest, TheFitterFollowsAChangeAtTheNextCanvasUpdate) {
    element->SetPreferredHeight(100);
    RunFrames(1);
    EXPECT_EQ(Height(), 100);
    element->SetPreferredHeight(60);
    RunFrames(1);
    EXPECT_EQ(Height(), 60);
}

}  // namespace
}  // namespace engine::testing
