/*
 * Opens one shared library and looks its symbols up. The constructor leaves a usable handle or
 * throws, so Symbol and the destructor need no null check.
 */
#include "engine/native/NativeLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace engine {
namespace {
std::string LoaderError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown dynamic loader failure";
}
}  // namespace

std::string NativeLibrary::FileName(const std::string& name) { return "lib" + name + ".so"; }

NativeLibrary::NativeLibrary(const std::string& name, const std::string& folder) {
    const std::string file = FileName(name);
    // A miss in the folder leaves the handle null, and the search path is tried next.
    if (!folder.empty()) mHandle = dlopen((std::filesystem::path(folder) / file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mHandle == nullptr) mHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mHandle == nullptr) throw NativeLibraryException(LoaderError());
}

NativeLibrary::~NativeLibrary() { dlclose(mHandle); }

void* NativeLibrary::Symbol(const std::string& symbol) const {
    // Drops any older error text, so LoaderError reports this look-up.
    dlerror();
    void* address = dlsym(mHandle, symbol.c_str());
    if (address == nullptr) throw NativeLibraryException(LoaderError());
    return address;
}

}  // namespace engine
