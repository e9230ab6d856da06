#pragma once
// The one libcurl share object of the downloader: DNS answers and TLS sessions are shared by
// every worker's handle (connections are not: libcurl cannot share them between threads that
// transfer at the same time, so each worker keeps its own handle and with it its connections).
#include <curl/curl.h>

namespace Qolibs {

class CurlShare {
public:
    // Initialises libcurl for the process on first use.
    static CURLSH* Handle();
};

}  // namespace Qolibs
