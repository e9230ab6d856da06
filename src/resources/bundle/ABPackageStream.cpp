/*
 * Serves a package file as raw bytes to the chunk reader in the base class. The constructor
 * measures the length once by seeking to the end; after that, seeks and reads act on the open file
 * while a separate counter supplies the reported position. After Close the length and the counter
 * remain, but reads give 0 bytes.
 */
#include "resources/bundle/ABPackageStream.h"

#include <stdexcept>

#include "core/errors/NotImplementedException.h"
#include "engine/io/PackageFileReader.h"

namespace Qolibs {

ABPackageStream::ABPackageStream(std::string path) : mPath(std::move(path)), mStream(engine::PackageFileReader::Open(mPath)) {
    if (!mStream) throw std::runtime_error("cannot open " + mPath + " in the package");
    mStream->seekg(0, std::ios::end);
    mLength = static_cast<std::int64_t>(mStream->tellg());
    mStream->seekg(0);
}

std::int64_t ABPackageStream::BaseSeek(std::int64_t offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Begin: mPosition = offset; break;
        case SeekOrigin::Current: mPosition += offset; break;
        case SeekOrigin::End: mPosition = mLength + offset; break;
    }
    if (mStream) {
        // A read that hit the end leaves the fail flag set, and seekg does nothing while it is
        // set.
        mStream->clear();
        mStream->seekg(static_cast<std::streamoff>(mPosition));
    }
    return mPosition;
}

int ABPackageStream::BaseRead(char* array, int offset, int count) {
    if (!mStream) return 0;
    mStream->clear();
    mStream->read(array + offset, count);
    // Counts the bytes delivered: asking for 100 with 30 left advances the position by 30.
    const int got = static_cast<int>(mStream->gcount());
    mPosition += got;
    return got;
}

void ABPackageStream::Flush() { throw NotImplementedException(); }
void ABPackageStream::SetLength(std::int64_t) { throw NotImplementedException(); }
void ABPackageStream::Write(const char*, int, int) { throw NotImplementedException(); }

void ABPackageStream::Close() { mStream.reset(); }

}  // namespace Qolibs
