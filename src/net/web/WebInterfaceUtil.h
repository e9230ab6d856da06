#pragma once
// Blocking HTTP requests for the scripts: the calling (main) thread waits for the reply. The
// reply text is returned and, when the script passed a context table, also handed to its
// success or error function. Also the process-wide TLS versions and HTTP version of HTTPS.
#include <optional>
#include <string>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "net/web/HttpTransfer.h"

namespace Qolibs {

class WebInterfaceUtil {
public:
    // Throws std::invalid_argument (a Lua error for the script) for an empty url or a refused
    // timeout (below 0, except -1 for none); nothing is sent then.
    static std::string GetDataXHR(const std::string& url, const engine::LuaFunction& correctCall,
                                  const engine::LuaFunction& errorCall, const engine::LuaTable& table,
                                  std::int64_t timeout);
    // The body is "&k=v" for every entry; characters outside ASCII go as percent-encoded UTF-8.
    static std::string GetDataXHRByPost(const std::string& url, const engine::LuaTable& parameters,
                                        const engine::LuaFunction& correctCall, const engine::LuaFunction& errorCall,
                                        const engine::LuaTable& table, std::int64_t timeout);

    // The request for the address with the HTTPS settings applied; none for a scheme that is
    // not HTTP.
    static std::optional<HttpTransferSpec> MakeWebRequest(const std::string& url);

    static int SecurityProtocol();
    static void SetSecurityProtocol(int flags);
    // "1.0", "1.1" or "2.0".
    static std::string ProtocolVersion();
    static void SetProtocolVersion(const std::string& version);

    // Percent-encodes every byte outside ASCII, leaving ASCII as it is.
    static std::string EscapeNonAscii(const std::string& text);
};

}  // namespace Qolibs
