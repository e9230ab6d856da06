#pragma once
// Python's standard static file server (python3 -m http.server) on 127.0.0.1 and a free port,
// serving one folder for the length of a test; a missing file answers 404.
#include <cstdlib>
#include <string>

#include "support/PythonServer.h"

namespace qotest {

class StaticFileServer {
public:
    explicit StaticFileServer(const std::string& folder)
        : mServer({"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder}, true) {
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        const std::size_t at = mServer.FirstLine().find(" port ");
        if (at != std::string::npos) mPort = std::atoi(mServer.FirstLine().c_str() + at + 6);
    }

    int Port() const { return mPort; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    PythonServer mServer;
    int mPort = 0;
};

}  // namespace qotest
