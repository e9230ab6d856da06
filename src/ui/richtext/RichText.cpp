/*
 * Rewrites a label's markup into text the layout can draw, then mends the laid-out mesh and adds
 * child objects. Parse turns mMarkup into m_outputText and records elements, links and underlines
 * by their place in it; OnPopulateMesh lays that out, draws over the elements, and fills the boxes
 * that underlines and OnPointerClick use. Update makes the children afterwards, once
 * m_IsPopulateMeshDone says the element positions are known. The indices rest on one rule: UTF-16
 * unit n of the output owns mesh vertices 4n to 4n+3.
 */
#include "ui/richtext/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "core/log/Debuger.h"
#include "core/text/Utf8.h"
#include "engine/assets/FieldTable.h"
#include "engine/font/CharacterInfo.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumericFormat.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "resources/cache/ResMgr.h"
#include "resources/pool/GOPoolMgr.h"

namespace Qolibs {
namespace {

constexpr const char* kShaderName = "vornek/UI/RichText";
constexpr char16_t kBlock[] = u"\u2587";

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

void AppendAscii(std::u16string& to, std::string_view text) { to.append(text.begin(), text.end()); }

std::u16string Decimal(int value) { return Ascii(std::to_string(value)); }

// A group's text, or nothing when the group did not take part in the match.
std::optional<std::u16string> Group(const MarkupMatch& match, std::u16string_view text, int group) {
    const auto found = match.Group(text, group);
    if (!found) return std::nullopt;
    return std::u16string(*found);
}

// A group without its leading sign, when it took part.
std::u16string Signed(const MarkupMatch& match, std::u16string_view text, int group) {
    const auto found = match.Group(text, group);
    return found && !found->empty() ? std::u16string(found->substr(1)) : std::u16string();
}

// Digits of a tag as a 32-bit int; false when they do not fit.
bool ParseSize(std::u16string_view digits, int& value) {
    // Plain narrowing is enough for digits. A value such as 2147483648 is out of range for
    // from_chars and gives false, as does an empty piece.
    const std::string ascii(digits.begin(), digits.end());
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return error == std::errc() && end == ascii.data() + ascii.size();
}

// The width ratio as the platform prints a single with two decimals: its seven significant
// digits first, then rounded half away from zero (1/8 gives "0.13", 1/200 "0.01"). Most
// elements are square, which needs no printing.
std::string Ratio(int width, int size) {
    if (width == size) return "1.00";
    const float ratio = static_cast<float>(width) / static_cast<float>(size);
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, ratio, std::chars_format::general, 7);
    double shortened = 0;
    std::from_chars(digits, printed.ptr, shortened);
    return engine::NumericFormat::Format(shortened, "F2");
}

std::uint8_t Channel(float value) {
    // Clamped first, as a value outside 0 to 255 would not fit the byte. 0.5 becomes 127.5 and
    // then 128.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

engine::Color32 Bytes(const engine::Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// A layout colour as the mesh carries it.
engine::Color32 Bytes(const glm::vec4& color) {
    return engine::Color32::From(engine::Color{color.r, color.g, color.b, color.a});
}

// Types whose quad in the mesh is a mere placeholder with a child object set over it; their click
// boxes come from the element's size instead of from vertices.
bool ShowsChild(RichText::MatchType type) {
    return type == RichText::MatchType::Texture || type == RichText::MatchType::CustomGo ||
           type == RichText::MatchType::TextEmoji;
}

// A child attached at the label's lower-left corner, its pivot there too.
void AttachAtCorner(engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
}

}  // namespace

void RichText::SetMarkup(std::u16string markup) {
    if (markup == mMarkup) return;
    // No-break spaces keep the layout from wrapping a line at them. The replacement covers the
    // whole markup, tags included.
    if (!m_isAuto) std::replace(markup.begin(), markup.end(), u' ', u'\u00A0');
    mMarkup = std::move(markup);
    // mMarkup must be set before this call, which leads to Parse, and Parse reads mMarkup.
    Text::SetText(FromUtf16(mMarkup));
}

void RichText::SetText(std::string text) { SetMarkup(ToUtf16(text)); }

void RichText::SetEventCall(engine::LuaTable table, engine::LuaFunction call) {
    m_table = std::move(table);
    m_hrefEventCall = std::move(call);
}

void RichText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    // Parsing again here keeps the output in step with the label's font size and colour, which
    // serve as defaults for tags that give none.
    Parse();
}

// ---- Markup ----------------------------------------------------------------------------------

bool RichText::ReadTag(const MarkupMatch& match) {
    MatchResult& result = m_matchResult;
    // One result is reused for the tags in turn, so nothing of the last tag may remain;
    // MarkupColor and AddElementLink read it until the next call.
    result.Reset();
    // The group numbers below fit a six-group pattern; for another one the result stays as Reset
    // left it.
    if (match.groupCount != 6) return true;
    const std::u16string_view markup = mMarkup;
    // A pattern a script sets may leave its first group out of a match: the tag then has no
    // title, and reads as an emoji of no name.
    result.title = Group(match, markup, 1).value_or(u"");
    const std::u16string_view numbers = match.Group(markup, 2).value_or(u"");
    // The pieces between the signs, as far as the third: the first is what stands before the
    // first sign (always empty), the others the height and the width.
    std::array<std::u16string_view, 3> pieces;
    // Traced for |40|60: the pieces are empty, 40 and 60, giving height 40 and width 60. With |40
    // alone the element is 40 square, and with no sizes both are the font size.
    std::size_t count = 0;
    for (std::size_t from = 0; count < pieces.size();) {
        const std::size_t sign = numbers.find(u'|', from);
        pieces[count++] = numbers.substr(from, sign == std::u16string_view::npos ? sign : sign - from);
        if (sign == std::u16string_view::npos) break;
        from = sign + 1;
    }
    result.height = fontSize();
    // False tells Parse to leave the tag in the text as written.
    if (count >= 2 && !ParseSize(pieces[1], result.height)) return false;
    result.width = result.height;
    if (count >= 3 && !ParseSize(pieces[2], result.width)) return false;
    result.color = Signed(match, markup, 4);
    result.url = Signed(match, markup, 5);
    result.link = Signed(match, markup, 6);

    const std::string title = FromUtf16(result.title);
    const auto* manager = RichTextManager::Instance();
    // A reserved title counts just when its parts are there: a hyperlink without a url or link
    // falls through to Emoji and is looked up by its title.
    if (title == manager->HYPER_LINK_SIGN && !result.url.empty() && !result.link.empty()) {
        result.type = MatchType::HyperLink;
    } else if (title == manager->TEXTURE_SIGN && !result.link.empty()) {
        result.type = MatchType::Texture;
    } else if (title == manager->GAMEOBJECT_SIGN && !result.link.empty()) {
        result.type = MatchType::CustomGo;
    } else if (title == manager->TEXT_EMOJI_SIGN && !result.link.empty()) {
        result.type = MatchType::TextEmoji;
    } else {
        result.type = MatchType::Emoji;
    }
    result._color = color();
    if (!result.color.empty()) {
        engine::Color parsed;
        if (engine::ColorUtility::TryParseHtmlString(FromUtf16(result.color), parsed)) result._color = parsed;
    }
    return true;
}

std::u16string RichText::MarkupColor() const {
    // The tag's colour text goes through unchanged, sign included. Otherwise the label's colour is
    // written as eight digits, alpha last: opaque red is #FF0000FF.
    if (!m_matchResult.color.empty()) return m_matchResult.color;
    const engine::Color32 c = Bytes(color());
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string text = u"#";
    for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) {
        text += static_cast<char16_t>(kHex[channel >> 4]);
        text += static_cast<char16_t>(kHex[channel & 15]);
    }
    return text;
}

