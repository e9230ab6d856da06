// kissfft's real-transform entry points, defined here under their own names and forwarded to the
// library, which is opened on the first call instead of being linked: only a sound source that
// reports its frequency bands needs it, and a desktop run seldom has one. Callers keep including
// <kiss_fftr.h>; kiss_fftr_free is the C library's free, which needs no forwarding. When the
// library cannot be opened, kiss_fftr_alloc answers nullptr, as it does when out of memory.
#include <kiss_fftr.h>

#include "engine/native/DeferredLibrary.h"

namespace {

const engine::DeferredLibrary& Kissfft() {
    static const engine::DeferredLibrary library(QO_KISSFFT_LIBRARY);
    return library;
}

}  // namespace

extern "C" {

kiss_fftr_cfg kiss_fftr_alloc(int nfft, int inverse_fft, void* mem, size_t* lenmem) {
    return engine::Forward<&Kissfft, &kiss_fftr_alloc>("kiss_fftr_alloc", static_cast<kiss_fftr_cfg>(nullptr), nfft,
                                                        inverse_fft, mem, lenmem);
}

// A configuration comes only from a successful kiss_fftr_alloc, so the library is open here.
void kiss_fftr(kiss_fftr_cfg cfg, const kiss_fft_scalar* timedata, kiss_fft_cpx* freqdata) {
    engine::ForwardVoid<&Kissfft, &kiss_fftr>("kiss_fftr", cfg, timedata, freqdata);
}

}  // extern "C"
