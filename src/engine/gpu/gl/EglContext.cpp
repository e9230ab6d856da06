/*
 * Loads EGL at run time and brings up a current GL context, undoing a partial start when a step
 * fails. Open fills the function table first, then initializes the display, checks version and
 * extensions, creates the context and makes it current. It records the display and the context in
 * the object as soon as each exists, so an early return lets the destructor release just what was
 * reached. Failure turns the pending EGL error into the message for the caller.
 */
#include "engine/gpu/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cassert>
#include <string_view>

#include "engine/runtime/MainThread.h"

namespace engine::gl {

// Filled by Open before any other EGL call; getProcAddress comes from the library's symbol table
// and the rest come through it.
struct EglContext::Functions {
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
};

namespace {

const char* ErrorName(EGLint error) {
    switch (error) {
        case EGL_SUCCESS: return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
        case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
        default: return "an unknown EGL error";
    }
}

// Matches whole words of a space-separated list. Looking for EGL_KHR_create_context, a hit inside
// EGL_KHR_create_context_no_error is followed by an underscore, not a space, so the search goes on
// one character later. A null list, which eglQueryString returns on failure, has no extensions.
bool HasExtension(const char* list, std::string_view name) {
    if (list == nullptr) return false;
    const std::string_view all(list);
    for (std::size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

// Needs egl.getProcAddress to be set already.
template <class F>
bool Load(const EglContext::Functions& egl, F& target, const char* name) {
    target = reinterpret_cast<F>(egl.getProcAddress(name));
    return target != nullptr;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Open(std::string& error) {
    assert(MainThread::IsMainThread());
    // RTLD_LOCAL keeps the library's symbols out of the lookup of libraries loaded later.
    void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = std::string("libEGL.so.1 cannot be loaded: ").append(why != nullptr ? why : "unknown reason");
        return nullptr;
    }
    // From here on each early return destroys this object, and its destructor cleans up according
    // to the members set so far.
    std::unique_ptr<EglContext> context(new EglContext());
    context->mEgl = std::make_unique<Functions>();
    Functions& egl = *context->mEgl;
    egl.getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    if (egl.getProcAddress == nullptr) {
        error = "libEGL.so.1 has no eglGetProcAddress";
        return nullptr;
    }
    if (!Load(egl, egl.getError, "eglGetError") || !Load(egl, egl.getPlatformDisplay, "eglGetPlatformDisplayEXT") ||
        !Load(egl, egl.initialize, "eglInitialize") || !Load(egl, egl.terminate, "eglTerminate") ||
        !Load(egl, egl.queryString, "eglQueryString") || !Load(egl, egl.bindApi, "eglBindAPI") ||
        !Load(egl, egl.createContext, "eglCreateContext") || !Load(egl, egl.destroyContext, "eglDestroyContext") ||
        !Load(egl, egl.makeCurrent, "eglMakeCurrent")) {
        error = "libEGL.so.1 lacks an EGL 1.5 entry point or eglGetPlatformDisplayEXT";
        return nullptr;
    }
    // Without a vendor library no display comes back; eglInitialize then names the fault.
    EGLDisplay display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (egl.initialize(display, &major, &minor) != EGL_TRUE) {
        error = context->Failure("eglInitialize");
        return nullptr;
    }
    // Set only after eglInitialize succeeded, so the destructor never terminates a display that
    // did not start, yet does terminate it when a check below fails.
    context->mDisplay = display;
    if (major < 1 || (major == 1 && minor < 5)) {
        error = std::string("EGL ").append(std::to_string(major)).append(".").append(std::to_string(minor))
                    .append(" is older than 1.5");
        return nullptr;
    }
    const char* extensions = egl.queryString(display, EGL_EXTENSIONS);
    for (const char* needed : {"EGL_KHR_no_config_context", "EGL_KHR_surfaceless_context", "EGL_KHR_create_context"}) {
        if (!HasExtension(extensions, needed)) {
            error = std::string("the EGL display lacks ").append(needed);
            return nullptr;
        }
    }
    // Core entry points through eglGetProcAddress need this client extension.
    if (!HasExtension(egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_KHR_client_get_all_proc_addresses")) {
        error = "EGL lacks EGL_KHR_client_get_all_proc_addresses";
        return nullptr;
    }
    // EGL starts each thread on OpenGL ES, so without this call eglCreateContext would not make a
    // desktop GL context.
    if (egl.bindApi(EGL_OPENGL_API) != EGL_TRUE) {
        error = context->Failure("eglBindAPI");
        return nullptr;
    }
    // Name and value pairs, ended by EGL_NONE.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext gl = egl.createContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (gl == EGL_NO_CONTEXT) {
        error = context->Failure("eglCreateContext");
        return nullptr;
    }
    // Stored before the context is made current, so that a failure there still destroys it.
    context->mContext = gl;
    if (egl.makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, gl) != EGL_TRUE) {
        error = context->Failure("eglMakeCurrent");
        return nullptr;
    }
    return context;
}

EglContext::~EglContext() {
    // No display means that eglInitialize was not reached or failed, and there is nothing to undo.
    if (mEgl == nullptr || mDisplay == nullptr) return;
    if (mContext != nullptr) {
        // A context that is still current is only marked for deletion by eglDestroyContext, so it
        // is released from the thread first.
        mEgl->makeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        mEgl->destroyContext(mDisplay, mContext);
    }
    mEgl->terminate(mDisplay);
}

void* EglContext::ProcAddress(const char* name) const {
    return reinterpret_cast<void*>(mEgl->getProcAddress(name));
}

// Call it straight after the failing step: eglGetError reports on the thread's latest EGL call, so
// another call in between, such as those in the destructor, would replace the error.
std::string EglContext::Failure(const char* step) const {
    return std::string(step).append(" failed: ").append(ErrorName(mEgl->getError()));
}

}  // namespace engine::gl
