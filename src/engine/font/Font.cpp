/*
 * Loads glyphs on request, gives each a box in the atlas and answers metric and UV lookups from
 * the entries held. A request turns code points into glyph indices, so characters that share a
 * glyph share one entry in mGlyphs. If a box does not fit, the request ends in a repack, which
 * moves boxes and raises textureRebuilt. mByCodePoint and mDirect hold plain pointers into
 * mGlyphs, so both must be emptied before any entry is erased.
 */
#include "engine/font/Font.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>

#include "engine/font/Utf16.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {

std::size_t Font::KeyHash::operator()(const Key& key) const {
    // The id fills the upper 32 bits, the size starts at bit 2 and the style takes the two lowest
    // bits: id 65, size 16, style 1 gives 65 in the upper half and 64 + 1 in the lower.
    const std::uint64_t packed = (static_cast<std::uint64_t>(key.id) << 32) ^
                                 (static_cast<std::uint64_t>(key.size) << 2) ^ static_cast<std::uint64_t>(key.style);
    return std::hash<std::uint64_t>{}(packed);
}

std::shared_ptr<Font> Font::Load(std::string name, const Files& files) {
    auto regular = FontFace::Open(files.regular);
    if (!regular) {
        Debug::LogError("Font: " + name + " has no usable face");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(regular), files));
}

Event<const Font&>& Font::textureRebuilt() {
    static Event<const Font&> event;
    return event;
}

Font::Font(std::string name, std::unique_ptr<FontFace> regular, Files files)
    : mName(std::move(name)), mFiles(std::move(files)) {
    mFaces[0] = std::move(regular);
    mFaceOf[0] = mFaces[0].get();
}

FontFace& Font::Face(FontStyle style) const {
    const int index = static_cast<int>(style) & 3;
    if (mFaceOf[index] != nullptr) return *mFaceOf[index];
    const std::filesystem::path* styled[] = {&mFiles.bold, &mFiles.italic, &mFiles.boldItalic};
    // The constructor fills mFaceOf[0], so index is 1 to 3 here and index - 1 stays inside the
    // array.
    const std::filesystem::path& file = *styled[index - 1];
    if (!file.empty()) mFaces[index] = FontFace::Open(file);
    // The fallback is remembered too, so a file that failed to open is not tried again on every
    // call.
    mFaceOf[index] = mFaces[index] ? mFaces[index].get() : mFaces[0].get();
    return *mFaceOf[index];
}

bool Font::HasCharacter(char32_t codePoint) const { return mFaces[0]->GlyphIndex(codePoint) != 0; }

void Font::RequestCharactersInTexture(std::u16string_view characters, int size, FontStyle style) {
    assert(MainThread::IsMainThread());
    if (size <= 0) return;
    FontFace& face = Face(style);
    bool full = false;
    for (std::size_t i = 0, units = 1; i < characters.size(); i += units) {
        const char32_t codePoint = CodePointAt(characters, i, units);
        const Key character{codePoint, size, style};
        if (mByCodePoint.contains(character)) continue;
        const Key key{face.GlyphIndex(codePoint), size, style};
        auto [it, added] = mGlyphs.try_emplace(key);
        // Done even for a glyph already held, since another code point may have brought it in. The
        // pointer survives later insertions because an unordered_map does not move its elements
        // when it rehashes.
        Remember(character, &it->second);
        if (!added) continue;
        it->second.glyph = face.LoadGlyph(key.id, size);
        // After the first failure the remaining glyphs are only loaded; the repack below places
        // them all anew.
        if (!full) full = !Place(it->second);
    }
    // Waiting until the loop ends lets the repack see every glyph of the request, and raises
    // textureRebuilt at most once per request.
    if (full) Repack(GlyphKeys(characters, size, style));
}

std::vector<Font::Key> Font::GlyphKeys(std::u16string_view characters, int size, FontStyle style) const {
    const FontFace& face = Face(style);
    std::vector<Key> keys;
    for (std::size_t i = 0, units = 1; i < characters.size(); i += units) {
        keys.push_back({face.GlyphIndex(CodePointAt(characters, i, units)), size, style});
    }
    return keys;
}

void Font::Remember(const Key& character, const Entry* entry) {
    mByCodePoint.emplace(character, entry);
    if (character.id >= kDirect) return;
    auto run = std::find_if(mDirect.begin(), mDirect.end(), [&character](const DirectRun& r) {
        return r.size == character.size && r.style == character.style;
    });
    if (run == mDirect.end()) run = mDirect.insert(mDirect.end(), DirectRun{character.size, character.style, {}});
    run->entries[character.id] = entry;
}

void Font::ForgetRequests() {
    mByCodePoint.clear();
    mDirect.clear();
}

const Font::DirectEntries* Font::FindDirect(int size, FontStyle style) const {
    for (const DirectRun& run : mDirect) {
        if (run.size == size && run.style == style) return &run.entries;
    }
    return nullptr;
}

