#pragma once
// A shared library opened through the dynamic loader on the first call into it instead of being
// linked, for libraries a desktop run seldom needs: each start is spared mapping, relocating and
// searching them. A forwarder defines the library's C entry points under their own names and
// passes each call on with Forward. The library stays open for the life of the process. Safe from
// any thread: the library and each entry point are looked up once, in function-local statics.
#include <string>
#include <type_traits>

namespace engine {

class DeferredLibrary {
public:
    // Opens the library at path now; a failure is kept as the loader's text.
    explicit DeferredLibrary(const char* path);

    bool opened() const { return mHandle != nullptr; }
    // The loader's text when the library could not be opened.
    const std::string& error() const { return mError; }
    // The entry point, or nullptr when the library or the entry point is missing.
    void* Entry(const char* name) const;

private:
    void* mHandle = nullptr;
    std::string mError;
};

// The entry point of Library() that Self, the forwarder's definition of the same name and type,
// stands in for; nullptr when the library or the entry point is missing.
template <const DeferredLibrary& (*Library)(), auto Self>
std::remove_cvref_t<decltype(Self)> EntryFor(const char* name) {
    static const auto entry = reinterpret_cast<std::remove_cvref_t<decltype(Self)>>(Library().Entry(name));
    return entry;
}

// Passes the call on to that entry point; answers failed when it is missing.
template <const DeferredLibrary& (*Library)(), auto Self, class Result, class... Args>
Result Forward(const char* name, Result failed, Args... args) {
    const auto entry = EntryFor<Library, Self>(name);
    return entry != nullptr ? entry(args...) : failed;
}

// The same for an entry point that answers nothing: when it is missing the call does nothing.
template <const DeferredLibrary& (*Library)(), auto Self, class... Args>
void ForwardVoid(const char* name, Args... args) {
    if (const auto entry = EntryFor<Library, Self>(name)) entry(args...);
}

}  // namespace engine
