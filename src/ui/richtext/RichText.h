#pragma once
// A text label whose markup may also carry inline elements in tags of its own: emoji from the
// shared emoji sheet (drawn in the label's mesh), textures, object-template instances and nested
// labels (shown by child objects at placeholders), hyperlinks (coloured runs whose clicks reach a
// Lua callback) and underlined runs. Each time its vertices are marked dirty it parses the markup
// into the output text the layout lays out, with the model of elements, links and underlines;
// each mesh build draws that model, and the frame after it the child objects follow, taken from
// and returned to the main scene-object pool by name.
//
// Texts are UTF-16 here (every index counts UTF-16 units, as the layout's vertices do); the
// toolkit's own text field keeps the UTF-8 form. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Text.h"
#include "ui/richtext/MarkupMatch.h"
#include "ui/richtext/RichTextManager.h"

namespace engine {
template <class>
class FieldTable;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Qolibs {

class RichText : public engine::Text, public engine::IPointerClickHandler {
public:
    enum class MatchType { None = 0, Emoji = 1, HyperLink = 2, Texture = 3, CustomGo = 4, TextEmoji = 5 };
    using SpriteInfo = RichTextManager::SpriteInfo;

    struct MatchResult {
        MatchType type = MatchType::None;
        std::u16string title;
        std::u16string url;
        std::u16string link;
        int height = 0;
        int width = 0;
        std::u16string color;
        engine::Color _color;
        void Reset() { *this = MatchResult(); }
    };
    struct TextureInfo {
        engine::Weak<engine::Image> image;
        engine::Weak<engine::RectTransform> rect;
        engine::Vector3 position;
        std::u16string link;
    };
    struct EmojiInfo {
        MatchType type = MatchType::None;
        int width = 0;
        int height = 0;
        SpriteInfo sprite;
        TextureInfo texture;
    };
    struct UnderlineInfo {
        MatchType type = MatchType::None;
        bool show = false;
        int startIndex = 0;
        int endIndex = 0;
        engine::Color color;
        std::vector<engine::Rect> boxes;
        virtual ~UnderlineInfo() = default;
    };
    struct HrefInfo : UnderlineInfo {
        std::u16string url;
        // None for the link regions of inline elements.
        std::optional<std::u16string> link;
    };

    // Take over the loading of texture and template elements: each gets the child made for its
    // element (an image; an empty rectangle) and the element's link.
    std::function<void(engine::Image*, const std::string&)> m_emojiFillHandler;
    std::function<void(engine::RectTransform*, const std::string&)> m_customFillHandler;
    // The child objects shown for inline elements, until the next showing or Clear.
    std::vector<engine::Weak<engine::GameObject>> m_allEmojiGoList;

    // The markup as last stored.
    const std::u16string& markup() const { return mMarkup; }
    // A different markup is stored (spaces made no-break first when not auto) and rebuilt.
    void SetMarkup(std::u16string markup);
    void SetText(std::string text) override;
    bool isAuto() const { return m_isAuto; }
    void SetNonBreakingSpace(bool isAuto) { m_isAuto = isAuto; }
    int forceEmojiSize() const { return m_forceEmojiSize; }
    void SetForceEmojiSize(int size) { m_forceEmojiSize = size; }
    void SetEventCall(engine::LuaTable table, engine::LuaFunction call);
    void SetVerticesDirty() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    engine::Vector2 GetFontTextureSize();
    engine::Vector2 GetRectSize();
    void Clear();

    // The model of the last parse, for the mesh and for tests.
    const std::u16string& outputText() const { return m_outputText; }
    const std::map<int, EmojiInfo>& elements() const { return m_emojiDic; }
    const std::vector<std::shared_ptr<HrefInfo>>& hrefs() const { return m_hrefs; }
    const std::vector<std::shared_ptr<UnderlineInfo>>& underlines() const { return m_underlines; }

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // A graphic's fields, the label's text and size, and its space and emoji rules.
    static const engine::FieldTable<RichText>& Fields();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnPopulateMesh(engine::VertexHelper& vertices) override;

private:
    void Parse();
    bool ReadTag(const MarkupMatch& match);
    void AddQuadTag(int key, int size, int width, EmojiInfo element);
    void AddElementLink(int key, MatchType type);
    void ParseUnderlines();
    void FillBoxes(const engine::VertexHelper& vertices);
    void DrawUnderlines(engine::VertexHelper& vertices);
    void ShowInlineObjects();
    void ReturnChildren();
    engine::Image* MakeImageChild(const std::string& link, const EmojiInfo& element);
    engine::GameObject* MakeTemplateChild(const std::string& link, EmojiInfo& element);
    engine::GameObject* MakeNestedLabelChild(const std::string& link, EmojiInfo& element);
    engine::GameObject* MakeCustomRect(const std::string& link, EmojiInfo& element);
    void Place(engine::RectTransform& child, const EmojiInfo& element);
    void CheckShader();
    std::u16string MarkupColor() const;

    std::u16string mMarkup;
    std::map<int, EmojiInfo> m_emojiDic;
    std::vector<std::shared_ptr<HrefInfo>> m_hrefs;
    std::vector<std::shared_ptr<UnderlineInfo>> m_underlines;
    MatchResult m_matchResult;
    std::u16string m_outputText;
    engine::LuaTable m_table;
    engine::LuaFunction m_hrefEventCall;
    bool m_IsPopulateMeshDone = false;
    bool m_IsFontTextureDirty = false;
    int m_forceEmojiSize = -1;
    bool m_isAuto = true;
    // Rectangles made for the custom fill handler: destroyed, never pooled, at the next showing.
    std::vector<engine::Weak<engine::GameObject>> mHandlerRects;
    engine::TextGenerator mGenerator;
    // The underline strips' test that a line fits, kept for its storage.
    engine::TextGenerator mBlockLayout;
    engine::Event<const engine::Font&>::Token mFontToken = 0;
    bool mPopulating = false;
};

}  // namespace Qolibs
