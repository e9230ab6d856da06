// bzip2's entry points, defined here under their own names and forwarded to the library, which is
// opened on the first call instead of being linked: a plain run compresses no text with bzip2, and
// every start would otherwise map, relocate and search it. Callers keep including <bzlib.h>. When
// the library cannot be opened, a stream's start answers BZ_CONFIG_ERROR, so callers report that
// they could not start, and every other call answers BZ_PARAM_ERROR, bzip2's answer for a stream
// no start set up.
#include <bzlib.h>

#include "engine/native/DeferredLibrary.h"

namespace {

const engine::DeferredLibrary& Bzip2() {
    static const engine::DeferredLibrary library(QO_BZIP2_LIBRARY);
    return library;
}

template <auto Self, class... Args>
int Forward(const char* name, int failed, Args... args) {
    return engine::Forward<&Bzip2, Self>(name, failed, args...);
}

}  // namespace

extern "C" {

int BZ2_bzCompressInit(bz_stream* stream, int blockSize100k, int verbosity, int workFactor) {
    return Forward<&BZ2_bzCompressInit>("BZ2_bzCompressInit", BZ_CONFIG_ERROR, stream, blockSize100k, verbosity,
                                        workFactor);
}

int BZ2_bzCompress(bz_stream* stream, int action) {
    return Forward<&BZ2_bzCompress>("BZ2_bzCompress", BZ_PARAM_ERROR, stream, action);
}

int BZ2_bzCompressEnd(bz_stream* stream) {
    return Forward<&BZ2_bzCompressEnd>("BZ2_bzCompressEnd", BZ_PARAM_ERROR, stream);
}

int BZ2_bzDecompressInit(bz_stream* stream, int verbosity, int small) {
    return Forward<&BZ2_bzDecompressInit>("BZ2_bzDecompressInit", BZ_CONFIG_ERROR, stream, verbosity, small);
}

int BZ2_bzDecompress(bz_stream* stream) {
    return Forward<&BZ2_bzDecompress>("BZ2_bzDecompress", BZ_PARAM_ERROR, stream);
}

int BZ2_bzDecompressEnd(bz_stream* stream) {
    return Forward<&BZ2_bzDecompressEnd>("BZ2_bzDecompressEnd", BZ_PARAM_ERROR, stream);
}

}  // extern "C"