// The key must be the output's length before this call, since that is where the quad tag begins
// and so which vertices it owns. Size 30 with width 60 is written as size=30 width=2.00, the width
// being a ratio to the size.
void RichText::AddQuadTag(int key, int size, int width, EmojiInfo element) {
    // Written onto the output in place: a tag joined aside makes a string at every piece.
    m_outputText += u"<quad size=";
    AppendAscii(m_outputText, std::to_string(size));
    m_outputText += u" width=";
    AppendAscii(m_outputText, Ratio(width, size));
    m_outputText += u" />";
    m_emojiDic[key] = std::move(element);
}

// The same region goes into both lists: FillBoxes walks m_underlines to fill its boxes, and
// OnPointerClick then finds them through m_hrefs. An element at unit 12 owns vertices 48 to 51.
// One with no url gets no region and does not answer clicks.
void RichText::AddElementLink(int key, MatchType type) {
    if (m_matchResult.url.empty()) return;
    auto region = std::make_shared<HrefInfo>();
    region->type = type;
    region->show = false;
    region->startIndex = 4 * key;
    region->endIndex = 4 * key + 3;
    region->url = m_matchResult.url;
    region->color = m_matchResult._color;
    m_hrefs.push_back(region);
    m_underlines.push_back(region);
}

void RichText::Parse() {
    RichTextManager* manager = RichTextManager::Instance();
    const auto& table = manager->GetConfigData();
    m_outputText.clear();
    m_emojiDic.clear();
    m_hrefs.clear();
    m_underlines.clear();

    MarkupMatcher tags = manager->MatchTags(mMarkup);
    MarkupMatch match;
    // Where the markup not yet carried over begins. A tag skipped by continue leaves it alone, so
    // its text goes over with the next piece or with the tail.
    std::size_t copied = 0;
    while (tags.Next(match)) {
        const bool fits = ReadTag(match);
        const MatchResult& tag = m_matchResult;
        const auto start = static_cast<std::size_t>(match.start[0]);
        const auto upTo = [&] { m_outputText.append(mMarkup, copied, start - copied); };
        if (!fits) continue;
        if (ShowsChild(tag.type)) {
            // A zero size would print its ratio as "NaN" or "Infinity": no quad the layout reads.
            if (tag.height == 0) continue;
            upTo();
            // Taken after upTo, when the output ends exactly where the quad tag will start.
            const int key = static_cast<int>(m_outputText.size());
            EmojiInfo element{tag.type, tag.width, tag.height, {}, {}};
            element.texture.link = tag.link;
            AddQuadTag(key, tag.height, tag.width, std::move(element));
            AddElementLink(key, tag.type);
        } else if (tag.type == MatchType::HyperLink) {
            upTo();
            m_outputText += u"<color=" + MarkupColor() + u">";
            // Counted after the opening colour tag, so the link covers its visible text alone.
            // Text of 4 units starting at unit 20 gives vertices 80 to 95.
            const int first = static_cast<int>(m_outputText.size());
            m_outputText += tag.link;
            const int end = static_cast<int>(m_outputText.size());
            auto link = std::make_shared<HrefInfo>();
            link->type = MatchType::HyperLink;
            link->show = true;
            link->startIndex = 4 * first;
            link->endIndex = 4 * end - 1;
            link->url = tag.url;
            link->color = tag._color;
            link->link = tag.link;
            m_hrefs.push_back(link);
            m_underlines.push_back(link);
            m_outputText += u"</color>";
        } else if (tag.type == MatchType::Emoji) {
            const auto row = table.find(FromUtf16(tag.title));
            // Layout tags such as b or color fit the default tag pattern as well; with no row of
            // that name they pass into the output for the layout to read.
            if (row == table.end()) continue;
            // -1 means no forced size; another value replaces both sides, making the emoji square.
            const int size = m_forceEmojiSize != -1 ? m_forceEmojiSize : tag.height;
            const int width = m_forceEmojiSize != -1 ? m_forceEmojiSize : tag.width;
            if (size == 0) continue;
            upTo();
            const int key = static_cast<int>(m_outputText.size());
            AddQuadTag(key, size, width, EmojiInfo{MatchType::Emoji, width, size, row->second, {}});
            AddElementLink(key, MatchType::Emoji);
        } else {
            continue;
        }
        copied = static_cast<std::size_t>(match.end[0]);
    }
    m_outputText.append(mMarkup, copied);
    // Comes last: underline indices refer to the finished output, where element and link tags have
    // changed length.
    ParseUnderlines();
}

