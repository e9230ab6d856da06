/*
 * Copies one image's colour to a list in two passes: a read-only comparison first, then writes
 * only if some image differs, so a settled list costs no SetColor calls.
 */
#include "ui/behaviour/EffectScript.h"

#include "engine/assets/FieldTable.h"

#include <algorithm>

namespace Qolibs {
namespace {

// Alpha counts like the other channels. One channel off by 0.001 gives 1e-6 and differs; off by
// 0.000001 gives 1e-12 and counts as equal.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < 1e-10f;
}

}  // namespace

void EffectScript::Update() {
    if (ImageList.empty() || !ReferenceImage) return;
    const engine::Color reference = ReferenceImage->color();
    const bool same = std::ranges::all_of(ImageList, [&reference](const engine::Weak<engine::Image>& image) {
        // A gone image counts as matching; otherwise one dead entry would force the writes on
        // every frame.
        return !image || SameColor(image->color(), reference);
    });
    if (same) return;
    for (const engine::Weak<engine::Image>& image : ImageList) {
        if (image) image->SetColor(reference);
    }
}

const engine::FieldTable<EffectScript>& EffectScript::Fields() {
    static const auto table = engine::FieldTable<EffectScript>()
                                  .Reference("ReferenceImage", &EffectScript::ReferenceImage)
                                  .ReferenceList("ImageList", &EffectScript::ImageList)
                                  .Value("isSeted", &EffectScript::isSeted)
                                  .Value("setNum", &EffectScript::setNum);
    return table;
}

}  // namespace Qolibs
