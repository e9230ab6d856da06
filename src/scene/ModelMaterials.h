#pragma once
// The character-material component; so far only the loader it loads materials through, which the
// launch points at the resource cache.
class IALoader;

namespace Qolibs {

class ModelMaterials {
public:
    // The placeholder loader until the launch sets the resource cache.
    static IALoader* ResLoader;
};

}  // namespace Qolibs