void RichText::ParseUnderlines() {
    MarkupMatcher effects = RichTextManager::Instance()->MatchEffects(m_outputText);
    const std::u16string_view output = m_outputText;
    MarkupMatch match;
    while (effects.Next(match)) {
        if (match.groupCount != 4 || match.Group(output, 1).value_or(u"") != u"UnderLine") continue;
        auto underline = std::make_shared<UnderlineInfo>();
        underline->type = MatchType::None;
        underline->show = true;
        underline->color = color();
        const std::u16string_view colour = match.Group(output, 2).value_or(u"");
        engine::Color parsed;
        if (!colour.empty() && engine::ColorUtility::TryParseHtmlString(FromUtf16(colour), parsed)) {
            underline->color = parsed;
        }
        // Content from unit 30 up to 34 gives vertices 120 to 135. Empty content ends up as a box
        // of no size, for which DrawUnderlines draws nothing.
        underline->startIndex = 4 * match.start[3];
        underline->endIndex = 4 * match.end[3] - 1;
        // Not added to m_hrefs, so an underline alone does not answer clicks.
        m_underlines.push_back(underline);
    }
}

// ---- Sizes -----------------------------------------------------------------------------------

float RichText::preferredWidth() const {
    auto& self = const_cast<RichText&>(*this);
    // Measures the parsed output, not the markup; the generator answers in pixels, and dividing
    // gives the label's units.
    return mGenerator.GetPreferredWidth(m_outputText, self.GetGenerationSettings({0, 0})) / self.pixelsPerUnit();
}

