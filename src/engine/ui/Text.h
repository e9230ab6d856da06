#pragma once
// A graphic that draws a text: its mesh is the TextGenerator's layout of the text in the
// rectangle, four vertices per UTF-16 unit taken as two triangles each, scaled from pixels back
// to units by the canvas's scale factor (pixelsPerUnit). Any change of what it shows marks its
// vertices and its layout dirty; an atlas repack of its font marks its vertices dirty. Its
// preferred width is the unwrapped text's, its preferred height the text's wrapped at the
// rectangle's width. Subclasses may lay out or draw more. The text is UTF-8. Each change of the
// text takes a new version number from one count over every text, so no two texts, and no text
// made later, share a number: a writer that kept the number it saw after writing knows, while the
// number stands, that the text still holds what it wrote, and need not compare the characters.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/font/Font.h"
#include "engine/font/TextGenerationSettings.h"
#include "engine/font/TextGenerator.h"
#include "engine/runtime/Event.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

template <class>
class FieldTable;

class Text : public MaskableGraphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return mText; }
    virtual void SetText(std::string text);
    std::uint64_t textVersion() const { return mTextVersion; }
    // The default font until one is set; null when no font can be loaded.
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return mFontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return mFontStyle; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return mRichText; }
    void SetSupportRichText(bool richText);
    TextAnchor alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return mHorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return mVerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // Pixels per unit: the canvas's scale factor, 1 without a canvas.
    float pixelsPerUnit();
    // The settings a layout in a rectangle of `extents` units uses.
    TextGenerationSettings GetGenerationSettings(const Vector2& extents);
    // The layout of the last mesh population.
    const TextGenerator& cachedTextGenerator() const { return mGenerator; }

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The fields templates set, write back and copy; the font by its registry name.
    static const FieldTable<Text>& Fields();

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    void UpdateGeometry() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Every property change: a new mesh and a new size.
    void Changed();
    void OnFontTextureRebuilt(const Font& rebuilt);
    std::string fontName() const;
    // An unknown name keeps the font.
    void SetFontName(const std::string& name);

    // Beside the text: a writer checking that its text stands reads this line only.
    std::uint64_t mTextVersion;
    std::string mText;
    mutable std::shared_ptr<Font> mFont;
    int mFontSize = 14;
    FontStyle mFontStyle = FontStyle::Normal;
    float mLineSpacing = 1;
    bool mRichText = true;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Truncate;
    TextGenerator mGenerator;
    Event<const Font&>::Token mRebuiltToken = 0;
    // Its own population may repack the atlas; the UVs it just read are already the new ones.
    bool mPopulating = false;
};

}  // namespace engine
