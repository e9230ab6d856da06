#pragma once
// Which device the GPU objects made from now on live on: the CPU executor (programs of C++
// kernels over host bytes) or the OpenGL 4.5 compute device (GLSL kernels over GL buffers). Each
// ComputeBuffer and each program copy (ComputeShader::Clone) takes the device current when it is
// made and keeps it; a program runs only buffers of its own device.
//
// The choice comes from the settings' [gpu] device: "cpu", "gl" or "auto" (the client's default:
// the GL device when an EGL context opens, otherwise the CPU executor after one warning naming
// the EGL error). It is resolved when the first object is made after it, not when it is set, so a
// process that makes no GPU object never loads EGL or GL. A forced "gl" that cannot open leaves no
// device: objects made then fail, logged with the EGL error. Until a choice is made the device is
// the CPU executor, which every program that names none (the executor's tests) runs on. Once open,
// the GL device stays open while anything made on it lives, and a later "gl" or "auto" reuses it.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace gl {
class GlDevice;
}

enum class GpuDeviceChoice { Auto, Gl, Cpu };
enum class GpuDeviceKind { Cpu, Gl, None };

class GpuDevice {
public:
    // "auto", "gl" or "cpu"; nothing for any other text.
    static std::optional<GpuDeviceChoice> Parse(std::string_view text);
    static void Choose(GpuDeviceChoice choice);
    static GpuDeviceChoice choice();

    // The device new objects go to, the choice resolved on first call after Choose.
    static GpuDeviceKind Current();
    // The GL device when Current() is Gl, else nullptr.
    static std::shared_ptr<gl::GlDevice> Gl();
    // Why the latest resolution found no GL context ("eglInitialize failed: EGL_BAD_DISPLAY");
    // empty when it opened or was not tried.
    static const std::string& openError();
};

}  // namespace engine
