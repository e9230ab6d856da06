#pragma once
// Playing tweens of what an interface graphic shows: a graphic's colour or its alpha alone, a
// canvas group's alpha, an image's fill amount. Each is bound to the component it writes (its
// destruction kills the tween). Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

class GraphicTweens {
public:
    static std::shared_ptr<Tweener<engine::Color>> ColorTo(Graphic* target, const engine::Color& end, float duration);
    // The colour's alpha alone, so that a colour change meanwhile keeps its red, green and blue.
    static std::shared_ptr<Tweener<float>> Fade(Graphic* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> Fade(CanvasGroup* target, float end, float duration);
    static std::shared_ptr<Tweener<float>> FillAmount(Image* target, float end, float duration);
};

}  // namespace engine