float RichText::preferredHeight() const {
    auto& self = const_cast<RichText&>(*this);
    // The height depends on where lines wrap, so the current width goes in as the limit.
    const auto settings = self.GetGenerationSettings({self.GetPixelAdjustedRect().width, 0});
    return mGenerator.GetPreferredHeight(m_outputText, settings) / self.pixelsPerUnit();
}

engine::Vector2 RichText::GetFontTextureSize() {
    // Parsed first so that the answer fits the markup and settings as they stand now. The height
    // returned is the font size, however many lines there are.
    Parse();
    const auto settings = GetGenerationSettings(GetPixelAdjustedRect().size());
    return {mGenerator.GetPreferredWidth(m_outputText, settings) / pixelsPerUnit(), static_cast<float>(fontSize())};
}

engine::Vector2 RichText::GetRectSize() {
    Parse();
    const engine::Rect area = GetPixelAdjustedRect();
    const auto* fitter = gameObject()->GetComponent<engine::ContentSizeFitter>();
    // With an active fitter, an axis set to its preferred size is measured from the text, without
    // waiting for the fitter to resize the rectangle; another axis keeps the rectangle's size.
    if (fitter == nullptr || !fitter->isActiveAndEnabled()) return area.size();
    using Fit = engine::ContentSizeFitter::FitMode;
    const auto settings = GetGenerationSettings(area.size());
    const float scale = pixelsPerUnit();
    return {fitter->horizontalFit() == Fit::PreferredSize ? mGenerator.GetPreferredWidth(m_outputText, settings) / scale
                                                          : area.width,
            fitter->verticalFit() == Fit::PreferredSize ? mGenerator.GetPreferredHeight(m_outputText, settings) / scale
                                                        : area.height};
}

// ---- Mesh ------------------------------------------------------------------------------------

