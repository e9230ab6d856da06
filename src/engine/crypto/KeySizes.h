#pragma once
// A range of legal key or block sizes in bits: MinSize to MaxSize in steps of SkipSize (0 when
// the range holds a single size).
namespace engine {

struct KeySizes {
    int MinSize;
    int MaxSize;
    int SkipSize;

    bool Contains(int size) const {
        if (size < MinSize || size > MaxSize) return false;
        return SkipSize == 0 ? size == MinSize : (size - MinSize) % SkipSize == 0;
    }
};

}  // namespace engine
