// libsndfile's entry points, defined here under their own names and forwarded to the library,
// which is opened on the first call instead of being linked. A desktop run seldom decodes a WAV
// file of its own (the microphone feed, the platform layer's WAV conversion), and the library
// brings seven codec libraries that every start would otherwise map, relocate and search. Callers
// keep including <sndfile.h>. Safe from any thread: the library and each entry point are looked up
// once, in function-local statics. When the library cannot be opened, the opening calls answer
// nullptr and sf_strerror(nullptr) gives the dynamic loader's text.
#include <dlfcn.h>

#include <string>
#include <type_traits>

#include <sndfile.h>

namespace {

struct Library {
    void* handle = nullptr;
    std::string error;
};

const Library& Sndfile() {
    static const Library library = [] {
        Library opened;
        opened.handle = dlopen(QO_SNDFILE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (opened.handle == nullptr) opened.error = dlerror();
        return opened;
    }();
    return library;
}

// The library's entry point, or nullptr when the library or the entry point is missing.
template <class Function>
Function* Entry(const char* name) {
    void* handle = Sndfile().handle;
    return handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle, name));
}

// Calls the library's entry point that Self, the definition below of the same name and type,
// stands in for; answers failed when the library or the entry point is missing.
template <auto Self, class Result, class... Args>
Result Forward(const char* name, Result failed, Args... args) {
    static auto* const entry = Entry<std::remove_pointer_t<decltype(Self)>>(name);
    return entry != nullptr ? entry(args...) : failed;
}

}  // namespace

extern "C" {

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
    return Forward<&sf_open>("sf_open", static_cast<SNDFILE*>(nullptr), path, mode, info);
}

SNDFILE* sf_open_virtual(SF_VIRTUAL_IO* io, int mode, SF_INFO* info, void* user) {
    return Forward<&sf_open_virtual>("sf_open_virtual", static_cast<SNDFILE*>(nullptr), io, mode, info, user);
}

const char* sf_strerror(SNDFILE* file) {
    const char* missing = Sndfile().handle == nullptr ? Sndfile().error.c_str() : "libsndfile lacks sf_strerror";
    return Forward<&sf_strerror>("sf_strerror", missing, file);
}

// The calls below take a file that only a successful open gives; without the library they fail.
sf_count_t sf_readf_float(SNDFILE* file, float* frames, sf_count_t count) {
    return Forward<&sf_readf_float>("sf_readf_float", sf_count_t{0}, file, frames, count);
}

sf_count_t sf_writef_float(SNDFILE* file, const float* frames, sf_count_t count) {
    return Forward<&sf_writef_float>("sf_writef_float", sf_count_t{0}, file, frames, count);
}

sf_count_t sf_read_short(SNDFILE* file, short* items, sf_count_t count) {
    return Forward<&sf_read_short>("sf_read_short", sf_count_t{0}, file, items, count);
}

sf_count_t sf_write_short(SNDFILE* file, const short* items, sf_count_t count) {
    return Forward<&sf_write_short>("sf_write_short", sf_count_t{0}, file, items, count);
}

int sf_close(SNDFILE* file) { return Forward<&sf_close>("sf_close", int{SF_ERR_UNRECOGNISED_FORMAT}, file); }

}  // extern "C"
