#pragma once
// Asynchronous GET and POST for the scripts and the framework, over two request kinds: the
// HTTP client (one shared, connection-keeping client or one per request) and the engine's
// frame-driven web request. Both run as routines on CoroutineMgr and call back on the main
// thread, and only while the game runs and the callback's script function is alive.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Routine.h"

namespace Qolibs {

class WebUtil {
public:
    using Callback = std::function<void(const std::string& text)>;
    enum class HttpMethod { GET = 0, POST = 1 };

    static constexpr int DefaultTimeOut = 5000;
    static constexpr const char* DefaultUserAgent =
        "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/45.0.2454.101 "
        "Safari/537.36";

    static void GetAsyncHttpClient(Callback correctCall, Callback errorCall, std::string url, int timeout,
                                   bool isUseSingleton);
    static void PostAsyncHttpClient(Callback correctCall, Callback errorCall, std::string url,
                                    const nlohmann::ordered_json& parameters, int timeout, bool isUseSingleton);
    // An error status is an answer like any other: its body goes to correctCall.
    static void CreateAsyncHttpClient(Callback correctCall, Callback errorCall, std::string url,
                                      const nlohmann::ordered_json* parameters, std::optional<int> timeout,
                                      HttpMethod method, bool AllowAutoRedirect, bool isUseSingleton);

    // An error status goes to errorCall with the status line.
    static void GetAsyncWebRequest(Callback correctCall, Callback errorCall, std::string url,
                                   std::optional<int> timeout = std::nullopt);
    static void PostAsyncWebRequest(Callback correctCall, Callback errorCall, std::string url,
                                    const nlohmann::ordered_json& parameters, std::optional<int> timeout = std::nullopt);

    // Process-wide settings before each request: for an https address, TLS 1.0 to 1.2.
    static void CheckHtttps(const std::string& url);

    // Joins the two with exactly one "/"; an empty side gives the other unchanged.
    static std::string CombineUrls(const std::string& baseUrl, const std::string& relativeUrl);

    // "&k=v" for every member in order, nothing escaped. A member that is not text throws
    // std::invalid_argument.
    static std::string FormBody(const nlohmann::ordered_json* parameters);
};

}  // namespace Qolibs
