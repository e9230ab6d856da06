/*
 * Opens a library on construction and resolves its symbols by name on request.
 */
#include "engine/native/DeferredLibrary.h"

#include <dlfcn.h>

namespace engine {

DeferredLibrary::DeferredLibrary(const char* path) : mHandle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    // Copied at once, because later loader calls can replace dlerror's text.
    if (mHandle == nullptr) mError = dlerror();
}

void* DeferredLibrary::Entry(const char* name) const { return mHandle == nullptr ? nullptr : dlsym(mHandle, name); }

}  // namespace engine
