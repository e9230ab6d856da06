#pragma once
// A dynamic font: FreeType faces for the four styles, and a glyph atlas of our own filled on
// request. The regular face opens with the font, each other style's face on the style's first use
// (most texts never ask for one). Characters are asked for by code point, pixel size and style; a code point the face
// lacks takes the face's glyph 0 (its missing-glyph box). When the atlas is full it is repacked
// (grown up to kMaxTextureSize, or emptied down to the characters being requested), every UV
// changes and textureRebuilt is raised after the request. Main thread only.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/font/CharacterInfo.h"
#include "engine/font/FontFace.h"
#include "engine/font/FontStyle.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/font/LineMetrics.h"
#include "engine/runtime/Event.h"

namespace engine {

class Font {
public:
    struct Files {
        std::filesystem::path regular;
        // An empty or unreadable path takes the regular face.
        std::filesystem::path bold;
        std::filesystem::path italic;
        std::filesystem::path boldItalic;
    };

    static constexpr int kInitialTextureSize = 256;
    static constexpr int kMaxTextureSize = 4096;

    // Null (logged) when the regular face cannot be opened.
    static std::shared_ptr<Font> Load(std::string name, const Files& files);

    // Raised after an atlas repack of any font, and by RebuildTexture.
    static Event<const Font&>& textureRebuilt();

    const std::string& name() const { return mName; }
    bool HasCharacter(char32_t codePoint) const;
    // Surrogate pairs in the text are joined; lone surrogates count as missing characters.
    void RequestCharactersInTexture(std::u16string_view characters, int size, FontStyle style = FontStyle::Normal);
    // False when the character was not requested at that size and style since the last repack
    // that dropped it.
    bool GetCharacterInfo(char32_t codePoint, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal) const;
    LineMetrics GetLineMetrics(int size, FontStyle style = FontStyle::Normal);
    int textureSize() const { return mAtlas.size(); }

    // What the font holds of a requested character: its metrics, and its box in the texture in
    // texels.
    struct Entry {
        FontFace::Glyph glyph;
        GlyphAtlas::Rect rect;
    };
    // The entry GetCharacterInfo reads, or null where it answers false; valid until the next
    // request or rebuild. For a layout that reads many characters in place.
    const Entry* Find(char32_t codePoint, int size, FontStyle style = FontStyle::Normal) const;
    // The entries Find gives for the code points below kDirect at one size and style (null where
    // it would search further), or null when none was requested; valid until the next request or
    // rebuild. For a layout that reads a run of characters of one size and style.
    static constexpr char32_t kDirect = 128;
    using DirectEntries = std::array<const Entry*, kDirect>;
    const DirectEntries* FindDirect(int size, FontStyle style) const;
    // A box of the texture in texels as UV corners: lower-left (x, y), upper-right (z, w).
    glm::vec4 UvBox(const GlyphAtlas::Rect& rect) const { return UvBox(rect, uvPerTexel()); }
    // The same with the texel's size in UV taken once, for a layout that converts many boxes.
    float uvPerTexel() const { return 1.0f / static_cast<float>(mAtlas.size()); }
    static glm::vec4 UvBox(const GlyphAtlas::Rect& rect, float uvPerTexel) {
        return glm::vec4(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height) * uvPerTexel;
    }
    // Repacks every glyph held and raises textureRebuilt, as a full atlas does.
    void RebuildTexture();

private:
    // A glyph index, or a code point in mByCodePoint.
    struct Key {
        unsigned id;
        int size;
        FontStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    Font(std::string name, std::unique_ptr<FontFace> regular, Files files);
    // Opens the style's face on its first use; a style without a usable file takes the regular face.
    FontFace& Face(FontStyle style) const;
    // The requested entries of the code points below kDirect at one size and style: the characters
    // most texts are made of cost a layout an array read instead of a hash lookup. A copy of part
    // of mByCodePoint, filled and emptied with it.
    struct DirectRun {
        int size = 0;
        FontStyle style = FontStyle::Normal;
        DirectEntries entries{};
    };

    void Remember(const Key& character, const Entry* entry);
    void ForgetRequests();
    std::vector<Key> GlyphKeys(std::u16string_view characters, int size, FontStyle style) const;
    bool Place(Entry& entry);
    void Repack(const std::vector<Key>& wanted);
    bool PackAll(int size);

    std::string mName;
    Files mFiles;
    // Indexed by FontStyle. mFaces owns what opened; mFaceOf points each style at its face once
    // the style was asked for (the regular one where its own is missing).
    mutable std::array<std::unique_ptr<FontFace>, 4> mFaces;
    mutable std::array<FontFace*, 4> mFaceOf{};
    GlyphAtlas mAtlas{kInitialTextureSize};
    std::unordered_map<Key, Entry, KeyHash> mGlyphs;
    // The entries of requested characters by code point, so that a character held already costs a
    // request or a lookup no question to the face. Entries stay put in mGlyphs until a repack
    // drops some, which empties this index.
    std::unordered_map<Key, const Entry*, KeyHash> mByCodePoint;
    std::vector<DirectRun> mDirect;
    std::unordered_map<Key, LineMetrics, KeyHash> mLines;
    // The last size and style asked for, which a run of layouts of one label asks for each time.
    Key mLastLinesKey{0, 0, FontStyle::Normal};
    LineMetrics mLastLines;
};

}  // namespace engine