void RichText::OnPopulateMesh(engine::VertexHelper& vertices) {
    vertices.Clear();
    if (!font()) return;
    // Laying out text can rebuild the font texture; while this flag is up, the handler from
    // OnEnable ignores that event, which would otherwise have the label build its mesh over again.
    // Both ways out below must lower it.
    mPopulating = true;
    mGenerator.Populate(m_outputText, GetGenerationSettings(rectTransform().rect().size()));
    const std::vector<engine::TextVertex>& verts = mGenerator.verts();
    if (verts.empty()) {
        m_IsPopulateMeshDone = false;
        mPopulating = false;
        return;
    }
    const float unitsPerPixel = 1 / mGenerator.pixelsPerUnit();
    // The first vertex is snapped to a pixel and the shift it needed is applied to the whole text,
    // so the letters keep their spacing: 10.3 snapped to 10 moves everything by -0.3.
    const engine::Vector2 first(verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel);
    const engine::Vector2 offset =
        engine::RectTransformUtility::PixelAdjustPoint(first, rectTransform(), canvas()) - first;
    // Elements sit a tenth of the font size lower than laid out: 3 layout pixels at size 30.
    const float drop = 0.1f * static_cast<float>(fontSize());

    const auto place = [&](const engine::TextVertex& from) {
        engine::Vector3 position = engine::Vector3(from.position) * unitsPerPixel;
        position.x += offset.x;
        position.y += offset.y;
        return position;
    };
    // Every quad as the layout drew it, in one pass free of the elements, which are few: they are
    // drawn over afterwards. The layout gives a quad's four vertices one colour, and runs of one
    // colour convert it once; the colour is told from the last by its bits, which convert alike
    // wherever they compare alike, without a float comparison's branches on every vertex.
    const auto sameBits = [](const glm::vec4& a, const glm::vec4& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    glm::vec4 lastColor = verts[0].color;
    engine::Color32 lastBytes = Bytes(verts[0].color);
    // Elements get their quads here too, so a vertex has the same index in the layout and in the
    // mesh; the element pass and FillBoxes depend on it.
    for (std::size_t at = 0; at + 4 <= verts.size(); at += 4) {
        const std::span<engine::UIVertex, 4> quad = vertices.AddQuad();
        if (!sameBits(verts[at].color, lastColor)) {
            lastColor = verts[at].color;
            lastBytes = Bytes(lastColor);
        }
        for (std::size_t slot = 0; slot < 4; ++slot) {
            const engine::TextVertex& from = verts[at + slot];
            quad[slot].color = lastBytes;
            quad[slot].uv0 = engine::Vector4(from.uv.x, from.uv.y);
            quad[slot].position = place(from);
        }
    }
    for (auto& [unit, info] : m_emojiDic) {
        const std::size_t at = 4 * static_cast<std::size_t>(unit);
        if (at + 4 > verts.size()) break;  // in unit order: the rest lie past the laid-out text too
        std::array<engine::UIVertex, 4> quad;
        for (std::size_t slot = 0; slot < 4; ++slot) {
            engine::TextVertex from = verts[at + slot];
            from.position.y -= drop;
            engine::UIVertex& vertex = quad[slot];
            // Read back from the first pass to keep its colour and texture coordinates; the
            // position is worked out afresh from the layout, with the drop.
            vertex = vertices.PopulateUIVertex(static_cast<int>(at + slot));
            vertex.position = place(from);
            if (info.type == MatchType::Emoji) {
                // The tens carry the sprite's numbers above a coordinate between 0 and 1: index 3
                // turns 0.5 into 30.5, and frame 4 turns it into 40.5.
                vertex.uv0.x += static_cast<float>(info.sprite.index * 10);
                vertex.uv0.y += static_cast<float>(info.sprite.frame * 10);
            } else {
                // The placeholder draws nothing; its box's lower-left corner places the child.
                if (slot == 3) info.texture.position = vertex.position;
                // The four corners fall on one point, which leaves no area to draw; slot 3's real
                // place has been kept just before.
                vertex.position = quad[0].position;
            }
        }
        for (std::size_t slot = 0; slot < 4; ++slot) vertices.SetUIVertex(quad[slot], static_cast<int>(at + slot));
    }
    // The boxes need the final element positions, and must be filled before the underline quads
    // are appended, so that those do not count as text.
    FillBoxes(vertices);
    DrawUnderlines(vertices);
    m_IsPopulateMeshDone = true;
    mPopulating = false;
}

void RichText::FillBoxes(const engine::VertexHelper& vertices) {
    const std::vector<engine::UIVertex>& mesh = vertices.mesh().vertices;
    const int count = vertices.currentVertCount();
    // Read in place; an index before the mesh is logged as the helper logs it.
    const auto position = [&](int i) {
        return i >= 0 ? mesh[static_cast<std::size_t>(i)].position : vertices.PopulateUIVertex(i).position;
    };
    for (const auto& entry : m_underlines) {
        entry->boxes.clear();
        if (ShowsChild(entry->type)) {
            // Dividing by 4 gives back the key that AddElementLink multiplied.
            const auto element = m_emojiDic.find(entry->startIndex / 4);
            if (element == m_emojiDic.end()) continue;
            const EmojiInfo& info = element->second;
            entry->boxes.push_back({info.texture.position.x, info.texture.position.y, static_cast<float>(info.width),
                                    static_cast<float>(info.height)});
            continue;
        }
        // Text cut off by the layout has no vertices here, and so gets no boxes.
        if (entry->startIndex >= count) continue;
        engine::Vector3 low = position(entry->startIndex);
        engine::Vector3 high = low;
        float lastY = low.y;
        const auto close = [&] { entry->boxes.push_back(engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y)); };
        // endIndex itself is left out: it is the last character's lower-left corner, and the other
        // three corners already span its box.
        for (int i = entry->startIndex; i < entry->endIndex && i < count; ++i) {
            const engine::Vector3 p = position(i);
            // A quad runs from its upper-left corner round to its lower-left one, so this compares
            // a new top with the last bottom: after a bottom at -30, a top at -35 starts a second
            // box. A link over two lines is thus clickable on both.
            if (i % 4 == 0 && lastY > p.y) {
                // This character starts below the previous one's lower edge: a new line.
                close();
                low = high = p;
            } else {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
                if (i % 4 == 3) lastY = p.y;
            }
        }
        close();
    }
}

