/*
 * Creates the share handle once and lends libcurl the mutexes that guard it, since several threads
 * use it at the same time.
 */
#include "resources/download/CurlShare.h"

#include <mutex>

namespace Qolibs {
namespace {

struct Shared {
    std::mutex dns;
    std::mutex ssl;
    std::mutex other;
    CURLSH* share = nullptr;

    // DNS and TLS sessions have a mutex each, so work on one doesn't hold up the other; the
    // remaining kinds share the third.
    std::mutex& For(curl_lock_data data) {
        if (data == CURL_LOCK_DATA_DNS) return dns;
        if (data == CURL_LOCK_DATA_SSL_SESSION) return ssl;
        return other;
    }
};

void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) { static_cast<Shared*>(user)->For(data).lock(); }
void Unlock(CURL*, curl_lock_data data, void* user) { static_cast<Shared*>(user)->For(data).unlock(); }

}  // namespace

CURLSH* CurlShare::Handle() {
    static Shared* shared = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* made = new Shared();  // lives for the process: workers may use it until exit
        made->share = curl_share_init();
        // The lock callbacks and their user pointer, which Lock and Unlock cast back to Shared,
        // are set before any data is shared.
        curl_share_setopt(made->share, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(made->share, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(made->share, CURLSHOPT_USERDATA, made);
        curl_share_setopt(made->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(made->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        return made;
    }();
    return shared->share;
}

}  // namespace Qolibs
