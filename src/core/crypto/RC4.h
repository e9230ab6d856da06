#pragma once
// The RC4 (ARCFOUR) algorithm object. RC4 is a stream cipher dressed as a symmetric algorithm so
// that it runs through the same transform machinery as the block ciphers: it keeps the key,
// accepts only the block-cipher settings a stream cipher can honour, and leaves the transforms
// to RC4Creator, which Create hands out. Byte arrays are std::string; a null pointer is a
// missing array. One object serves one caller at a time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/CipherMode.h"
#include "engine/crypto/ICryptoTransform.h"
#include "engine/crypto/KeySizes.h"
#include "engine/crypto/PaddingMode.h"

namespace Qolibs {

class CryptoRandom;

class RC4 {
public:
    virtual ~RC4();
    RC4(const RC4&) = delete;
    RC4& operator=(const RC4&) = delete;

    // Create("ARCFOUR").
    static std::unique_ptr<RC4> Create();
    // A new RC4Creator whatever the name; null when it cannot be made.
    static std::unique_ptr<RC4> Create(const std::string& AlgName);

    // Dispose(true).
    void Dispose();

    // 8; setting 0 or 8 is ignored, anything else throws CryptoException.
    int BlockSize() const;
    void SetBlockSize(int value);
    // Both throw CryptoException: a stream cipher has no feedback.
    int FeedbackSize() const;
    void SetFeedbackSize(int value);
    // One zero byte; setting null or fewer than 2 bytes is ignored, more throws CryptoException.
    std::string IV() const;
    void SetIV(const std::string* value);
    // The key, if one is set.
    std::optional<std::string> Key() const;
    // Throws CryptoException for a length outside LegalKeySizes; records the key size.
    void SetKey(const std::string& value);
    std::vector<engine::KeySizes> LegalBlockSizes() const;
    std::vector<engine::KeySizes> LegalKeySizes() const;
    // In bits. Setting a legal size drops the key; any other size throws CryptoException.
    int KeySize() const;
    void SetKeySize(int value);
    // OFB; setting any other mode throws CryptoException.
    engine::CipherMode Mode() const;
    void SetMode(engine::CipherMode value);
    // None; setting any other padding throws CryptoException.
    engine::PaddingMode Padding() const;
    void SetPadding(engine::PaddingMode value);

    // The two-argument factories with the current key (null when none is set) and IV.
    std::unique_ptr<engine::ICryptoTransform> CreateEncryptor();
    std::unique_ptr<engine::ICryptoTransform> CreateDecryptor();
    // NotImplementedException here: only RC4Creator makes transforms.
    virtual std::unique_ptr<engine::ICryptoTransform> CreateEncryptor(const std::string* rgbKey,
                                                                      const std::string* rgbIV);
    virtual std::unique_ptr<engine::ICryptoTransform> CreateDecryptor(const std::string* rgbKey,
                                                                      const std::string* rgbIV);

    // A new random key of KeySize / 8 bytes from GetRNGCSP.
    virtual void GenerateKey();
    // Nothing: RC4 has no IV.
    virtual void GenerateIV();
    // The random source, made on first use and kept.
    CryptoRandom& GetRNGCSP();

protected:
    RC4();
    // Wipes and drops the key.
    virtual void Dispose(bool disposing);

private:
    std::optional<std::string> mKey;
    int mKeySize = 128;
    std::unique_ptr<CryptoRandom> m_RNG;
};

}  // namespace Qolibs
