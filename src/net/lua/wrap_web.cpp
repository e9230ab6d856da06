// The HTTP utilities as the scripts reach them.
#include <optional>
#include <string>

#include "core/text/JsonUtil.h"
#include "core/script/LuaProxy.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaRegistry.h"
#include "net/lua/wrap_platform.h"
#include "net/web/HttpRequest.h"
#include "net/web/WebInterfaceUtil.h"
#include "net/web/WebUtil.h"

namespace Qolibs {
namespace {
using Callback = WebUtil::Callback;

// The posted fields reach a script callback as a table.
HttpRequest::POSTCB ScriptPostCallback(const engine::LuaFunction& callback) {
    return [callback](const std::string& url, const HttpRequest::TextDictionary& data, const std::string& error,
                      const std::string& reply, const engine::LuaValue& userData) {
        engine::LuaTable fields = LuaProxy::CreateLuaTable();
        for (const auto& [key, value] : data) fields.Set(key, value);
        callback.Invoke(url, fields, error, reply, userData);
    };
}
}  // namespace

void RegisterWebLua() {
    const engine::LuaModuleScope scope("qo_net");
    engine::LuaRegistry::Instance().OnDemand([] {
        engine::LuaRegistry::Instance().Enum<WebUtil::HttpMethod>("Qolibs.WebUtil.HttpMethod", {{"GET", 0}, {"POST", 1}});
        engine::LuaRegistry::Instance()
            .Class<WebUtil>("Qolibs.WebUtil")
            .StaticProperty("DefaultTimeOut", [] { return WebUtil::DefaultTimeOut; })
            .StaticProperty("DefaultUserAgent", [] { return std::string(WebUtil::DefaultUserAgent); })
            .StaticFunction("GetAsyncHttpClient", &WebUtil::GetAsyncHttpClient)
            .StaticFunction("PostAsyncHttpClient",
                            [](Callback correctCall, Callback errorCall, std::string url, engine::LuaTable parameters,
                               int timeout, bool isUseSingleton) {
                                WebUtil::PostAsyncHttpClient(std::move(correctCall), std::move(errorCall), std::move(url),
                                                             JsonUtil::GetJsonData(parameters), timeout, isUseSingleton);
                            })
            .StaticFunction("GetAsyncWebRequest",
                            [](Callback correctCall, Callback errorCall, std::string url, std::optional<int> timeout) {
                                WebUtil::GetAsyncWebRequest(std::move(correctCall), std::move(errorCall), std::move(url),
                                                            timeout);
                            })
            .StaticFunction("PostAsyncWebRequest",
                            [](Callback correctCall, Callback errorCall, std::string url, engine::LuaTable parameters,
                               std::optional<int> timeout) {
                                WebUtil::PostAsyncWebRequest(std::move(correctCall), std::move(errorCall), std::move(url),
                                                             JsonUtil::GetJsonData(parameters), timeout);
                            })
            .StaticFunction("CheckHtttps", &WebUtil::CheckHtttps)
            .StaticFunction("CombineUrls", &WebUtil::CombineUrls);

        engine::LuaRegistry::Instance()
            .Class<WebInterfaceUtil>("Qolibs.WebInterfaceUtil")
            .StaticFunction("GetDataXHR", &WebInterfaceUtil::GetDataXHR)
            .StaticFunction("GetDataXHRByPost", &WebInterfaceUtil::GetDataXHRByPost)
            // The prepared request reaches the scripts as its address; nil when the scheme is
            // not HTTP.
            .StaticFunction("MakeWebRequest",
                            [](const std::string& url) -> std::optional<std::string> {
                                const auto spec = WebInterfaceUtil::MakeWebRequest(url);
                                return spec ? std::optional<std::string>(spec->url) : std::nullopt;
                            })
            .StaticProperty("SecurityProtocol", &WebInterfaceUtil::SecurityProtocol, &WebInterfaceUtil::SetSecurityProtocol)
            .StaticProperty("ProtocolVersion", &WebInterfaceUtil::ProtocolVersion, &WebInterfaceUtil::SetProtocolVersion);

        engine::LuaRegistry::Instance()
            .Class<HttpRequest>("Qolibs.HttpRequest")
            .StaticFunction("getInstance", &HttpRequest::getInstance)
            .Method("GET",
                    [](HttpRequest* request, std::string url, engine::LuaFunction callback, engine::LuaValue userData) {
                        request->GET(std::move(url),
                                     [callback](const std::string& address, const std::string& error,
                                                const std::string& reply, const engine::LuaValue& data) {
                                         callback.Invoke(address, error, reply, data);
                                     },
                                     std::move(userData));
                    })
            .Method("POST", [](HttpRequest* request, std::string url, engine::LuaTable values, engine::LuaTable files,
                               engine::LuaFunction callback) {
                request->POST(std::move(url), values, files, ScriptPostCallback(callback));
            });
    });
}

}  // namespace Qolibs
