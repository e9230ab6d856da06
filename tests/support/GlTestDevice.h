#pragma once
// The OpenGL device for tests: the driver is told to use the software renderer and to write no
// shader cache into the home folder, and the one context a test program opens stays open for
// the whole program (a kernel's first dispatch compiles it; the compiled kernels stay with the
// context). UseGpuDevice names the device of the objects a test makes and goes back to the
// choice before it when it ends. Main thread only.
#include <cstdlib>
#include <memory>

#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/gl/GlDevice.h"

namespace qotest {

class UseGpuDevice {
public:
    explicit UseGpuDevice(engine::GpuDeviceChoice choice) : mBefore(engine::GpuDevice::choice()) {
        if (choice != engine::GpuDeviceChoice::Cpu) {
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        }
        engine::GpuDevice::Choose(choice);
        if (engine::GpuDevice::Current() == engine::GpuDeviceKind::Gl) Shared() = engine::GpuDevice::Gl();
    }
    ~UseGpuDevice() { engine::GpuDevice::Choose(mBefore); }
    UseGpuDevice(const UseGpuDevice&) = delete;
    UseGpuDevice& operator=(const UseGpuDevice&) = delete;

    // The GL device while it is the one in use, else nullptr.
    static engine::gl::GlDevice* Gl() { return engine::GpuDevice::Gl().get(); }

private:
    engine::GpuDeviceChoice mBefore;

    // Keeps the context open between tests, and past the program's exit handlers.
    static std::shared_ptr<engine::gl::GlDevice>& Shared() {
        static auto* device = new std::shared_ptr<engine::gl::GlDevice>();
        return *device;
    }
};

}  // namespace qotest
