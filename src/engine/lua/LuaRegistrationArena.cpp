#include "engine/lua/LuaRegistrationArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Below malloc's threshold for a mapping of its own, so blocks come from the heap, whose pages
// are touched only as they fill.
constexpr std::size_t kBlockSize = 64 * 1024;

// Each block starts with a pointer to the block before it, so that all stay reachable from here.
struct Blocks {
    std::byte* newest = nullptr;
    std::byte* next = nullptr;  // the first free byte of the newest block
    std::byte* end = nullptr;
};

Blocks& TheBlocks() {
    static Blocks blocks;
    return blocks;
}

}  // namespace

void* LuaRegistrationArena::Allocate(std::size_t size, std::size_t align) {
    Blocks& blocks = TheBlocks();
    void* start = blocks.next;
    std::size_t room = static_cast<std::size_t>(blocks.end - blocks.next);
    if (!blocks.next || !std::align(align, size, start, room)) {
        const std::size_t header = alignof(std::max_align_t);
        const std::size_t blockSize = std::max(kBlockSize, header + size);
        auto* block = static_cast<std::byte*>(std::malloc(blockSize));
        if (!block) throw std::bad_alloc();
        std::memcpy(block, &blocks.newest, sizeof(blocks.newest));
        blocks.newest = block;
        blocks.end = block + blockSize;
        start = block + header;
    }
    blocks.next = static_cast<std::byte*>(start) + size;
    return start;
}

std::string_view LuaRegistrationArena::Join(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    char* text = static_cast<char*>(Allocate(size + 1, 1));
    char* end = text;
    for (std::string_view part : parts) end = std::copy(part.begin(), part.end(), end);
    *end = '\0';
    return {text, size};
}

}  // namespace engine
