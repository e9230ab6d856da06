#pragma once
// A cipher transform as the cipher streams drive it: blocks go through TransformBlock, the last
// (possibly partial) one through TransformFinalBlock. Byte arrays are std::string; a null
// pointer is a missing array, which implementations reject with an argument-null error.
#include <string>

namespace engine {

class ICryptoTransform {
public:
    virtual ~ICryptoTransform() = default;

    // Sizes in bytes of the blocks the transform takes and gives.
    virtual int InputBlockSize() const = 0;
    virtual int OutputBlockSize() const = 0;
    // Whether one TransformBlock call may take several input blocks at once.
    virtual bool CanTransformMultipleBlocks() const = 0;
    // Whether the transform starts over after TransformFinalBlock and may be used again.
    virtual bool CanReuseTransform() const = 0;

    // Transforms inputCount bytes from inputBuffer[inputOffset] into outputBuffer[outputOffset]
    // and returns the number of bytes written.
    virtual int TransformBlock(const std::string* inputBuffer, int inputOffset, int inputCount,
                               std::string* outputBuffer, int outputOffset) = 0;
    // Transforms the last bytes and returns them as a new array.
    virtual std::string TransformFinalBlock(const std::string* inputBuffer, int inputOffset, int inputCount) = 0;

    virtual void Dispose() = 0;
};

}  // namespace engine
