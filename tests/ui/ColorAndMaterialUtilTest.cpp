// Colour conversions through the shared scratch colour, and grey materials on graphics.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ColorUtil.h"
#include "ui/MatUtil.h"
#include "ui/UIDropdownUtil.h"

namespace Qolibs {
namespace {

using engine::Color;

// Fixture for helpers that keep their state in statics. The scratch colour and the grey material
// outlive a test, so what one case leaves there would reach the next without the teardown.
class ColorAndMaterialUtilTest : public engine::testing::SceneFixture {
protected:
    // Drops the shared grey material and puts the scratch colour back to opaque white before the
    // base fixture takes the scene down.
    void TearDown() override {
        MatUtil::mUiGrayMat.reset();
        ColorUtil::mTmp = {1, 1, 1, 1};
        SceneFixture::TearDown();
    }
    // The rect transform goes on before the image, and a null parent leaves the object without
    // one.
    static engine::Image* AddImage(const char* name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>()->SetParent(parent);
        return object->AddComponent<engine::Image>();
    }
};

TEST_F(ColorAndMaterialUtilTest, PackedAndTextColoursDivideTheirBytesBy256) {
    // The bytes are read as red, green, blue, alpha. 0xFF gives 255/256 = 0.99609375, so a full
    // byte stays just under 1, and 0x80 gives 128/256 = 0.5. The int64 keeps the literal positive,
    // as it is too large for a signed 32-bit int.
    EXPECT_EQ(ColorUtil::GetColor(std::int64_t{0xFF000080}), (Color{0.99609375f, 0, 0, 0.5f}));
    EXPECT_EQ(ColorUtil::mTmp, (Color{0.99609375f, 0, 0, 0.5f}));
    EXPECT_EQ(ColorUtil::GetColor("00FF0040"), (Color{0, 0.99609375f, 0, 0.25f}));
    // Hex digits of either case are accepted and whatever follows the first eight characters is
    // ignored.
    EXPECT_EQ(ColorUtil::GetColor("0a0B0c0Dtail"), (Color{10 / 256.f, 11 / 256.f, 12 / 256.f, 13 / 256.f}));
    // Seven digits, a letter beyond F and an empty text all throw instead of yielding a partial
    // colour.
    for (const char* bad : {"00FF004", "00FG0040", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ColorUtil::GetColor(bad), std::invalid_argument);
    }
}

TEST_F(ColorAndMaterialUtilTest, GraphicSettersUseIntegersUnchangedAndKeepTheOtherChannels) {
    engine::Image* image = AddImage("image");
    image->SetColor({0.25f, 0.5f, 0.75f, 1});
    ColorUtil::SetColorA(image, 0);
    EXPECT_EQ(image->color(), (Color{0.25f, 0.5f, 0.75f, 0}));
    // The steps build on one another: alpha is still the 0 set just before, which shows that the
    // three-channel form leaves it alone.
    ColorUtil::SetColor(image, 1, 0, 1);
    EXPECT_EQ(image->color(), (Color{1, 0, 1, 0}));
    ColorUtil::SetColor(image, 0, 1, 0, 1);
    EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(ColorUtil::mTmp, (Color{0, 1, 0, 1}));
    // Packed colours still divide by 256 here: the bytes 00 00 80 80 become 0, 0, 0.5, 0.5.
    ColorUtil::SetColor0X(image, 0x00008080);
    EXPECT_EQ(image->color(), (Color{0, 0, 0.5f, 0.5f}));
    // The HTML form differs from the packed one: FF becomes exactly 1, and a missing alpha means
    // opaque.
    ColorUtil::SetUIColor(image, "#FF0000");
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    // Text that does not parse overwrites the red with transparent black; the earlier colour is
    // not kept.
    ColorUtil::SetUIColor(image, "not a colour");
    EXPECT_EQ(image->color(), (Color{0, 0, 0, 0}));
    EXPECT_THROW(ColorUtil::SetColorR(nullptr, 1), std::invalid_argument);
}

TEST_F(ColorAndMaterialUtilTest, GreyingWithChildrenTakesOnlyActiveGraphics) {
    auto gray = std::make_shared<engine::Material>("UIGray", "");
    MatUtil::SetUIGrayMat(gray);
    engine::Image* root = AddImage("root");
    engine::Image* shown = AddImage("shown", &root->transform());
    engine::Image* hidden = AddImage("hidden", &root->transform());
    hidden->gameObject()->SetActive(false);

    // The flag extends the greying to children. The inactive child is passed over and keeps its
    // own material.
    MatUtil::UIToGray(root->gameObject(), true);
    EXPECT_EQ(root->material(), gray);
    EXPECT_EQ(shown->material(), gray);
    EXPECT_NE(hidden->material(), gray);
    // Without a flag only the given object changes, so the root stays grey while its child returns
    // to the default material.
    MatUtil::UIToEmptyMaterial(shown->gameObject());
    EXPECT_EQ(shown->material(), engine::Graphic::defaultGraphicMaterial());
    EXPECT_EQ(root->material(), gray);
    // An object without a graphic is refused with an exception.
    EXPECT_THROW(MatUtil::UIToGray(engine::GameObject::Create("bare")), std::invalid_argument);
}

TEST_F(ColorAndMaterialUtilTest, AddingAnOptionLeavesTheShownValue) {
    auto* dropdown = engine::GameObject::Create("dropdown")->AddComponent<engine::Dropdown>();
    auto* caption = dropdown->gameObject()->AddComponent<engine::Text>();
    dropdown->SetCaptionText(caption);
    caption->SetText("before");
    // The option joins the list without a refresh of the caption, so a caller who wants the new
    // text shown has to set it separately.
    UIDropdownUtil::AddOptionsLua(dropdown, "first");
    ASSERT_EQ(dropdown->options().size(), 1u);
    EXPECT_EQ(dropdown->options()[0].text, "first");
    EXPECT_EQ(caption->text(), "before");
    EXPECT_THROW(UIDropdownUtil::AddOptionsLua(nullptr, "x"), std::invalid_argument);
}

}  // namespace
}  // namespace Qolibs
