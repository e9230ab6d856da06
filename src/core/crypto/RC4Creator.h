#pragma once
// The RC4 algorithm object that hands out transforms; RC4::Create makes these.
#include "core/crypto/RC4.h"

namespace Qolibs {

class RC4Creator : public RC4 {
public:
    RC4Creator();

    using RC4::CreateDecryptor;
    using RC4::CreateEncryptor;
    using RC4::Dispose;

    // Checks, in order: disposed (ObjectDisposedException), key null (ArgumentNullException),
    // key of 0 or more than 256 bytes, IV of 2 or more bytes (CryptoException). A null IV or one
    // of 0 or 1 byte is ignored.
    std::unique_ptr<engine::ICryptoTransform> CreateDecryptor(const std::string* rgbKey,
                                                              const std::string* rgbIV) override;
    // The same transform: RC4 is its own inverse.
    std::unique_ptr<engine::ICryptoTransform> CreateEncryptor(const std::string* rgbKey,
                                                              const std::string* rgbIV) override;

    // Both do nothing: the key comes from the caller.
    void GenerateKey() override;
    void GenerateIV() override;

protected:
    void Dispose(bool disposing) override;

private:
    bool m_IsDisposed = false;
};

}  // namespace Qolibs
