/*
 * Turns a string and its style into a mesh of quads, one colour and texture position per vertex.
 * Setters that change something mark the vertices and the layout dirty through Changed.
 * UpdateGeometry refills the renderer's mesh through OnPopulateMesh, and the preferred sizes ask
 * the same generator with settings built the same way. An enabled text also listens for rebuilt
 * font textures, since its vertices point into them.
 */
#include "engine/ui/Text.h"

#include <span>

#include "engine/assets/FieldTable.h"
#include "engine/font/FontRegistry.h"
#include "engine/font/Utf8.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
using TextChanges = ChangeStamp<struct TextChangesTag>;

// The stamp belongs to the type and not to one text, so it is bumped before it is read.
std::uint64_t NewTextVersion() {
    TextChanges::Bump();
    return TextChanges::Current();
}
}  // namespace

Text::Text() : mTextVersion(NewTextVersion()) { SetColor({0.2f, 0.2f, 0.2f, 1}); }

void Text::SetText(std::string text) {
    if (mText == text) return;
    mText = std::move(text);
    // Only a change of the string takes a new version; the other setters just mark the text dirty.
    mTextVersion = NewTextVersion();
    Changed();
}

const std::shared_ptr<Font>& Text::font() const {
    // The default is looked up at first use and then kept. It can still be null, which callers
    // check.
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
    // A text outside a canvas is generated at scale 1.
    return own ? own->scaleFactor() : 1;
}

// Measuring and drawing both build their settings here and differ only in the extents they pass,
// so a new style field has to be added in this one place.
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
    // The generator measures at the canvas scale, and the division takes that out again: 150 at a
    // scale of 1.5 is a width of 100.
    return mGenerator.GetPreferredWidth(Utf16FromUtf8(mText), self.GetGenerationSettings({0, 0})) / scale;
}

float Text::preferredHeight() const {
    auto& self = const_cast<Text&>(*this);
    const float scale = self.pixelsPerUnit();
    // The present width goes in because wrapping decides how many lines there are to measure.
    const TextGenerationSettings settings = self.GetGenerationSettings({self.GetPixelAdjustedRect().width, 0});
    return mGenerator.GetPreferredHeight(Utf16FromUtf8(mText), settings) / scale;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    // The mesh is already cleared, so a text without a font draws nothing.
    if (!font()) return;
    const Rect area = GetPixelAdjustedRect();
    // Generating may itself rebuild the font texture and call back into this text. The flag makes
    // OnFontTextureRebuilt ignore that, or the text would mark itself dirty while it is being
    // built.
    mPopulating = true;
    mGenerator.Populate(Utf16FromUtf8(mText), GetGenerationSettings({area.width, area.height}));
    mPopulating = false;

    // Vertices come in scaled pixels; this brings them back to the units of the rectangle.
    const float unitsPerPixel = 1 / mGenerator.pixelsPerUnit();
    const std::vector<TextVertex>& verts = mGenerator.verts();
    // Written in place, runs of one colour converted once: a quad built aside and copied in stalls
    // on reloading its stores.
    const auto bytes = [](const glm::vec4& color) { return Color32::From(Color{color.r, color.g, color.b, color.a}); };
    // Starts from the first vertex so that colour and bytes agree before the loop; an empty list
    // must not be indexed.
    glm::vec4 lastColor = verts.empty() ? glm::vec4(0) : verts[0].color;
    Color32 lastBytes = bytes(lastColor);
    // Takes whole quads only: 10 vertices would give two quads, and the last two would be left
    // out.
    for (std::size_t first = 0; first + 4 <= verts.size(); first += 4) {
        const std::span<UIVertex, 4> quad = vertices.AddQuad();
        for (std::size_t c = 0; c < 4; ++c) {
            const TextVertex& from = verts[first + c];
            if (from.color != lastColor) {
                lastColor = from.color;
                lastBytes = bytes(from.color);
            }
            quad[c].position = Vector3(from.position * unitsPerPixel);
            quad[c].color = lastBytes;
            quad[c].uv0 = Vector4(from.uv.x, from.uv.y);
        }
    }
}

// A text's mesh runs to four vertices a character, a copy of it costing about what its fill
// does: it is built in the storage of the mesh it replaces, taken from the renderer and handed
// back, instead of aside and copied in.
void Text::UpdateGeometry() {
    UIMesh mesh;
    // The renderer holds the empty mesh until the second swap returns the filled one.
    canvasRenderer().SwapMesh(mesh);
    VertexHelper vertices;
    vertices.Swap(mesh);
    // Needed here as well as in OnPopulateMesh, which is skipped for a rectangle of negative size;
    // the old text would otherwise stay in the mesh.
    vertices.Clear();
    const Rect r = rectTransform().rect();
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vertices);
    // Modifiers run even when no text was generated, and see an empty mesh then.
    ApplyMeshModifiers(vertices);
    // The swaps are undone in reverse: the vertices go back into the mesh first, then the mesh to
    // the renderer.
    vertices.Swap(mesh);
    canvasRenderer().SwapMesh(mesh);
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    // The handler captures a bare pointer to this text, so the token must be kept for OnDisable to
    // end the subscription.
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
    // The glyphs have moved within the texture but kept their sizes, so the layout is not marked.
    // The member is read directly: a text that has not asked for its font yet has nothing to redo.
    if (!mPopulating && mFont.get() == &rebuilt) SetVerticesDirty();
}

// Asking for the name also settles the default font, so a text with none set gives the default's
// name.
std::string Text::fontName() const { return font() ? font()->name() : std::string(); }

void Text::SetFontName(const std::string& name) {
    // An unknown name leaves the present font in place.
    if (auto found = FontRegistry::Get(name)) SetFont(std::move(found));
}

const FieldTable<Text>& Text::Fields() {
    static const auto table = FieldTable<Text>()
                                  .Include(MaskableGraphic::Fields())
                                  .Property("font", &Text::fontName, &Text::SetFontName)
                                  .Property("text", &Text::text, &Text::SetText)
                                  .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
                                  .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
                                  .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
                                  .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
                                  .Property("alignment", &Text::alignment, &Text::SetAlignment)
                                  .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
                                  .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow);
    return table;
}

}  // namespace engine