void RichText::DrawUnderlines(engine::VertexHelper& vertices) {
    if (m_underlines.empty()) return;
    const std::shared_ptr<engine::Font>& face = font();
    // Glyph data can be read once the character is in the font texture, so it is requested first.
    face->RequestCharactersInTexture(u"_", fontSize(), fontStyle());
    engine::CharacterInfo line;
    face->GetCharacterInfo(U'_', line, fontSize(), fontStyle());
    float thickness = static_cast<float>(std::abs(line.maxY));
    if (thickness == 0) thickness = 1.5f;

    // No strip where the rectangle holds no line.
    mBlockLayout.Populate(kBlock, GetGenerationSettings(rectTransform().rect().size()));
    // A glyph has four vertices; fewer mean the block did not fit. mBlockLayout is separate so
    // that mGenerator keeps the label's own text.
    if (mBlockLayout.verts().size() < 4) return;
    face->RequestCharactersInTexture(kBlock, fontSize(), fontStyle());
    engine::CharacterInfo block;
    face->GetCharacterInfo(kBlock[0], block, fontSize(), fontStyle());
    // The inner half of the block glyph: a solid area of the font texture.
    const float qx = (block.uvTopRight.x - block.uvTopLeft.x) * 0.25f;
    // A quarter is cut from both sides to stay clear of the glyph's edges: from 0.2 to 0.6 the cut
    // is 0.1, and the strip samples 0.3 to 0.5.
    const float qy = (block.uvTopLeft.y - block.uvBottomLeft.y) * 0.25f;
    const std::array<engine::Vector4, 4> uvs{engine::Vector4(block.uvTopLeft.x + qx, block.uvTopLeft.y - qy),
                                             engine::Vector4(block.uvTopRight.x - qx, block.uvTopRight.y - qy),
                                             engine::Vector4(block.uvBottomRight.x - qx, block.uvBottomRight.y + qy),
                                             engine::Vector4(block.uvBottomLeft.x + qx, block.uvBottomLeft.y + qy)};

    for (const auto& entry : m_underlines) {
        // Hidden entries are the clickable elements from AddElementLink.
        if (!entry->show) continue;
        const engine::Color32 colour = Bytes(entry->color);
        for (const engine::Rect& box : entry->boxes) {
            if (box.width <= 0 || box.height <= 0) continue;
            const float x = box.x, y = box.y, w = box.width;
            // The strip hangs one unit below the box: with the box's lower edge at -40 and a
            // thickness of 2, it spans -43 to -41.
            const std::array<engine::Vector3, 4> corners{
                engine::Vector3{x, y - thickness - 1, 0}, engine::Vector3{x + w, y - thickness - 1, 0},
                engine::Vector3{x + w, y - 1, 0}, engine::Vector3{x, y - 1, 0}};
            const std::span<engine::UIVertex, 4> quad = vertices.AddQuad();
            for (std::size_t i = 0; i < 4; ++i) {
                quad[i].position = corners[i];
                quad[i].color = colour;
                quad[i].uv0 = uvs[i];
            }
        }
    }
}

// ---- Inline objects --------------------------------------------------------------------------

void RichText::Update() {
    if (m_IsPopulateMeshDone) {
        // Lowered before the call, so that a mesh built while children are being made is picked up
        // on the next Update.
        m_IsPopulateMeshDone = false;
        ShowInlineObjects();
    }
    // A rebuilt font texture moves its glyphs, and the mesh's texture coordinates no longer fit;
    // the event just marks this, and the new mesh is asked for here.
    if (m_IsFontTextureDirty) {
        m_IsFontTextureDirty = false;
        SetVerticesDirty();
    }
}

void RichText::ReturnChildren() {
    if (m_allEmojiGoList.empty()) return;
    GOPoolMgr* pool = GOPoolMgr::Instance();
    for (const auto& held : m_allEmojiGoList) {
        engine::GameObject* child = held.get();
        if (child == nullptr) continue;
        // Rects given to a fill handler have contents this class did not make, so they are
        // destroyed and not pooled. The others go back under the names by which the Make methods
        // look for them.
        const bool handlerMade = std::any_of(mHandlerRects.begin(), mHandlerRects.end(),
                                             [child](const auto& made) { return made.get() == child; });
        if (handlerMade)
            engine::Object::Destroy(child);
        else
            pool->Recover(child, child->name());
    }
    m_allEmojiGoList.clear();
    mHandlerRects.clear();
}

void RichText::ShowInlineObjects() {
    // The old children go back first, so those with the same link can be taken out of the pool
    // again below.
    ReturnChildren();
    RichTextManager* manager = RichTextManager::Instance();
    for (auto& [key, element] : m_emojiDic) {
        const std::string link = FromUtf16(element.texture.link);
        if (element.type == MatchType::Texture) {
            engine::Image* image = MakeImageChild(link, element);
            element.texture.image = image;
            element.texture.rect = &engine::RectTransform::Of(*image->gameObject());
            m_allEmojiGoList.emplace_back(image->gameObject());
            // With a handler set, the picture is its business, and no sprite is loaded here.
            if (m_emojiFillHandler) {
                m_emojiFillHandler(image, link);
                continue;
            }
            // Sprites are kept by link in the manager, so labels share them. Whatever the load
            // returned is stored, and a later use of the link finds that entry instead of loading
            // again.
            auto known = manager->loadedImgDic.find(link);
            if (known == manager->loadedImgDic.end()) {
                engine::AssetPtr loaded = ResMgr::Ins()->LoadSprite(link);
                ResMgr::Ins()->UnLoad(link);
                known = manager->loadedImgDic.emplace(link, std::move(loaded)).first;
            }
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(known->second);
            if (engine::IsAlive(sprite))
                image->SetSprite(std::move(sprite));
            else
                Debuger::Warning("Sprite加载不到：" + link);
        } else if (element.type == MatchType::CustomGo) {
            if (m_customFillHandler) {
                engine::GameObject* made = MakeCustomRect(link, element);
                m_allEmojiGoList.emplace_back(made);
                // Listed here as well so that ReturnChildren can tell it from a pooled child.
                mHandlerRects.emplace_back(made);
                m_customFillHandler(element.texture.rect.get(), link);
                continue;
            }
            engine::GameObject* child = MakeTemplateChild(link, element);
            if (child == nullptr) {
                Debuger::Warning("预制体加载不到：" + link);
                continue;
            }
            m_allEmojiGoList.emplace_back(child);
        } else if (element.type == MatchType::TextEmoji) {
            engine::GameObject* child = MakeNestedLabelChild(link, element);
            if (child == nullptr) {
                Debuger::Warning("TextEmoji加载不到：" + link);
                continue;
            }
            m_allEmojiGoList.emplace_back(child);
        }
    }
}

