#pragma once
// The low-level graphics conventions the render code asks about. Projections here are OpenGL's
// (clip depth -1 to 1) and so is the device, so a projection reaches the GPU unchanged, whether
// drawn to the screen or into a texture.
#include "engine/math/Matrix4x4.h"

namespace engine {

class GL {
public:
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) {
        static_cast<void>(renderIntoTexture);
        return projection;
    }
};

}  // namespace engine
