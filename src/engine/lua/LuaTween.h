#pragma once
// What a script holds of a tween or a sequence: a shared reference, so that the handle stays
// usable after the tween ended (it then reports that it is no longer active). Main thread only.
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class LuaTween {
public:
    explicit LuaTween(std::shared_ptr<Tween> tween) : mTween(std::move(tween)) {}

    Tween& get() const { return *mTween; }
    const std::shared_ptr<Tween>& shared() const { return mTween; }

private:
    std::shared_ptr<Tween> mTween;
};

}  // namespace engine
