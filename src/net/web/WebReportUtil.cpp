#include "net/web/WebReportUtil.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/log/Debuger.h"
#include "core/launch/DeviceInfoMgr.h"
#include "core/io/FileUtil.h"
#include "core/log/LogManager.h"
#include "core/crypto/MD5Util.h"
#include "core/config/Settings.h"
#include "core/text/PercentEncoding.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/SystemInfo.h"
#include "net/platform/SDKManager.h"
#include "net/web/WebUtil.h"

namespace Qolibs {
namespace {
using Parameters = std::vector<std::pair<std::string, std::string>>;

struct Identifiers {
    std::string deviceId;
    std::string uniqueId;
    std::string uuid;
};

bool IsKnownNetType(const std::string& netType) {
    return netType == "inner" || netType == "outer_test" || netType == "outer_release";
}

std::string Address(const nlohmann::json& gameInfo, const std::string& path) {
    const std::string netType = gameInfo.value("net_type", "");
    if (!IsKnownNetType(netType)) return "";
    return Settings::Instance().ReportHost(netType) + path + std::to_string(Settings::Instance().ReportGameId());
}

std::int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
}

// Identifiers not read before a failure stay empty; the report goes on.
Identifiers ReadIdentifiers() {
    SDKManager& manager = SDKManager::Ins();
    Identifiers ids;
    try {
        const nlohmann::json sdkInfo = manager.GetSdkInfoJson("");
        ids.deviceId = sdkInfo.at("deviceId").get<std::string>();
        ids.uniqueId = sdkInfo.at("uniqueId").get<std::string>();
        ids.uuid = sdkInfo.at("uuid").get<std::string>();
    } catch (const std::exception&) {
        Debuger::Error("解析sdk信息数据失败");
    }
    if (ids.uniqueId.empty()) ids.uniqueId = manager.GetUniqueId();
    if (ids.uuid.empty()) ids.uuid = manager.GetUniqueId();
    return ids;
}

// The game information when there is something to report with; none otherwise.
std::optional<nlohmann::json> ReportableGameInfo() {
    SDKManager& manager = SDKManager::Ins();
    std::optional<nlohmann::json> gameInfo = manager.GetGameInfoJson();
    if (!gameInfo || manager.GetSdkInfo("").empty()) return std::nullopt;
    return gameInfo;
}

std::optional<std::string> DevOS() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Desktop: return "3";
        case engine::RuntimePlatform::Android: return "1";
        case engine::RuntimePlatform::IOS: return "2";
    }
    return std::nullopt;
}

void CommonRequest(const WebUtil::Callback& correctCall, const WebUtil::Callback& errorCall,
                   const Parameters& dic, bool isPost, std::int64_t time) {
    const std::optional<nlohmann::json> gameInfo = SDKManager::Ins().GetGameInfoJson();
    if (!gameInfo) return;
    const std::string base = Address(*gameInfo, "/Api/ClientServer/loginStepLogs/g/");
    // An unknown network type leaves the address empty, which WebUtil reports as an error.
    const std::string url = base.empty() ? "" : base + "?";
    const std::string netType = gameInfo->value("net_type", "");
    const std::string signKey = IsKnownNetType(netType) ? Settings::Instance().ReportSignKey(netType) : "";
    std::string data;
    for (const auto& [key, value] : dic) data += (data.empty() ? "" : "&") + key + "=" + value;
    const std::string encodeData = WebReportUtil::URLEncode(data);
    const std::string timeText = std::to_string(time);
    const std::string sign = MD5Util::GetMD5ByString(data + timeText + signKey);
    Debuger::Log("上报地址：" + url + "，data：" + data + "，time：" + timeText + "，encodeData：" + encodeData);
    const bool desktop = engine::Application::platform() == engine::RuntimePlatform::Desktop;
    if (isPost) {
        nlohmann::ordered_json body;
        body["data"] = encodeData;
        body["time"] = timeText;
        body["sign"] = sign;
        if (desktop) WebUtil::PostAsyncWebRequest(correctCall, errorCall, url, body, WebUtil::DefaultTimeOut);
        else WebUtil::PostAsyncHttpClient(correctCall, errorCall, url, body, WebUtil::DefaultTimeOut, true);
    } else {
        const std::string address = url.empty() ? url : url + "data=" + encodeData + "&time=" + timeText + "&sign=" + sign;
        if (desktop) WebUtil::GetAsyncWebRequest(correctCall, errorCall, address, WebUtil::DefaultTimeOut);
        else WebUtil::GetAsyncHttpClient(correctCall, errorCall, address, WebUtil::DefaultTimeOut, true);
    }
}

