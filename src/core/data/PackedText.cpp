#include "core/data/PackedText.h"

#include <cstring>
#include <stdexcept>

namespace Qolibs {
namespace {

using Length = std::uint32_t;

// The shared block of every empty text: a length of 0 and no bytes.
alignas(Length) char gEmptyBlock[sizeof(Length)] = {};

char* MakeBlock(std::string_view text) {
    if (text.empty()) return gEmptyBlock;
    if (text.size() > UINT32_MAX - sizeof(Length)) throw std::length_error("text too long to pack");
    const auto length = static_cast<Length>(text.size());
    char* block = new char[sizeof(Length) + length];
    std::memcpy(block, &length, sizeof(Length));
    std::memcpy(block + sizeof(Length), text.data(), length);
    return block;
}

}  // namespace

PackedText::PackedText(std::string_view text) : mBlock(MakeBlock(text)) {}

PackedText::PackedText(const std::optional<std::string>& text) {
    if (text) mBlock = MakeBlock(*text);
}

PackedText::PackedText(const PackedText& other) {
    if (other.has_value()) mBlock = MakeBlock(other.view());
}

PackedText::~PackedText() {
    if (mBlock != gEmptyBlock) delete[] mBlock;
}

std::string_view PackedText::view() const {
    if (mBlock == nullptr) return {};
    Length length = 0;
    std::memcpy(&length, mBlock, sizeof(Length));
    return {mBlock + sizeof(Length), length};
}

}  // namespace Qolibs
