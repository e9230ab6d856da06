#pragma once
// A text with links: `<link="id">text</link>` marks a link, and the tags take no room, as the
// toolkit's own tags do; the link's text stays where it is. FindIntersectingLink answers which
// link's characters lie under a screen point (seen by the camera, nullptr for an overlay), from
// the last layout, or -1. Links are kept in text order with their id and text. Main thread only.
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

class LinkText : public Text {
public:
    struct LinkInfo {
        std::string id;
        std::string text;
        // The link's UTF-16 units in the text that is laid out.
        int firstUnit = 0;
        int unitCount = 0;
    };

    void SetText(std::string markup) override;
    const std::vector<LinkInfo>& linkInfo() const { return mLinks; }
    int FindIntersectingLink(const Vector2& screenPoint, const Camera* camera);

private:
    std::vector<LinkInfo> mLinks;
};

}  // namespace engine
