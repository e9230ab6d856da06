// Shortening a label to its rectangle: checked against what the label's own layout shows.
#include "ui/TextExtension.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/font/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Qolibs {
namespace {

class TextExtensionTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform().SetParent(&canvas->transform());
        rect = label->AddComponent<engine::RectTransform>();
        text = label->AddComponent<engine::Text>();
        text->SetFontSize(20);
        text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    }

    // How many UTF-16 units of `value` the label shows at its current size.
    int VisibleUnits(const std::string& value) {
        const engine::Rect area = text->GetPixelAdjustedRect();
        engine::TextGenerator generator;
        generator.Populate(engine::Utf16FromUtf8(value), text->GetGenerationSettings({area.width, area.height}));
        return generator.characterCountVisible();
    }

    engine::RectTransform* rect = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(TextExtensionTest, ALabelShowsWhatFitsAndGivesTheRestToAnEllipsis) {
    rect->SetSizeDelta({400, 30});
    TextExtension::SetTextWithElipsis(*text, "short");
    EXPECT_EQ(text->text(), "short");

    // Two lines where one fits: the second line is cut and one more unit gives way to "...".
    const std::string twoLines = "first line\nsecond line";
    const int visible = VisibleUnits(twoLines);
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, static_cast<int>(twoLines.size()));
    TextExtension::SetTextWithElipsis(*text, twoLines);
    EXPECT_EQ(text->text(), twoLines.substr(0, visible - 1) + "...");
}

TEST_F(TextExtensionTest, NothingVisibleLeavesTheEllipsisAlone) {
    rect->SetSizeDelta({400, 1});  // shorter than one line
    ASSERT_EQ(VisibleUnits("abc"), 0);
    TextExtension::SetTextWithElipsis(*text, "abc");
    EXPECT_EQ(text->text(), "...");
}

TEST_F(TextExtensionTest, ACutNeverSeparatesASurrogatePair) {
    // "a", U+1F600 (two units), then a word the width cannot take: the first line ends with the
    // pair, and dropping one unit more would leave half of it, so the whole character goes.
    const std::string firstLine = "a\xF0\x9F\x98\x80";
    const std::string value = firstLine + "bbbbbbbbbbbbbbbbbbbb";
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    engine::TextGenerator generator;
    const float width = generator.GetPreferredWidth(engine::Utf16FromUtf8(firstLine), text->GetGenerationSettings({0, 0}));
    rect->SetSizeDelta({width + 1, 30});
    ASSERT_EQ(VisibleUnits(value), 3);  // a and the pair
    TextExtension::SetTextWithElipsis(*text, value);
    EXPECT_EQ(text->text(), "a...");
}

}  // namespace
}  // namespace Qolibs
