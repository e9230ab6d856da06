// Clicks on a link label: a click on a link reaches the callback with its id and text, a click
// on plain text does not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/support/PointerFixture.h"
#include "engine/ui/LinkText.h"
#include "ui/behaviour/RichLabelLink.h"

namespace Qolibs {
namespace {

class RichLabelLinkTest : public engine::testing::PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("label");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(&canvas->rectTransform());
        rect->SetSizeDelta({600, 100});
        label = object->AddComponent<engine::LinkText>();
        label->SetText("plain <link=\"a1\">go there</link> end");
        links = object->AddComponent<RichLabelLink>();
        links->SetEventCall([this](const engine::Vector2&, const engine::Vector2& local, const std::string& id,
                                   const std::string& text) { heard = id + ":" + text + (local.x != 0 ? "" : "?"); });
        RunFrames(1);
    }
    // The screen point at the middle of a UTF-16 unit's quad (overlay canvas, scale 1, centred).
    engine::Vector2 UnitCentre(int unit) const {
        const auto& verts = label->cachedTextGenerator().verts();
        const auto& a = verts[static_cast<size_t>(unit) * 4];
        const auto& c = verts[static_cast<size_t>(unit) * 4 + 2];
        return {400 + (a.position.x + c.position.x) / 2, 300 + (a.position.y + c.position.y) / 2};
    }
    void Click(engine::Vector2 point) {
        engine::PointerEventData data;
        data.position = point;
        links->OnPointerClick(data);
    }

    engine::LinkText* label = nullptr;
    RichLabelLink* links = nullptr;
    std::optional<std::string> heard;
};

TEST_F(RichLabelLinkTest, LinkTagsTakeNoRoomAndKeepTheirRecords) {
    EXPECT_EQ(label->text(), "plain go there end");
    ASSERT_EQ(label->linkInfo().size(), 1u);
    EXPECT_EQ(label->linkInfo()[0].id, "a1");
    EXPECT_EQ(label->linkInfo()[0].firstUnit, 6);
    EXPECT_EQ(label->linkInfo()[0].unitCount, 8);
}

TEST_F(RichLabelLinkTest, OnlyAClickOnALinkCallsBack) {
    Click(UnitCentre(1));
    EXPECT_FALSE(heard);
    EXPECT_EQ(label->FindIntersectingLink(UnitCentre(7), nullptr), 0);
    Click(UnitCentre(7));
    EXPECT_EQ(heard, "a1:go there");
}

}  // namespace
}  // namespace Qolibs