void RichText::Place(engine::RectTransform& child, const EmojiInfo& element) {
    child.SetParent(&transform(), false);
    const engine::RectTransform& own = rectTransform();
    const engine::Vector2 size = own.sizeDelta();
    // Mesh positions are measured from the label's pivot, anchored ones from its lower-left
    // corner. With the pivot at the middle of a 200 by 100 label, a position of (-100, -50)
    // becomes (0, 0).
    child.SetAnchoredPosition(
        {element.texture.position.x + own.pivot().x * size.x, element.texture.position.y + own.pivot().y * size.y});
}

engine::Image* RichText::MakeImageChild(const std::string& link, const EmojiInfo& element) {
    const std::string name = "emoji_" + link;
    GOPoolMgr* pool = GOPoolMgr::Instance();
    engine::Image* image = nullptr;
    if (pool->GetCountByName(name) > 0) {
        if (engine::GameObject* pooled = pool->Get(name)) image = pooled->GetComponent<engine::Image>();
    }
    if (image == nullptr) {
        engine::GameObject* made = engine::GameObject::Create(name);
        AttachAtCorner(*made->AddComponent<engine::RectTransform>());
        image = made->AddComponent<engine::Image>();
        // Clicks on the picture go through to the label, whose OnPointerClick handles them.
        image->SetRaycastTarget(false);
    }
    engine::RectTransform& rect = engine::RectTransform::Of(*image->gameObject());
    Place(rect, element);
    // A pooled child may carry the scale and size of its last use, so both are written again.
    rect.SetLocalScale({1, 1, 1});
    rect.SetSizeDelta({static_cast<float>(element.width), static_cast<float>(element.height)});
    return image;
}

// Built new at each call, as ReturnChildren destroys these. The rect is stored in the element,
// from where ShowInlineObjects hands it to the fill handler.
engine::GameObject* RichText::MakeCustomRect(const std::string& link, EmojiInfo& element) {
    engine::GameObject* made = engine::GameObject::Create("custom_" + link);
    auto* rect = made->AddComponent<engine::RectTransform>();
    AttachAtCorner(*rect);
    Place(*rect, element);
    rect->SetSizeDelta({static_cast<float>(element.width), static_cast<float>(element.height)});
    element.texture.rect = rect;
    return made;
}

engine::GameObject* RichText::MakeTemplateChild(const std::string& link, EmojiInfo& element) {
    const std::string name = "custom_" + link;
    GOPoolMgr* pool = GOPoolMgr::Instance();
    // A used child under its custom_ name comes first, then the link itself as the name of the
    // template.
    engine::GameObject* child = pool->GetCountByName(name) > 0 ? pool->Get(name) : pool->Get(link);
    if (child == nullptr) return nullptr;
    // ReturnChildren pools by object name, so this name is what lets the lookup above find the
    // child next time.
    child->SetName(name);
    engine::RectTransform& rect = engine::RectTransform::Of(*child);
    rect.SetPivot({0, 0});
    Place(rect, element);
    // Stretched to the element; an axis the template has no size on keeps its scale.
    const engine::Vector2 own = rect.rect().size();
    // A 100 by 50 template in a 50 by 50 element is scaled by 0.5 and 1; its own size stays as it
    // was.
    rect.SetLocalScale({own.x != 0 ? static_cast<float>(element.width) / own.x : 1,
                        own.y != 0 ? static_cast<float>(element.height) / own.y : 1, 1});
    element.texture.rect = &rect;
    return child;
}

