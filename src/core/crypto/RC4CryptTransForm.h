#pragma once
// The RC4 transform: the key schedule and the running keystream. Consecutive TransformBlock
// calls continue one keystream; TransformFinalBlock re-keys, so the transform can be used again
// from the start. Serves one caller at a time.
#include <array>
#include <cstdint>
#include <string>

#include "engine/crypto/ICryptoTransform.h"

namespace Qolibs {

class RC4CryptTransForm : public engine::ICryptoTransform {
public:
    // Keeps its own copy of the key, 1 to 256 bytes (others throw CryptoException "Invalid Key.").
    explicit RC4CryptTransForm(const std::string& key);
    ~RC4CryptTransForm() override;
    RC4CryptTransForm(const RC4CryptTransForm&) = delete;
    RC4CryptTransForm& operator=(const RC4CryptTransForm&) = delete;

    int InputBlockSize() const override { return 1; }
    int OutputBlockSize() const override { return 1; }
    bool CanTransformMultipleBlocks() const override { return true; }
    // Checks, in order: disposed (ObjectDisposedException), a buffer null
    // (ArgumentNullException), an offset negative or a range past its buffer
    // (ArgumentOutOfRangeException). A count of 0 or less comes back without touching the state.
    int TransformBlock(const std::string* inputBuffer, int inputOffset, int inputCount, std::string* outputBuffer,
                       int outputOffset) override;
    // The bytes through TransformBlock into a new array, then the key schedule again.
    std::string TransformFinalBlock(const std::string* inputBuffer, int inputOffset, int inputCount) override;
    // Wipes the key copy and the state.
    void Dispose() override;
    bool CanReuseTransform() const override { return true; }

private:
    void Init();
    void ThrowIfDisposed() const;

    std::string m_Key;
    std::int32_t m_KeyLen;
    std::array<std::uint8_t, 256> m_Permutation{};
    bool m_Disposed = false;
    std::uint8_t m_Index1 = 0;
    std::uint8_t m_Index2 = 0;
};

}  // namespace Qolibs
