/*
 * Turns a key into an RC4CryptTransForm, for encryption and decryption alike. Each transform keeps
 * its own copy of the key, so it goes on working after this object is disposed.
 */
#include "core/crypto/RC4Creator.h"

#include "core/errors/ArgumentNullException.h"
#include "core/errors/CryptoException.h"
#include "core/errors/ObjectDisposedException.h"
#include "core/crypto/RC4CryptTransForm.h"

namespace Qolibs {

RC4Creator::RC4Creator() { SetKeySize(128); }

// Uses the key it is given and leaves the stored one alone; the factories without arguments in RC4
// arrive here with the stored key.
std::unique_ptr<engine::ICryptoTransform> RC4Creator::CreateDecryptor(const std::string* rgbKey,
                                                                      const std::string* rgbIV) {
    if (m_IsDisposed) throw ObjectDisposedException("RC4Creator");
    if (rgbKey == nullptr) throw ArgumentNullException("Key is a null reference.");
    if (rgbKey->empty() || rgbKey->size() > 256) throw CryptoException("Invalid Key.");
    if (rgbIV != nullptr && rgbIV->size() >= 2) throw CryptoException("Invalid Initialization Vector.");
    return std::make_unique<RC4CryptTransForm>(*rgbKey);
}

std::unique_ptr<engine::ICryptoTransform> RC4Creator::CreateEncryptor(const std::string* rgbKey,
                                                                      const std::string* rgbIV) {
    return CreateDecryptor(rgbKey, rgbIV);
}

void RC4Creator::GenerateKey() {}

void RC4Creator::GenerateIV() {}

void RC4Creator::Dispose(bool disposing) {
    // The base wipes the key first; the flag then makes both factories throw.
    RC4::Dispose(disposing);
    m_IsDisposed = true;
}

}  // namespace Qolibs
