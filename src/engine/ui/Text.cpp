#include "engine/ui/Text.h"

#include <typeinfo>

#include "engine/assets/ComponentFactory.h"
#include "engine/font/FontRegistry.h"
#include "engine/font/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { SetColor({0.2f, 0.2f, 0.2f, 1}); }

void Text::SetText(std::string text) {
    if (mText == text) return;
    mText = std::move(text);
    Changed();
}

const std::shared_ptr<Font>& Text::font() const {
    if (!mFont) mFont = FontRegistry::Default();
    return mFont;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (mFont == font) return;
    mFont = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (mFontSize == size) return;
    mFontSize = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (mFontStyle == style) return;
    mFontStyle = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (mLineSpacing == spacing) return;
    mLineSpacing = spacing;
    Changed();
}

void Text::SetSupportRichText(bool richText) {
    if (mRichText == richText) return;
    mRichText = richText;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (mAlignment == alignment) return;
    mAlignment = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mHorizontalOverflow == mode) return;
    mHorizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mVerticalOverflow == mode) return;
    mVerticalOverflow = mode;
    Changed();
}

float Text::pixelsPerUnit() {
    const Canvas* own = canvas();
    return own ? own->scaleFactor() : 1;
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) {
    TextGenerationSettings settings;
    settings.font = font();
    settings.fontSize = mFontSize;
    settings.fontStyle = mFontStyle;
    settings.color = color().glm();
    settings.lineSpacing = mLineSpacing;
    settings.richText = mRichText;
    settings.textAnchor = mAlignment;
    settings.horizontalOverflow = mHorizontalOverflow;
    settings.verticalOverflow = mVerticalOverflow;
    settings.generationExtents = extents.glm();
    settings.pivot = rectTransform().pivot().glm();
    settings.scaleFactor = pixelsPerUnit();
    return settings;
}

// The layout interface reads sizes through const access; the canvas lookup behind the scale
// factor only caches.
float Text::preferredWidth() const {
    auto& self = const_cast<Text&>(*this);
    const float scale = self.pixelsPerUnit();
    return mGenerator.GetPreferredWidth(Utf16FromUtf8(mText), self.GetGenerationSettings({0, 0})) / scale;
}

float Text::preferredHeight() const {
    auto& self = const_cast<Text&>(*this);
    const float scale = self.pixelsPerUnit();
    const TextGenerationSettings settings = self.GetGenerationSettings({self.GetPixelAdjustedRect().width, 0});
    return mGenerator.GetPreferredHeight(Utf16FromUtf8(mText), settings) / scale;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    if (!font()) return;
    const Rect area = GetPixelAdjustedRect();
    mPopulating = true;
    mGenerator.Populate(Utf16FromUtf8(mText), GetGenerationSettings({area.width, area.height}));
    mPopulating = false;

    const float unitsPerPixel = 1 / mGenerator.pixelsPerUnit();
    const std::vector<TextVertex>& verts = mGenerator.verts();
    for (std::size_t first = 0; first + 4 <= verts.size(); first += 4) {
        std::array<UIVertex, 4> quad;
        for (std::size_t c = 0; c < 4; ++c) {
            const TextVertex& from = verts[first + c];
            quad[c].position = Vector3(from.position * unitsPerPixel);
            quad[c].color = Color32::From(Color{from.color.r, from.color.g, from.color.b, from.color.a});
            quad[c].uv0 = Vector4(from.uv.x, from.uv.y);
        }
        vertices.AddUIVertexQuad(quad);
    }
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    mRebuiltToken = Font::textureRebuilt().Subscribe([this](const Font& rebuilt) { OnFontTextureRebuilt(rebuilt); });
}

void Text::OnDisable() {
    Font::textureRebuilt().Unsubscribe(mRebuiltToken);
    MaskableGraphic::OnDisable();
}

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::OnFontTextureRebuilt(const Font& rebuilt) {
    if (!mPopulating && mFont.get() == &rebuilt) SetVerticesDirty();
}

void Text::RegisterTemplateType() {
    using Json = nlohmann::json;
    ComponentFactory::Instance().Register(
        "Text",
        [](GameObject& target, const Json& fields) {
            auto* text = target.AddComponent<Text>();
            if (!text) return;
            if (const auto font = fields.find("font"); font != fields.end() && font->is_string()) {
                if (auto found = FontRegistry::Get(font->get<std::string>())) text->SetFont(std::move(found));
            }
            if (const auto c = fields.find("color"); c != fields.end() && c->is_array() && c->size() == 4) {
                text->SetColor(
                    {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()});
            }
            text->SetRaycastTarget(fields.value("raycastTarget", text->raycastTarget()));
            text->SetText(fields.value("text", std::string()));
            text->SetFontSize(fields.value("fontSize", text->fontSize()));
            text->SetFontStyle(static_cast<FontStyle>(fields.value("fontStyle", 0)));
            text->SetLineSpacing(fields.value("lineSpacing", text->lineSpacing()));
            text->SetSupportRichText(fields.value("supportRichText", text->supportRichText()));
            text->SetAlignment(static_cast<TextAnchor>(fields.value("alignment", 0)));
            text->SetHorizontalOverflow(static_cast<HorizontalWrapMode>(fields.value("horizontalOverflow", 0)));
            text->SetVerticalOverflow(static_cast<VerticalWrapMode>(fields.value("verticalOverflow", 0)));
        },
        [](Component& component) -> std::optional<Json> {
            const auto* text = dynamic_cast<const Text*>(&component);
            // Only the exact type: a subclass registers itself.
            if (text == nullptr || typeid(*text) != typeid(Text)) return std::nullopt;
            const Color& c = text->color();
            Json fields{{"color", {c.r, c.g, c.b, c.a}},
                        {"raycastTarget", text->raycastTarget()},
                        {"text", text->text()},
                        {"fontSize", text->fontSize()},
                        {"fontStyle", static_cast<int>(text->fontStyle())},
                        {"lineSpacing", text->lineSpacing()},
                        {"supportRichText", text->supportRichText()},
                        {"alignment", static_cast<int>(text->alignment())},
                        {"horizontalOverflow", static_cast<int>(text->horizontalOverflow())},
                        {"verticalOverflow", static_cast<int>(text->verticalOverflow())}};
            if (text->font()) fields["font"] = text->font()->name();
            return fields;
        });
}

}  // namespace engine
