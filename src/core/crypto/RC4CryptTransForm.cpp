/*
 * Generates the RC4 keystream and XORs it onto the data. The constructor runs Init to mix the key
 * into a 256-entry permutation, and TransformBlock then advances two indices and swaps entries for
 * every byte. Permutation and indices carry over between calls, so the order and length of the
 * calls decide which keystream bytes are used. TransformFinalBlock goes through TransformBlock and
 * then runs Init again.
 */
#include "core/crypto/RC4CryptTransForm.h"

#include <numeric>
#include <openssl/crypto.h>
#include <utility>

#include "core/errors/ArgumentNullException.h"
#include "core/errors/ArgumentOutOfRangeException.h"
#include "core/errors/CryptoException.h"
#include "core/errors/ObjectDisposedException.h"

namespace Qolibs {
namespace {

void CheckRange(const std::string& buffer, int offset, int count, const char* name) {
    // Added as long long so that two large ints cannot overflow. For a buffer of 8, offset 4 with
    // count 4 passes and offset 5 with count 4 throws.
    if (offset < 0 || static_cast<long long>(offset) + count > static_cast<long long>(buffer.size())) {
        throw ArgumentOutOfRangeException(std::string(name) + ": the range lies outside the buffer");
    }
}

}  // namespace

RC4CryptTransForm::RC4CryptTransForm(const std::string& key) : m_Key(key), m_KeyLen(static_cast<std::int32_t>(key.size())) {
    // The key schedule cycles through the key, so an empty one cannot work.
    if (m_Key.empty() || m_Key.size() > 256) throw CryptoException("Invalid Key.");
    Init();
}

RC4CryptTransForm::~RC4CryptTransForm() {
    OPENSSL_cleanse(m_Key.data(), m_Key.size());
    OPENSSL_cleanse(m_Permutation.data(), m_Permutation.size());
}

void RC4CryptTransForm::Init() {
    // Starts from the identity permutation again, so the result depends on the key alone and not
    // on bytes already processed. With the one-byte key 0x01, step 0 gives j = 1 and step 1 gives
    // j = 2, leaving 1, 2, 0 in the first three entries.
    std::iota(m_Permutation.begin(), m_Permutation.end(), 0);
    m_Index1 = 0;
    m_Index2 = 0;
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + m_Permutation[i] + static_cast<std::uint8_t>(m_Key[i % m_KeyLen]));
        std::swap(m_Permutation[i], m_Permutation[j]);
    }
}

void RC4CryptTransForm::ThrowIfDisposed() const {
    if (m_Disposed) throw ObjectDisposedException("RC4CryptTransForm");
}

int RC4CryptTransForm::TransformBlock(const std::string* inputBuffer, int inputOffset, int inputCount,
                                      std::string* outputBuffer, int outputOffset) {
    ThrowIfDisposed();
    if (inputBuffer == nullptr) throw ArgumentNullException("inputBuffer is a null reference.");
    if (outputBuffer == nullptr) throw ArgumentNullException("outputBuffer is a null reference.");
    CheckRange(*inputBuffer, inputOffset, inputCount, "inputOffset");
    // Both ranges are checked before the first index moves, so a rejected call does not shift the
    // keystream.
    CheckRange(*outputBuffer, outputOffset, inputCount, "outputOffset");
    for (int k = 0; k < inputCount; ++k) {
        // The uint8_t casts wrap both indices from 255 to 0. Each input byte is read before its
        // output byte is written, so input and output may be the same buffer at the same offset.
        m_Index1 = static_cast<std::uint8_t>(m_Index1 + 1);
        m_Index2 = static_cast<std::uint8_t>(m_Index2 + m_Permutation[m_Index1]);
        std::swap(m_Permutation[m_Index1], m_Permutation[m_Index2]);
        const std::uint8_t keyByte =
            m_Permutation[static_cast<std::uint8_t>(m_Permutation[m_Index1] + m_Permutation[m_Index2])];
        (*outputBuffer)[outputOffset + k] = static_cast<char>((*inputBuffer)[inputOffset + k] ^ keyByte);
    }
    return inputCount;
}

std::string RC4CryptTransForm::TransformFinalBlock(const std::string* inputBuffer, int inputOffset, int inputCount) {
    ThrowIfDisposed();
    // Checked before the result is allocated, so that a bad count cannot ask for a huge array.
    if (inputBuffer == nullptr) throw ArgumentNullException("inputBuffer is a null reference.");
    // A negative count would become a huge size_t in the allocation below, and CheckRange does not
    // refuse it.
    if (inputCount < 0) throw ArgumentOutOfRangeException("inputCount: negative");
    CheckRange(*inputBuffer, inputOffset, inputCount, "inputOffset");
    std::string output(static_cast<std::size_t>(inputCount), '\0');
    TransformBlock(inputBuffer, inputOffset, inputCount, &output, 0);
    Init();
    return output;
}

void RC4CryptTransForm::Dispose() {
    // Overwrites the bytes but keeps the string's length, so a second Dispose or the destructor
    // can wipe again.
    OPENSSL_cleanse(m_Key.data(), m_Key.size());
    OPENSSL_cleanse(m_Permutation.data(), m_Permutation.size());
    m_Index1 = 0;
    m_Index2 = 0;
    m_Disposed = true;
}

}  // namespace Qolibs
