/*
 * Keeps a key, its size and a random source for RC4, and answers the other symmetric-cipher
 * settings with fixed values. Key and size move together: SetKey records the size of the new key,
 * while SetKeySize drops the key. The factories without arguments pass the stored key and IV to
 * the virtual two-argument ones, which throw here and are overridden in RC4Creator, the type that
 * Create makes. Disposal wipes the key and releases the random source.
 */
#include "core/crypto/RC4.h"

#include <climits>
#include <openssl/crypto.h>

#include "core/errors/CryptoException.h"
#include "core/crypto/CryptoRandom.h"
#include "core/errors/NotImplementedException.h"
#include "core/crypto/RC4Creator.h"

namespace Qolibs {
namespace {

constexpr const char* kNotABlockCipher = "RC4 is a stream cipher, not a block cipher.";
constexpr const char* kInvalidKeySize = "Specified key is not a valid size for this algorithm.";

// The size arrives as long long and is compared with INT_MAX before the cast: a 536870912-byte key
// is 4294967296 bits, which would narrow to 0.
bool IsLegal(const std::vector<engine::KeySizes>& sizes, long long bits) {
    for (const engine::KeySizes& range : sizes) {
        if (bits <= INT_MAX && range.Contains(static_cast<int>(bits))) return true;
    }
    return false;
}

}  // namespace

RC4::RC4() = default;
// Defined here, where CryptoRandom is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
RC4::~RC4() = default;

std::unique_ptr<RC4> RC4::Create() { return Create("ARCFOUR"); }

std::unique_ptr<RC4> RC4::Create(const std::string& AlgName) {
    try {
        return std::make_unique<RC4Creator>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void RC4::Dispose() { Dispose(true); }

void RC4::Dispose(bool disposing) {
    if (!disposing) return;
    if (mKey) OPENSSL_cleanse(mKey->data(), mKey->size());
    mKey.reset();
    m_RNG.reset();
}

int RC4::BlockSize() const { return 8; }

void RC4::SetBlockSize(int value) {
    if (value != 0 && value != 8) throw CryptoException(kNotABlockCipher);
}

int RC4::FeedbackSize() const { throw CryptoException("RC4 doesn't use the feedback size property."); }

void RC4::SetFeedbackSize(int value) { throw CryptoException("RC4 doesn't use the feedback size property."); }

// A single zero byte stays under the 2-byte limit, so RC4Creator accepts it when the factories
// pass it on.
std::string RC4::IV() const { return std::string(1, '\0'); }

void RC4::SetIV(const std::string* value) {
    if (value != nullptr && value->size() >= 2) throw CryptoException("RC4 doesn't use an Initialization Vector.");
}

std::optional<std::string> RC4::Key() const { return mKey; }

void RC4::SetKey(const std::string& value) {
    const long long bits = static_cast<long long>(value.size()) * 8;
    // Checked before the old key is wiped, so a rejected key leaves the current key and size as
    // they were.
    if (!IsLegal(LegalKeySizes(), bits)) throw CryptoException(kInvalidKeySize);
    if (mKey) OPENSSL_cleanse(mKey->data(), mKey->size());
    mKey = value;
    mKeySize = static_cast<int>(bits);
}

std::vector<engine::KeySizes> RC4::LegalBlockSizes() const { return {{8, 8, 0}}; }

std::vector<engine::KeySizes> RC4::LegalKeySizes() const { return {{8, 2048, 8}}; }

int RC4::KeySize() const { return mKeySize; }

void RC4::SetKeySize(int value) {
    if (!IsLegal(LegalKeySizes(), value)) throw CryptoException("Specified key size is not valid for this algorithm.");
    mKeySize = value;
    // Wiped before the reset, because freeing a string's memory does not clear it.
    if (mKey) OPENSSL_cleanse(mKey->data(), mKey->size());
    mKey.reset();
}

engine::CipherMode RC4::Mode() const { return engine::CipherMode::OFB; }

void RC4::SetMode(engine::CipherMode value) {
    if (value != engine::CipherMode::OFB) throw CryptoException("RC4 only supports OFB.");
}

engine::PaddingMode RC4::Padding() const { return engine::PaddingMode::None; }

void RC4::SetPadding(engine::PaddingMode value) {
    if (value != engine::PaddingMode::None) throw CryptoException(kNotABlockCipher);
}

std::unique_ptr<engine::ICryptoTransform> RC4::CreateEncryptor() {
    // Local copies keep the pointers valid for the whole call. With no key set, a null goes
    // through and RC4Creator answers with ArgumentNullException.
    const std::optional<std::string> key = Key();
    const std::string iv = IV();
    return CreateEncryptor(key ? &*key : nullptr, &iv);
}

std::unique_ptr<engine::ICryptoTransform> RC4::CreateDecryptor() {
    const std::optional<std::string> key = Key();
    const std::string iv = IV();
    return CreateDecryptor(key ? &*key : nullptr, &iv);
}

std::unique_ptr<engine::ICryptoTransform> RC4::CreateEncryptor(const std::string*, const std::string*) {
    throw NotImplementedException();
}

std::unique_ptr<engine::ICryptoTransform> RC4::CreateDecryptor(const std::string*, const std::string*) {
    throw NotImplementedException();
}

void RC4::GenerateKey() {
    // Legal sizes are whole bytes, so the division is exact: the initial 128 bits give 16 bytes.
    // SetKey stores a copy, hence the wipe of the local one below.
    std::string key(static_cast<std::size_t>(KeySize() / 8), '\0');
    GetRNGCSP().GetBytes(key);
    SetKey(key);
    OPENSSL_cleanse(key.data(), key.size());
}

void RC4::GenerateIV() {}

CryptoRandom& RC4::GetRNGCSP() {
    if (m_RNG == nullptr) m_RNG = std::make_unique<CryptoRandom>();
    return *m_RNG;
}

}  // namespace Qolibs
