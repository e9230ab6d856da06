#pragma once
// A shared library outside the system, opened by its platform-neutral name through the real
// dynamic loader: "msc_x64" is "libmsc_x64.so". The library stays loaded while the object
// lives. Loading and symbol look-ups are safe from any thread (the loader locks itself).
#include <string>

#include "engine/native/NativeLibraryException.h"

namespace engine {

class NativeLibrary {
public:
    // The file name the loader looks for: "lib" + name + ".so".
    static std::string FileName(const std::string& name);

    // Looks in folder first when one is given, then on the loader's search path. Throws
    // NativeLibraryException with the loader's text when neither has it.
    NativeLibrary(const std::string& name, const std::string& folder);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // Throws NativeLibraryException with the loader's text when the library lacks the symbol.
    void* Symbol(const std::string& symbol) const;
    template <class F>
    F Function(const std::string& symbol) const {
        return reinterpret_cast<F>(Symbol(symbol));
    }

private:
    void* mHandle = nullptr;
};

}  // namespace engine
