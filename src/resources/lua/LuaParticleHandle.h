#pragma once
// What a script holds of a particle handle: a weak reference, so that the handle of a destroyed
// effect reads as dead instead of pointing at freed memory.
#include "engine/scene/Weak.h"
#include "resources/pool/ParticleHandle.h"

namespace Qolibs {

class LuaParticleHandle {
public:
    explicit LuaParticleHandle(ParticleHandle* handle) : mHandle(handle) {}
    ParticleHandle* get() const { return mHandle.get(); }
    bool IsAlive() const { return static_cast<bool>(mHandle); }

private:
    engine::Weak<ParticleHandle> mHandle;
};

}  // namespace Qolibs
