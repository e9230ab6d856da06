#pragma once
// The animation-control component; so far only the loader it loads clips through, which the
// launch points at the resource cache.
class IALoader;

namespace Qolibs {

class AnimatCtrl {
public:
    // The placeholder loader until the launch sets the resource cache.
    static IALoader* ResLoader;
};

}  // namespace Qolibs
