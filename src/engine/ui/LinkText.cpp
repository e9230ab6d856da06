/*
 * Takes the link tags out of the markup, hands the plain text to Text and records each link as a
 * range of UTF-16 units. The hit test turns those units into quads of the generator's vertices,
 * four per unit, and looks for one that holds the point.
 */
#include "engine/ui/LinkText.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// UTF-16 units of UTF-8 text: one per character, two for those beyond the basic plane.
int Utf16Units(std::string_view utf8) {
    int units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, and a lead byte of F0 or more starts a four-byte
        // character, which takes two units. Characters of one, two and four bytes thus give 1 + 1
        // + 2 = 4.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

void LinkText::SetText(std::string markup) {
    static constexpr std::string_view kOpen = "<link=\"";
    static constexpr std::string_view kClose = "</link>";
    mLinks.clear();
    std::string shown;
    size_t at = 0;
    while (at < markup.size()) {
        const size_t open = markup.find(kOpen, at);
        // A failed search passes npos along, so the one test below covers all three. An incomplete
        // link ends the loop and its markup is shown as written.
        const size_t idEnd = open == std::string::npos ? open : markup.find("\">", open + kOpen.size());
        const size_t close = idEnd == std::string::npos ? idEnd : markup.find(kClose, idEnd + 2);
        if (close == std::string::npos) break;
        shown += markup.substr(at, open - at);
        // The start is measured once the text before the link is appended and before its own text
        // is. With "Go " ahead of a link reading "here", firstUnit is 3 and unitCount becomes 4.
        LinkInfo link{markup.substr(open + kOpen.size(), idEnd - open - kOpen.size()),
                      markup.substr(idEnd + 2, close - idEnd - 2), Utf16Units(shown), 0};
        link.unitCount = Utf16Units(link.text);
        shown += link.text;
        mLinks.push_back(std::move(link));
        at = close + kClose.size();
    }
    shown += markup.substr(std::min(at, markup.size()));
    Text::SetText(std::move(shown));
}

int LinkText::FindIntersectingLink(const Vector2& screenPoint, const Camera* camera) {
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera);
    if (!local) return -1;
    // Scaled so that the point is in the same units as the generator's vertices.
    const Vector2 pixel = *local * pixelsPerUnit();
    const std::vector<TextVertex>& verts = cachedTextGenerator().verts();
    for (size_t index = 0; index < mLinks.size(); ++index) {
        const LinkInfo& link = mLinks[index];
        for (int unit = link.firstUnit; unit < link.firstUnit + link.unitCount; ++unit) {
            const size_t first = static_cast<size_t>(unit) * 4;
            // Unit 3 needs vertices 12 to 15. When the layout holds fewer, the rest of this link
            // is skipped.
            if (first + 3 >= verts.size()) break;
            float left = verts[first].position.x, right = left, bottom = verts[first].position.y, top = bottom;
            for (size_t v = first + 1; v < first + 4; ++v) {
                left = std::min(left, verts[v].position.x);
                right = std::max(right, verts[v].position.x);
                bottom = std::min(bottom, verts[v].position.y);
                top = std::max(top, verts[v].position.y);
            }
            // Edges count as inside, so on a shared edge the earlier link wins.
            if (pixel.x >= left && pixel.x <= right && pixel.y >= bottom && pixel.y <= top) return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace engine
