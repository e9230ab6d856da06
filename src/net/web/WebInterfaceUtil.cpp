#include "net/web/WebInterfaceUtil.h"

#include <atomic>
#include <cctype>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "core/log/Debuger.h"
#include "core/text/JsonUtil.h"
#include "core/text/PercentEncoding.h"
#include "engine/lua/LuaException.h"
#include "engine/net/TlsSettings.h"
#include "net/web/WebUtil.h"

namespace Qolibs {
namespace {
std::atomic<int> gSecurityProtocol{engine::TlsSettings::Tls12};
std::mutex gVersionMutex;
std::string gProtocolVersion = "1.1";

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

long TimeoutMs(std::int64_t timeout) {
    if (timeout == -1) return 0;
    if (timeout < 0) throw std::invalid_argument("timeout must be -1 or at least 0, not " + std::to_string(timeout));
    // 0 asks for an immediate time-out; libcurl reads 0 as "none".
    return timeout == 0 ? 1 : static_cast<long>(timeout);
}

// A script callback's failure is only logged.
void CallScript(const engine::LuaFunction& callback, const engine::LuaTable& table, const std::string& text) {
    if (!callback.IsValid() || !table.IsValid()) return;
    try {
        callback.Invoke(table, text);
    } catch (const std::exception& error) {
        Debuger::Warning(error.what());
    }
}

std::string Request(HttpTransferSpec spec, const engine::LuaFunction& correctCall, const engine::LuaFunction& errorCall,
                    const engine::LuaTable& table, const char* failureLabel) {
    std::string message;
    try {
        HttpTransfer transfer(std::move(spec));
        transfer.Wait();
        if (!transfer.transportError().empty()) {
            message = transfer.transportError();
        } else if (transfer.status() >= 400) {
            message = transfer.statusLine();
        } else {
            const std::string text = transfer.body();
            CallScript(correctCall, table, text);
            return text;
        }
    } catch (const std::exception& error) {
        message = error.what();
    }
    Debuger::Warning(std::string(failureLabel) + message);
    CallScript(errorCall, table, message);
    return "";
}

HttpTransferSpec Prepared(const std::string& url, std::int64_t timeout) {
    if (url.empty()) throw std::invalid_argument("argument 'url' must not be empty");
    std::optional<HttpTransferSpec> spec = WebInterfaceUtil::MakeWebRequest(url);
    if (!spec) throw std::invalid_argument("'" + url + "' is not an HTTP address");
    spec->timeoutMs = TimeoutMs(timeout);
    spec->freshConnection = true;
    spec->noProxy = true;
    spec->headers.push_back("Expect:");
    spec->headers.push_back("Connection: close");
    return *spec;
}
}  // namespace

std::optional<HttpTransferSpec> WebInterfaceUtil::MakeWebRequest(const std::string& url) {
    const std::string lower = Lower(url);
    HttpTransferSpec spec;
    spec.url = url;
    if (lower.starts_with("https")) {
        engine::TlsSettings::SetProtocolFlags(SecurityProtocol());
        spec.httpVersion = ProtocolVersion();
    } else if (!lower.starts_with("http:")) {
        return std::nullopt;
    }
    return spec;
}

std::string WebInterfaceUtil::GetDataXHR(const std::string& url, const engine::LuaFunction& correctCall,
                                         const engine::LuaFunction& errorCall, const engine::LuaTable& table,
                                         std::int64_t timeout) {
    HttpTransferSpec spec = Prepared(url, timeout);
    spec.headers.push_back("Content-Type: application/json");
    return Request(std::move(spec), correctCall, errorCall, table, "getDataXHR失败：");
}

std::string WebInterfaceUtil::GetDataXHRByPost(const std::string& url, const engine::LuaTable& parameters,
                                               const engine::LuaFunction& correctCall,
                                               const engine::LuaFunction& errorCall, const engine::LuaTable& table,
                                               std::int64_t timeout) {
    HttpTransferSpec spec = Prepared(url, timeout);
    spec.method = "POST";
    spec.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    if (parameters.IsValid()) {
        const nlohmann::ordered_json fields = JsonUtil::GetJsonData(parameters);
        spec.body = EscapeNonAscii(WebUtil::FormBody(&fields));
        spec.hasBody = true;
    }
    return Request(std::move(spec), correctCall, errorCall, table, "getDataXHRByPost失败：");
}

int WebInterfaceUtil::SecurityProtocol() { return gSecurityProtocol.load(); }
void WebInterfaceUtil::SetSecurityProtocol(int flags) { gSecurityProtocol.store(flags); }

std::string WebInterfaceUtil::ProtocolVersion() {
    std::lock_guard lock(gVersionMutex);
    return gProtocolVersion;
}

void WebInterfaceUtil::SetProtocolVersion(const std::string& version) {
    if (version != "1.0" && version != "1.1" && version != "2.0") {
        throw std::invalid_argument("HTTP version must be 1.0, 1.1 or 2.0, not " + version);
    }
    std::lock_guard lock(gVersionMutex);
    gProtocolVersion = version;
}

std::string WebInterfaceUtil::EscapeNonAscii(const std::string& text) {
    return PercentEncode(text, PercentKeep::Ascii);
}

}  // namespace Qolibs
