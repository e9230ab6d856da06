#pragma once
// An MD5 digest fed piece by piece, for data that arrives in parts. It runs on libcrypto's own
// MD5 functions, which need no provider or configuration: hashing at start-up loads none.
// Failures throw CryptoException. One owner at a time (movable, not copyable).
#include <memory>
#include <string>
#include <string_view>

struct MD5state_st;

namespace Qolibs {

class Md5Digest {
public:
    Md5Digest();
    ~Md5Digest();
    Md5Digest(Md5Digest&&) noexcept;
    Md5Digest& operator=(Md5Digest&&) noexcept;

    void Update(std::string_view bytes);
    // The 16 digest bytes; the digest takes no more input afterwards.
    std::string Final();

private:
    struct Free {
        void operator()(MD5state_st* state) const;
    };
    std::unique_ptr<MD5state_st, Free> mState;
};

}  // namespace Qolibs