std::string LocalDateTime(std::int64_t unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

void SendStep(CLIENT_REPORT_STEP step) {
    const std::optional<nlohmann::json> gameInfo = ReportableGameInfo();
    if (!gameInfo) return;
    const std::string pfId = gameInfo->at("pf_id").get<std::string>();
    const std::string channelId = gameInfo->at("channel_id").get<std::string>();
    const std::string versionName = gameInfo->at("version_name").get<std::string>();
    const std::int64_t time = UnixSeconds();
    const Identifiers ids = ReadIdentifiers();
    Parameters dic;
    if (const std::optional<std::string> devOS = DevOS()) dic.emplace_back("&devOS", *devOS);
    dic.emplace_back("version", versionName);
    dic.emplace_back("devVer", engine::SystemInfo::operatingSystem());
    dic.emplace_back("device", DeviceInfoMgr::GetDeviceModel());
    dic.emplace_back("deviceId", ids.deviceId);
    dic.emplace_back("uniqueId", ids.uniqueId);
    dic.emplace_back("uuid", ids.uuid);
    dic.emplace_back("mobile", "");
    dic.emplace_back("pf_id", pfId);
    dic.emplace_back("channel_id", channelId);
    dic.emplace_back("srv_id", "");
    dic.emplace_back("account_id", "");
    dic.emplace_back("player_id", "");
    dic.emplace_back("ip", DeviceInfoMgr::GetIP("ip4"));
    dic.emplace_back("step", std::to_string(static_cast<std::int32_t>(step)));
    dic.emplace_back("deviceTime", std::to_string(time));
    dic.emplace_back("costTime", "");
    const WebUtil::Callback ignore = [](const std::string&) {};
    CommonRequest(ignore, ignore, dic, true, time);
}

void SendSplashLog() {
    const std::string logFile = LogManager::Instance()->logFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(logFile, ec)) return;
    const std::optional<nlohmann::json> gameInfo = ReportableGameInfo();
    if (!gameInfo) return;
    const std::string channelId = gameInfo->at("channel_id").get<std::string>();
    const std::string platform = gameInfo->at("platform").get<std::string>();
    const std::int64_t time = UnixSeconds();
    const std::string timeText = std::to_string(time);
    const Identifiers ids = ReadIdentifiers();
    const std::string uploadName = "QoSplashLog_" + platform + "_" + channelId + "_(" + ids.deviceId + "_" +
                                   ids.uniqueId + "_" + ids.uuid + ")_" + LocalDateTime(time) + ".qo";
    const Settings& settings = Settings::Instance();
    const FileUtil::Fields headers = {
        {"qo-report-key", settings.ReportUploadKey()},
        {"qo-report-gameid", std::to_string(settings.ReportGameId())},
        {"qo-report-sign", MD5Util::GetMD5ByString(MD5Util::GetMD5ByString(ids.uuid + timeText))},
        {"qo-report-time", timeText},
    };
    const FileUtil::Fields body = {
        {"errorFile", logFile}, {"from", "CLIENT"}, {"save", "1"}, {"uuid", ids.uuid}, {"version", "1"},
    };
    FileUtil::UploadFile(headers, body, Address(*gameInfo, "/Api/GameReport/fileMsg/g/"), uploadName, nullptr);
}
}  // namespace

void WebReportUtil::ReportStep(CLIENT_REPORT_STEP step) {
    try {
        SendStep(step);
    } catch (const std::exception& error) {
        Debuger::Error("ReportStep " + std::to_string(static_cast<std::int32_t>(step)) + " error: " + error.what());
    }
}

void WebReportUtil::ReportSplashLog() {
    try {
        SendSplashLog();
    } catch (const std::exception& error) {
        Debuger::Error(std::string("ReportSplashLog error: ") + error.what());
    }
}

std::string WebReportUtil::URLEncode(const std::string& text) { return PercentEncode(text, PercentKeep::Unreserved); }

std::string WebReportUtil::URLDecode(const std::string& text) { return PercentDecode(text).value_or(text); }

}  // namespace Qolibs
