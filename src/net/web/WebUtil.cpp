#include "net/web/WebUtil.h"

#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/runtime/CoroutineMgr.h"
#include "core/launch/Game.h"
#include "core/script/LuaUtil.h"
#include "net/web/HttpTransfer.h"
#include "resources/download/UrlPath.h"
#include "engine/net/TlsSettings.h"

namespace Qolibs {
namespace {
std::optional<bool> gSharedRedirects;

long TimeoutOf(std::optional<int> timeout) {
    return timeout && *timeout > 0 ? *timeout : WebUtil::DefaultTimeOut;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The callback rule: the game runs and the script function behind the callback lives.
void Deliver(const WebUtil::Callback& callback, const std::string& text) {
    if (Game::IsRunning() && LuaUtil::IsLuaCallValid(callback)) callback(text);
}

// The started transfer, or none after handing the set-up failure to errorCall.
std::shared_ptr<HttpTransfer> Start(HttpTransferSpec spec, const WebUtil::Callback& errorCall) {
    try {
        return std::make_shared<HttpTransfer>(std::move(spec));
    } catch (const std::exception& error) {
        Deliver(errorCall, error.what());
        return nullptr;
    }
}

// The client path: an error status is an answer like any other.
engine::Routine ClientRequest(WebUtil::Callback correctCall, WebUtil::Callback errorCall, HttpTransferSpec spec) {
    std::shared_ptr<HttpTransfer> transfer = Start(std::move(spec), errorCall);
    if (!transfer) co_return;
    co_await transfer;
    const bool failed = !transfer->transportError().empty();
    const std::string text = failed ? transfer->transportError() : transfer->body();
    transfer.reset();
    Deliver(failed ? errorCall : correctCall, text);
}

// The engine request path: an error status is a failure, named by its status line.
engine::Routine IEnumeratorWebRequest(WebUtil::Callback correctCall, WebUtil::Callback errorCall,
                                      HttpTransferSpec spec) {
    std::shared_ptr<HttpTransfer> transfer = Start(std::move(spec), errorCall);
    if (!transfer) co_return;
    co_await transfer;
    const bool transportFailed = !transfer->transportError().empty();
    const bool failed = transportFailed || transfer->status() >= 400;
    const std::string text = transportFailed ? transfer->transportError()
                             : failed        ? transfer->statusLine()
                                             : transfer->body();
    transfer.reset();
    Deliver(failed ? errorCall : correctCall, text);
}

void StartWebRequest(WebUtil::Callback correctCall, WebUtil::Callback errorCall, std::string url,
                     const nlohmann::ordered_json* parameters, std::optional<int> timeout) {
    if (url.empty()) {
        Deliver(errorCall, "Url地址不能为空");
        return;
    }
    WebUtil::CheckHtttps(url);
    HttpTransferSpec spec;
    spec.url = std::move(url);
    spec.timeoutMs = TimeoutOf(timeout);
    if (parameters != nullptr) {
        try {
            spec.body = WebUtil::FormBody(parameters);
        } catch (const std::exception& error) {
            Deliver(errorCall, error.what());
            return;
        }
        spec.method = "POST";
        spec.hasBody = true;
        spec.chunked = true;
        spec.headers = {std::string("User-Agent: ") + WebUtil::DefaultUserAgent, "Accept: application/json",
                        "Content-Type: application/x-www-form-urlencoded", "Expect: 100-continue"};
    }
    CoroutineMgr::Instance().StartCoroutine(
        IEnumeratorWebRequest(std::move(correctCall), std::move(errorCall), std::move(spec)));
}
}  // namespace

std::string WebUtil::FormBody(const nlohmann::ordered_json* parameters) {
    std::string body;
    if (parameters == nullptr || parameters->is_null()) return body;
    for (const auto& [key, value] : parameters->items()) {
        if (!value.is_string()) throw std::invalid_argument("the value of \"" + key + "\" is not text");
        body += "&" + key + "=" + value.get<std::string>();
    }
    return body;
}

void WebUtil::GetAsyncHttpClient(Callback correctCall, Callback errorCall, std::string url, int timeout,
                                 bool isUseSingleton) {
    CreateAsyncHttpClient(std::move(correctCall), std::move(errorCall), std::move(url), nullptr, timeout,
                          HttpMethod::GET, true, isUseSingleton);
}

void WebUtil::PostAsyncHttpClient(Callback correctCall, Callback errorCall, std::string url,
                                  const nlohmann::ordered_json& parameters, int timeout, bool isUseSingleton) {
    CreateAsyncHttpClient(std::move(correctCall), std::move(errorCall), std::move(url), &parameters, timeout,
                          HttpMethod::POST, true, isUseSingleton);
}

void WebUtil::CreateAsyncHttpClient(Callback correctCall, Callback errorCall, std::string url,
                                    const nlohmann::ordered_json* parameters, std::optional<int> timeout,
                                    HttpMethod method, bool AllowAutoRedirect, bool isUseSingleton) {
    if (url.empty()) {
        Deliver(errorCall, "url地址不能为空");
        return;
    }
    CheckHtttps(url);
    HttpTransferSpec spec;
    spec.url = std::move(url);
    spec.timeoutMs = TimeoutOf(timeout);
    spec.headers = {std::string("User-Agent: ") + DefaultUserAgent, "Expect:"};
    if (isUseSingleton) {
        // The shared client keeps the redirect rule of the request that created it.
        if (!gSharedRedirects) gSharedRedirects = AllowAutoRedirect;
        spec.followRedirects = *gSharedRedirects;
        spec.sharedConnections = true;
    } else {
        spec.followRedirects = AllowAutoRedirect;
        spec.headers.push_back("Connection: close");
        spec.freshConnection = true;
    }
    if (method == HttpMethod::POST) {
        try {
            spec.body = FormBody(parameters);
        } catch (const std::exception& error) {
            Deliver(errorCall, error.what());
            return;
        }
        spec.method = "POST";
        spec.hasBody = true;
        spec.headers.push_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    }
    CoroutineMgr::Instance().StartCoroutine(ClientRequest(std::move(correctCall), std::move(errorCall), std::move(spec)));
}

void WebUtil::GetAsyncWebRequest(Callback correctCall, Callback errorCall, std::string url,
                                 std::optional<int> timeout) {
    StartWebRequest(std::move(correctCall), std::move(errorCall), std::move(url), nullptr, timeout);
}

void WebUtil::PostAsyncWebRequest(Callback correctCall, Callback errorCall, std::string url,
                                  const nlohmann::ordered_json& parameters, std::optional<int> timeout) {
    StartWebRequest(std::move(correctCall), std::move(errorCall), std::move(url), &parameters, timeout);
}

void WebUtil::CheckHtttps(const std::string& url) {
    if (StartsWithNoCase(url, "https")) {
        using engine::TlsSettings;
        TlsSettings::SetProtocolFlags(TlsSettings::Tls10 + TlsSettings::Tls11 + TlsSettings::Tls12);
    }
}

std::string WebUtil::CombineUrls(const std::string& baseUrl, const std::string& relativeUrl) {
    return Qolibs::CombineUrls(baseUrl, relativeUrl);
}

}  // namespace Qolibs