// Through mByCodePoint when the character was requested, else by its glyph.
const Font::Entry* Font::Find(char32_t codePoint, int size, FontStyle style) const {
    if (codePoint < kDirect) {
        if (const DirectEntries* direct = FindDirect(size, style)) {
            if (const Entry* entry = (*direct)[codePoint]) return entry;
        }
    }
    if (const auto known = mByCodePoint.find({codePoint, size, style}); known != mByCodePoint.end()) return known->second;
    // Here the key's id is a glyph index, not a code point. This finds glyphs that outlived a
    // repack which emptied the request indexes.
    const auto held = mGlyphs.find(Key{Face(style).GlyphIndex(codePoint), size, style});
    return held == mGlyphs.end() ? nullptr : &held->second;
}

// False only when the atlas has no room; an empty glyph counts as placed.
bool Font::Place(Entry& entry) {
    const int width = entry.glyph.maxX - entry.glyph.minX;
    const int height = entry.glyph.maxY - entry.glyph.minY;
    // An empty glyph (a space) draws nothing and needs no room.
    if (width <= 0 || height <= 0) {
        entry.rect = {};
        return true;
    }
    // A glyph left without room draws nothing rather than over another glyph's box.
    const auto rect = mAtlas.Insert(width, height);
    entry.rect = rect.value_or(GlyphAtlas::Rect{});
    return rect.has_value();
}

bool Font::PackAll(int size) {
    mAtlas.Reset(size);
    // Tallest first: shelves then fill with glyphs of like height.
    std::vector<Entry*> order;
    order.reserve(mGlyphs.size());
    for (auto& [key, entry] : mGlyphs) order.push_back(&entry);
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        return a->glyph.maxY - a->glyph.minY > b->glyph.maxY - b->glyph.minY;
    });
    bool all = true;
    // Place stands left of && so that it runs for every entry even after a failure; the other
    // order would leave later entries with boxes from the old layout.
    for (Entry* entry : order) all = Place(*entry) && all;
    return all;
}

void Font::Repack(const std::vector<Key>& wanted) {
    bool packed = false;
    // The current size is tried first, as sorting by height may win enough room. From 256 the
    // sizes run 256, 512, 1024, 2048, 4096.
    for (int size = mAtlas.size(); !packed && size <= kMaxTextureSize; size *= 2) packed = PackAll(size);
    if (!packed) {
        // Even the largest texture cannot hold everything: keep only what is being asked for now.
        ForgetRequests();
        // The request indexes are already empty at this point, so erasing leaves no dangling
        // pointer in them.
        std::erase_if(mGlyphs, [&wanted](const auto& item) {
            return std::find(wanted.begin(), wanted.end(), item.first) == wanted.end();
        });
        if (!PackAll(kMaxTextureSize)) {
            Debug::LogError("Font: " + mName + " cannot fit the requested characters in its texture");
        }
    }
    // Raised last, when boxes and texture size are final, so a handler that reads UVs gets the new
    // ones.
    textureRebuilt().Invoke(*this);
}

void Font::RebuildTexture() {
    assert(MainThread::IsMainThread());
    // With every held key wanted, the fallback in Repack erases no glyph.
    std::vector<Key> all;
    all.reserve(mGlyphs.size());
    for (const auto& item : mGlyphs) all.push_back(item.first);
    Repack(all);
}

bool Font::GetCharacterInfo(char32_t codePoint, CharacterInfo& info, int size, FontStyle style) const {
    const Entry* entry = Find(codePoint, size, style);
    if (entry == nullptr) return false;
    const FontFace::Glyph& glyph = entry->glyph;
    // UVs are worked out on each read from the present texture size, not stored: texel 64 lies at
    // 0.25 in a 256 texture and at 0.125 in a 512 one.
    const glm::vec4 uv = UvBox(entry->rect);
    info.index = codePoint;
    info.size = size;
    info.style = style;
    info.advance = glyph.advance;
    info.minX = glyph.minX;
    info.maxX = glyph.maxX;
    info.minY = glyph.minY;
    info.maxY = glyph.maxY;
    info.uvBottomLeft = {uv.x, uv.y};
    info.uvBottomRight = {uv.z, uv.y};
    info.uvTopRight = {uv.z, uv.w};
    info.uvTopLeft = {uv.x, uv.w};
    return true;
}

LineMetrics Font::GetLineMetrics(int size, FontStyle style) {
    assert(MainThread::IsMainThread());
    if (size <= 0) return {};
    // Line metrics depend on size and style alone, so the id is fixed at 0. The initial
    // mLastLinesKey has size 0, which the check above turns away, so the unfilled mLastLines is
    // never returned.
    const Key key{0, size, style};
    if (key == mLastLinesKey) return mLastLines;
    auto it = mLines.find(key);
    if (it == mLines.end()) it = mLines.emplace(key, Face(style).Lines(size)).first;
    mLastLinesKey = key;
    mLastLines = it->second;
    return it->second;
}

}  // namespace engine
