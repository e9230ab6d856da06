#pragma once
// Where the authoring tools find story content. Stateless.
#include <string>

namespace EStory {

class FUtility {
public:
    // The folder of the 2D characters' pictures: a character's picture is this + id + "/" + id + ".png".
    static std::string GetModelTexture2DPath() { return "arts/storyPrefab/expression/"; }
};

}  // namespace EStory
