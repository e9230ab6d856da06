/*
 * Turns the chosen device setting into a device kind once and keeps that answer until the next
 * Choose. Choose only clears the cached state; the first Current after it does the opening, and Gl
 * goes through Current so that it resolves too. They share one State, used on the main thread.
 */
#include "engine/gpu/GpuDevice.h"

#include <cassert>

#include "engine/gpu/gl/GlDevice.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

struct State {
    GpuDeviceChoice choice = GpuDeviceChoice::Cpu;
    std::optional<GpuDeviceKind> resolved = GpuDeviceKind::Cpu;
    // Weak, so that the device can close once neither current nor an object made on it holds it.
    std::weak_ptr<gl::GlDevice> opened;
    std::shared_ptr<gl::GlDevice> current;
    std::string error;
};

State& state() {
    assert(MainThread::IsMainThread());
    // Never destroyed: the context must not close during exit, after the driver's own exit
    // handlers may have run.
    static State& s = *new State();
    return s;
}

// The open GL device, opening it when none lives; nullptr with the error kept.
std::shared_ptr<gl::GlDevice> OpenGl(State& s) {
    if (auto device = s.opened.lock()) return device;
    auto device = gl::GlDevice::Open(s.error);
    s.opened = device;
    return device;
}

}  // namespace

std::optional<GpuDeviceChoice> GpuDevice::Parse(std::string_view text) {
    if (text == "auto") return GpuDeviceChoice::Auto;
    if (text == "gl") return GpuDeviceChoice::Gl;
    if (text == "cpu") return GpuDeviceChoice::Cpu;
    return std::nullopt;
}

void GpuDevice::Choose(GpuDeviceChoice choice) {
    State& s = state();
    s.choice = choice;
    s.resolved.reset();
    // Gives up this hold only: a device that live buffers still own stays open, and OpenGl finds
    // it again through opened.
    s.current.reset();
    s.error.clear();
}

GpuDeviceChoice GpuDevice::choice() { return state().choice; }

GpuDeviceKind GpuDevice::Current() {
    State& s = state();
    if (s.resolved) return *s.resolved;
    if (s.choice == GpuDeviceChoice::Cpu) return *(s.resolved = GpuDeviceKind::Cpu);
    s.current = OpenGl(s);
    if (s.current != nullptr) return *(s.resolved = GpuDeviceKind::Gl);
    if (s.choice == GpuDeviceChoice::Gl) {
        Debug::LogError("GPU device: the OpenGL device cannot open: " + s.error);
        return *(s.resolved = GpuDeviceKind::None);
    }
    Debug::LogWarning("GPU device: no OpenGL context (" + s.error + "); compute runs on the CPU executor");
    // Storing the fallback keeps later calls from trying to open again and from repeating the
    // warning.
    return *(s.resolved = GpuDeviceKind::Cpu);
}

std::shared_ptr<gl::GlDevice> GpuDevice::Gl() { return Current() == GpuDeviceKind::Gl ? state().current : nullptr; }

const std::string& GpuDevice::openError() { return state().error; }

}  // namespace engine
