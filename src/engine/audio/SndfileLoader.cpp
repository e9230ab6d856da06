// libsndfile's entry points, defined here under their own names and forwarded to the library,
// which is opened on the first call instead of being linked. A desktop run seldom decodes a WAV
// file of its own (the microphone feed, the platform layer's WAV conversion), and the library
// brings seven codec libraries that every start would otherwise map, relocate and search. Callers
// keep including <sndfile.h>. When the library cannot be opened, the opening calls answer nullptr
// and sf_strerror(nullptr) gives the dynamic loader's text.
#include <sndfile.h>

#include "engine/native/DeferredLibrary.h"

namespace {

const engine::DeferredLibrary& Sndfile() {
    static const engine::DeferredLibrary library(QO_SNDFILE_LIBRARY);
    return library;
}

template <auto Self, class Result, class... Args>
Result Forward(const char* name, Result failed, Args... args) {
    return engine::Forward<&Sndfile, Self>(name, failed, args...);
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
    const char* missing = Sndfile().opened() ? "libsndfile lacks sf_strerror" : Sndfile().error().c_str();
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
