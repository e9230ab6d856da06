#pragma once
// Keeps a list of images in the colour of a reference image: each frame, unless every image of
// the list already has that colour (channels equal within a squared sum of 1e-10), every image
// takes it. Images that are gone are skipped. Main thread only.
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Image.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class EffectScript final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<EffectScript>& Fields();
    engine::Weak<engine::Image> ReferenceImage;
    std::vector<engine::Weak<engine::Image>> ImageList;
    bool isSeted = false;
    int setNum = 0;

protected:
    void Update() override;
};

}  // namespace Qolibs