engine::GameObject* RichText::MakeNestedLabelChild(const std::string& link, EmojiInfo& element) {
    const std::string name = "textEmoji_" + link;
    GOPoolMgr* pool = GOPoolMgr::Instance();
    engine::GameObject* child = pool->GetCountByName(name) > 0 ? pool->Get(name) : pool->Get("RichText.prefab");
    if (child == nullptr) return nullptr;
    auto* label = child->GetComponent<RichText>();
    if (label == nullptr) {
        engine::Object::Destroy(child);
        return nullptr;
    }
    child->SetName(name);
    engine::RectTransform& rect = label->rectTransform();
    AttachAtCorner(rect);
    label->SetRaycastTarget(false);
    Place(rect, element);
    rect.SetLocalScale({1, 1, 1});
    rect.SetSizeDelta({static_cast<float>(element.width), static_cast<float>(element.height)});
    element.texture.rect = &rect;
    // The child parses an element tag of its own. Height goes before width, as ReadTag reads them:
    // the link smile at height 40 and width 60 becomes smile|40|60 between the angle signs.
    label->SetMarkup(u"<" + element.texture.link + u"|" + Decimal(element.height) + u"|" + Decimal(element.width) +
                     u">");
    return child;
}

// mMarkup and the output text stay. Dropping the Lua references makes OnPointerClick return at
// once until SetEventCall is used again.
void RichText::Clear() {
    m_emojiDic.clear();
    m_hrefs.clear();
    m_underlines.clear();
    ReturnChildren();
    m_table = {};
    m_hrefEventCall = {};
}

// ---- Clicks ----------------------------------------------------------------------------------

void RichText::OnPointerClick(engine::PointerEventData& eventData) {
    if (!m_table.IsValid() || !m_hrefEventCall.IsValid()) return;
    // The boxes are in the label's local space, so the screen position has to be brought there
    // first.
    const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rectTransform(), eventData.position, eventData.pressEventCamera());
    if (!local) return;
    for (const auto& href : m_hrefs) {
        // A url of one plain space marks a link that is drawn but does not answer clicks.
        if (href->url == u" ") continue;
        for (const engine::Rect& box : href->boxes) {
            if (!box.Contains(*local)) continue;
            std::optional<std::string> link;
            // Parse sets this for hyperlinks alone; a clickable element passes an empty optional.
            if (href->link) link = FromUtf16(*href->link);
            m_hrefEventCall.Invoke(m_table, engine::LuaCopyArg<engine::Vector2>{eventData.position},
                                   engine::LuaCopyArg<engine::Vector2>{*local}, FromUtf16(href->url), link);
            // The first region hit in markup order wins, and one click makes one call.
            return;
        }
    }
}

// ---- Life cycle ------------------------------------------------------------------------------

void RichText::Awake() {
    Text::Awake();
    CheckShader();
}

void RichText::CheckShader() {
    const std::shared_ptr<engine::Material> own = material();
    if (own->shader() && own->shader()->isSupported()) return;
    Debuger::Warning("isSupported为false");
    Debuger::Warning(std::string("尝试加载默认 shader(") + kShaderName + ")");
    std::shared_ptr<engine::Shader> found;
    try {
        // Find may throw as well as return nothing; both end in the last warning instead of
        // breaking Awake.
        found = engine::Shader::Find(kShaderName);
    } catch (const std::exception& e) {
        Debuger::Warning(std::string("找不到 shader(") + kShaderName + ")，" + e.what());
    }
    if (found) {
        own->SetShader(found);
        Debuger::Warning(std::string("赋值shader后，isSupported=") + (found->isSupported() ? "True" : "False"));
    } else {
        Debuger::Warning(std::string("最终还是找不到可用 shader(") + kShaderName + ")，GG咯");
    }
}

void RichText::OnEnable() {
    Text::OnEnable();
    // The handler captures this, so OnDisable has to unsubscribe it. Rebuilds of other fonts do
    // not concern the label.
    mFontToken = engine::Font::textureRebuilt().Subscribe([this](const engine::Font& rebuilt) {
        if (!mPopulating && font().get() == &rebuilt) m_IsFontTextureDirty = true;
    });
}

void RichText::OnDisable() {
    engine::Font::textureRebuilt().Unsubscribe(mFontToken);
    Text::OnDisable();
}

void RichText::OnDestroy() {
    Clear();
    Text::OnDestroy();
}

const engine::FieldTable<RichText>& RichText::Fields() {
    // The space rule and the emoji size come before the text, which is parsed as it is set.
    static const auto table = engine::FieldTable<RichText>()
                                  .Include(engine::MaskableGraphic::Fields())
                                  .Property("m_isAuto", &RichText::isAuto, &RichText::SetNonBreakingSpace)
                                  .Property("m_forceEmojiSize", &RichText::forceEmojiSize, &RichText::SetForceEmojiSize)
                                  .Property("fontSize", &engine::Text::fontSize, &engine::Text::SetFontSize)
                                  .Property("text", &engine::Text::text, &RichText::SetText);
    return table;
}

}  // namespace Qolibs
