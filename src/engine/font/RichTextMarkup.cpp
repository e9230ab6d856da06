/*
 * Turns tagged text into consecutive runs of one format each. FindTags scans for bracketed pieces,
 * has ReadTag parse each one, and pairs opening with closing tags on a stack; unmatched tags are
 * dropped from its result. Read then walks the accepted tags in order, saving the format at each
 * opening tag and restoring it at the closing one. Text that belongs to no accepted tag, refused
 * tags included, comes out as literal runs.
 */
#include "engine/font/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

enum class Kind { Bold, Italic, Size, Color, Material, Quad };
// Whole is a tag that stands alone and needs no partner.
enum class Role { Open, Close, Whole };

// One parsed tag with its place in the text. Which of the value fields count depends on the kind,
// and accepted stays false until the tag is known to have its partner.
struct Tag {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the '>'
    Kind kind = Kind::Bold;
    Role role = Role::Open;
    int size = 0;
    glm::vec4 color{1};
    RichTextMarkup::Quad quad;
    bool quadHasSize = false;
    bool accepted = false;
};

// The whole text must be a number from 0 up that fits an int: "12px", "-1", an empty text and an
// overflowing value are all refused.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Unlike ParseInt this lets negative values through; trailing characters still refuse the text.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<glm::vec4> ParseColor(std::string_view text) {
    // Packed as 0xRRGGBBAA. The names compare exactly, so "Red" is not found.
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> kNames{{
        {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
        {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
        {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
        {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
        {"white", 0xffffffff},  {"yellow", 0xffff00ff},    {"gray", 0x808080ff},
    }};
    std::uint32_t rgba = 0;
    if (!text.empty() && text[0] == '#') {
        const std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgba, 16);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        // Six digits carry no alpha, so they move up a byte and become opaque: ff8000 turns into
        // 0xff8000ff.
        if (digits.size() == 6) rgba = (rgba << 8) | 0xff;
    } else {
        const auto* it = std::find_if(kNames.begin(), kNames.end(), [text](const auto& n) { return n.first == text; });
        if (it == kNames.end()) return std::nullopt;
        rgba = it->second;
    }
    return glm::vec4((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff) / 255.0f;
}

// Attributes of a quad tag, separated by blanks; one that does not read as a number is ignored.
void ParseQuad(std::string_view attributes, Tag& tag) {
    while (!attributes.empty()) {
        const std::size_t blank = attributes.find(' ');
        const std::string_view item = attributes.substr(0, blank);
        // Without a blank, item was the whole rest and the loop ends. Two blanks in a row give an
        // empty item, which the test for '=' skips.
        attributes = blank == std::string_view::npos ? std::string_view() : attributes.substr(blank + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = item.substr(0, equals);
        const auto value = ParseFloat(item.substr(equals + 1));
        if (!value) continue;
        if (key == "size") {
            tag.quad.size = *value;
            // Tells a size that was written, even 0, from one left out; Read fills in the latter.
            tag.quadHasSize = true;
        } else if (key == "width") {
            // Both the box's width in sizes and the texture rectangle's width.
            tag.quad.width = *value;
            tag.quad.uvRect.z = *value;
        } else if (key == "x") {
            tag.quad.uvRect.x = *value;
        } else if (key == "y") {
            tag.quad.uvRect.y = *value;
        } else if (key == "height") {
            tag.quad.uvRect.w = *value;
        }
    }
}

// Parses what stands between '<' and '>'. Nothing is returned for an unknown name or a bad value,
// and the caller then leaves the piece as text. Positions are left for the caller to fill in.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    // What follows the prefix, possibly empty, or nothing when the body does not start with it. An
    // empty value is then refused by each branch's own check.
    const auto value = [body](std::string_view prefix) -> std::optional<std::string_view> {
        if (!body.starts_with(prefix)) return std::nullopt;
        return body.substr(prefix.size());
    };
    if (body == "b" || body == "/b") {
        tag.kind = Kind::Bold;
    } else if (body == "i" || body == "/i") {
        tag.kind = Kind::Italic;
    } else if (body == "/size") {
        tag.kind = Kind::Size;
    } else if (body == "/color") {
        tag.kind = Kind::Color;
    } else if (body == "/material") {
        tag.kind = Kind::Material;
    } else if (const auto size = value("size=")) {
        const auto parsed = ParseInt(*size);
        if (!parsed) return std::nullopt;
        tag.kind = Kind::Size;
        tag.size = *parsed;
    } else if (const auto color = value("color=")) {
        const auto parsed = ParseColor(*color);
        if (!parsed) return std::nullopt;
        tag.kind = Kind::Color;
        tag.color = *parsed;
    } else if (const auto material = value("material=")) {
        if (material->empty()) return std::nullopt;
        // The name is not kept: a material tag takes part in the matching and is hidden as markup,
        // but changes no format.
        tag.kind = Kind::Material;
    } else if ((body.starts_with("quad ") || body == "quad/") && body.ends_with('/')) {
        tag.kind = Kind::Quad;
        tag.role = Role::Whole;
        // Cuts off "quad" and the final slash: "quad size=20/" has 13 characters, and 8 from index
        // 4 are " size=20". For "quad/" the length is 0.
        ParseQuad(body.substr(4, body.size() - 5), tag);
        return tag;
    } else {
        return std::nullopt;
    }
    tag.role = body.starts_with('/') ? Role::Close : Role::Open;
    return tag;
}

// Every well-formed tag in text order, with the matched ones accepted.
std::vector<Tag> FindTags(std::u16string_view text) {
    std::vector<Tag> tags;
    // Indices into tags of the opening tags still waiting for a partner, innermost last. Pointers
    // would not survive the vector's growth.
    std::vector<std::size_t> open;
    // One buffer for every tag's body: quad tags run past a short string's inline room.
    std::string body;
    // From one '<' to the next: most text has none, and a scan of its own stays tight.
    for (std::size_t i = text.find(u'<'); i != std::u16string_view::npos; i = text.find(u'<', i + 1)) {
        const std::size_t close = text.find(u'>', i + 1);
        // With no '>' after this '<', no later '<' can have one either.
        if (close == std::u16string_view::npos) break;
        body.clear();
        bool plain = true;
        for (std::size_t k = i + 1; k < close && plain; ++k) {
            // A second '<' spoils this piece, so in "<a <b>" the first bracket stays text and the
            // second is tried by itself. Units from 0x80 up are refused too, which makes the
            // narrowing below lossless for every body that gets parsed.
            plain = text[k] < 0x80 && text[k] != u'<';
            body.push_back(static_cast<char>(text[k]));
        }
        auto tag = plain ? ReadTag(body) : std::nullopt;
        if (!tag) continue;
        tag->start = i;
        tag->end = close + 1;
        // A stray closing tag is skipped and the stack left alone. In "<b><i>x</b>" the innermost
        // open tag is italic, so the closing bold matches nothing and all three tags stay text.
        if (tag->role == Role::Close && (open.empty() || tags[open.back()].kind != tag->kind)) continue;
        tags.push_back(*tag);
        if (tag->role == Role::Whole) {
            tags.back().accepted = true;
        } else if (tag->role == Role::Open) {
            open.push_back(tags.size() - 1);
        } else {
            tags[open.back()].accepted = true;
            tags.back().accepted = true;
            open.pop_back();
        }
        // Continues after the '>' of a tag that was recorded; a refused piece is instead searched
        // from just past its '<'.
        i = close;
    }
    std::erase_if(tags, [](const Tag& tag) { return !tag.accepted; });
    return tags;
}

}  // namespace

RichTextMarkup::RichTextMarkup(std::u16string_view text, const Format& base, bool richText) {
    Read(text, base, richText);
}

void RichTextMarkup::Read(std::u16string_view text, const Format& base, bool richText) {
    mQuads.clear();
    mRuns.clear();
    const auto add = [this](std::size_t from, std::size_t to, const Format& format, bool markup, int quad) {
        // Neighbouring tags leave nothing between them; dropping the empty stretch keeps every run
        // non-empty.
        if (from >= to) return;
        // Field by field: a run built aside and copied in stalls on reloading its stores.
        Run& run = mRuns.emplace_back();
        run.start = from;
        run.end = to;
        run.format.style = format.style;
        run.format.size = format.size;
        run.format.color = format.color;
        run.markup = markup;
        run.quad = quad;
    };
    const std::vector<Tag> tags = richText ? FindTags(text) : std::vector<Tag>();
    // Formats to return to, one for each open tag. FindTags leaves only properly nested pairs, so
    // a closing tag finds its entry here.
    std::vector<Format> saved;
    Format current = base;
    std::size_t next = 0;  // the first unit not yet in a run
    for (const Tag& tag : tags) {
        // Text before the tag is added first, while current is still the format it is drawn in.
        add(next, tag.start, current, false, -1);
        int quad = -1;
        if (tag.role == Role::Open) {
            // Saved for every kind, material included, since each closing tag pops one entry.
            saved.push_back(current);
            if (tag.kind == Kind::Bold) current.style = current.style | FontStyle::Bold;
            if (tag.kind == Kind::Italic) current.style = current.style | FontStyle::Italic;
            if (tag.kind == Kind::Size) current.size = tag.size;
            if (tag.kind == Kind::Color) current.color = tag.color;
        } else if (tag.role == Role::Close) {
            current = saved.back();
            saved.pop_back();
        } else {
            quad = static_cast<int>(mQuads.size());
            mQuads.push_back(tag.quad);
            // A quad without a size takes the surrounding one: inside <size=30> it is 30 tall.
            if (!tag.quadHasSize) mQuads.back().size = static_cast<float>(current.size);
        }
        add(tag.start, tag.end, current, true, quad);
        next = tag.end;
    }
    // The tail, or the whole text when there are no tags. "a<b>c</b>" gives runs [0,1), [1,4),
    // [4,5) and [5,9), and this last call adds nothing.
    add(next, text.size(), current, false, -1);
}

}  // namespace engine
