#pragma once
// The bytes of one object stream as the reader asks for them: a span held in memory, or a file
// read a window at a time. A file list of some megabytes is then never held whole beside the
// dictionary it becomes; its reader holds a few windows, the ones it reads from in turn (the
// entries, the records they refer to, the texts those repeat).
// A pointer handed out stays valid only until the next read. One reader uses it; not synchronised.
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

class NrbfBytes {
public:
    // The bytes, which must outlive this.
    explicit NrbfBytes(std::string_view bytes);
    // Throws std::runtime_error when the file cannot be opened or its size read. A path, not a
    // string: a std::string argument would be ambiguous rather than quietly taken for a file name.
    explicit NrbfBytes(const std::filesystem::path& file);

    std::size_t Size() const { return mSize; }

    // The `count` bytes from `pos` on; NrbfException when they run past the end (or the file
    // gives fewer than its size promised).
    // The window read last answers with two comparisons. Places and counts stay within 32 bits
    // (the reader refuses larger streams), so `pos + count` cannot overflow.
    const char* At(std::size_t pos, std::size_t count) {
        if (pos >= mCurrent.start && pos + count <= mCurrent.end) return mCurrent.data + (pos - mCurrent.start);
        return Refill(pos, count);
    }

private:
    // Enough for the runs of entries and records a list is read in, few enough reads of the file.
    static constexpr std::size_t kWindowSize = 32 * 1024;
    // Reads go round between the entries' array, the pairs, the records and the texts those
    // repeat; a few more windows keep texts repeated from far back.
    static constexpr std::size_t kWindows = 8;

    struct Window {
        std::size_t start = 0;
        std::string_view bytes;  // what it holds of the stream, from `start` on
        std::string held;        // a file's window: the room `bytes` lies in
        std::size_t lastUsed = 0;
    };

    // A window's span of the stream, and its bytes.
    struct Span {
        std::size_t start = 0;
        std::size_t end = 0;
        const char* data = nullptr;
    };

    // Another window holding the bytes, or the one used longest ago (never the current one)
    // filled from the file.
    const char* Refill(std::size_t pos, std::size_t count);
    const char* Use(Window& window, std::size_t pos);
    [[noreturn]] static void Truncated();

    std::size_t mSize = 0;
    std::array<Window, kWindows> mWindows;
    Span mCurrent;  // of the window read last
    std::size_t mUses = 0;
    std::ifstream mFile;  // not open for bytes in memory, whose one window holds them all
};

}  // namespace engine
