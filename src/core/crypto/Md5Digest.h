#pragma once
// An MD5 digest fed piece by piece, for data that arrives in parts. Failures throw
// CryptoException.
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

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
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> mContext;
};

}  // namespace Qolibs
