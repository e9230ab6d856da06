/*
 * Serves byte ranges from a small set of windows. Refill looks for a window already holding the
 * range and otherwise overwrites the least recently used one from the file; Use then makes that
 * window current, the one At checks first.
 */
#include "engine/serial/NrbfBytes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/serial/NrbfException.h"

namespace engine {

NrbfBytes::NrbfBytes(std::string_view bytes) : mSize(bytes.size()) {
    mWindows[0].bytes = bytes;
    Use(mWindows[0], 0);
}

// Opened at the end so that tellg gives the size; no window is filled until the first read.
NrbfBytes::NrbfBytes(const std::filesystem::path& file) : mFile(file, std::ios::binary | std::ios::ate) {
    if (!mFile) throw std::runtime_error("Could not find file \"" + file.string() + "\"");
    const std::streamoff size = mFile.tellg();
    if (size < 0) throw std::runtime_error("Could not read file \"" + file.string() + "\"");
    mSize = static_cast<std::size_t>(size);
}

const char* NrbfBytes::Refill(std::size_t pos, std::size_t count) {
    if (count > mSize || pos > mSize - count) Truncated();
    const auto holds = [pos, count](const Window& window) {
        return pos >= window.start && pos - window.start + count <= window.bytes.size();
    };
    for (Window& window : mWindows) {
        if (holds(window)) return Use(window, pos);
    }
    // Only a file reaches here: bytes in memory are all in the first window.
    const auto oldest = std::min_element(mWindows.begin(), mWindows.end(),
                                         [](const Window& a, const Window& b) { return a.lastUsed < b.lastUsed; });
    Window& window = *oldest;
    // With 100000 bytes, pos 90000 and count 4 this reads 10000, the rest of the file.
    const std::size_t length = std::min(std::max(count, kWindowSize), mSize - pos);
    // The view is dropped before resize can move its bytes; after a short read the window then
    // holds nothing.
    window.bytes = {};
    window.held.resize(length);
    // A short read leaves the stream in a failed state, which would make later reads fail too.
    mFile.clear();
    mFile.seekg(static_cast<std::streamoff>(pos));
    mFile.read(window.held.data(), static_cast<std::streamsize>(length));
    if (mFile.gcount() != static_cast<std::streamsize>(length)) Truncated();
    window.start = pos;
    window.bytes = window.held;
    return Use(window, pos);
}

const char* NrbfBytes::Use(Window& window, std::size_t pos) {
    window.lastUsed = ++mUses;
    mCurrent = {window.start, window.start + window.bytes.size(), window.bytes.data()};
    return window.bytes.data() + (pos - window.start);
}

void NrbfBytes::Truncated() { throw NrbfException("the stream is truncated"); }

}  // namespace engine
