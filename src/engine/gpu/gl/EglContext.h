#pragma once
// An OpenGL 4.5 core context without a display or a surface: EGL comes from "libEGL.so.1" through
// the dynamic loader (the engine links neither EGL nor GL, so a process that never asks for the
// context never maps them), the display from the surfaceless platform, the context is made with
// no config and made current without surfaces, and every GL entry point is taken from
// eglGetProcAddress. Opening either succeeds whole or names the EGL step and error that failed,
// leaving nothing open. The context is current on the thread that opened it and stays so until it
// is destroyed: main thread only. The loaded library stays mapped for the life of the process,
// since the driver's own exit handlers live in it.
#include <memory>
#include <string>

namespace engine::gl {

class EglContext {
public:
    // Nullptr, with `error` saying which step failed and with which EGL error, when it cannot open.
    static std::unique_ptr<EglContext> Open(std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // The entry point of that name (GL or EGL); nullptr when the driver has none.
    void* ProcAddress(const char* name) const;

    struct Functions;

private:
    EglContext() = default;
    // The EGL step and its error, e.g. "eglInitialize failed: EGL_BAD_DISPLAY".
    std::string Failure(const char* step) const;

    std::unique_ptr<Functions> mEgl;
    void* mDisplay = nullptr;
    void* mContext = nullptr;
};

}  // namespace engine::gl
