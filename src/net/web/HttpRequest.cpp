#include "net/web/HttpRequest.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/log/Debuger.h"
#include "engine/net/FormUpload.h"
#include "core/text/JsonUtil.h"
#include "engine/scene/Weak.h"
#include "net/web/HttpTransfer.h"

namespace Qolibs {
namespace {
engine::Weak<HttpRequest> gInstance;

// Queries, field values and replies carry tokens and the log file is uploaded: it gets the
// address up to its query, the field names and the reply's length.
std::string LoggedUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

std::string FieldNames(const HttpRequest::TextDictionary& data) {
    std::string names;
    for (const auto& [key, value] : data) names += (names.empty() ? "" : ",") + key;
    return names;
}

std::string ReplyLength(const std::string& reply) { return ", reply length: " + std::to_string(reply.size()); }

engine::Routine GetRoutine(std::string url, HttpRequest::GETCB callback, engine::LuaValue userData) {
    Debuger::Log("HttpRequest Get, url: " + LoggedUrl(url));
    std::string error;
    std::string reply;
    try {
        HttpTransferSpec spec;
        spec.url = url;
        auto transfer = std::make_shared<HttpTransfer>(std::move(spec));
        co_await transfer;
        error = !transfer->transportError().empty() ? transfer->transportError()
                : transfer->status() >= 400         ? transfer->statusLine()
                                                    : "";
        reply = transfer->body();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!callback) co_return;
    if (error.empty()) {
        Debuger::Log("HttpRequest Get callback, url: " + LoggedUrl(url) + ReplyLength(reply));
        callback(url, error, reply, userData);
    } else {
        Debuger::Log("HttpRequest Get URL " + LoggedUrl(url) + " error! " + error);
        callback(url, error, "", userData);
    }
}

engine::Routine PostRoutine(std::string url, HttpRequest::TextDictionary data, HttpRequest::FileDictionary files,
                            HttpRequest::POSTCB callback, engine::LuaValue userData) {
    Debuger::Log("HttpRequest Post, url: " + LoggedUrl(url) + ", fields: " + FieldNames(data));
    std::string error;
    std::string reply;
    try {
        auto upload = std::make_shared<engine::FormUpload>(url);
        for (const auto& [key, value] : data) upload->AddField(key, value);
        if (data.Count() == 0) upload->AddField("a", "a");
        for (const auto& [key, file] : files) upload->AddFile(key, file.fileName, file.bytes, "application/octet-stream");
        upload->Send();
        co_await upload;
        error = upload->error();
        reply = upload->text();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!callback) co_return;
    if (error.empty()) {
        Debuger::Log("HttpRequest Post callback, url: " + LoggedUrl(url) + ReplyLength(reply));
        callback(url, data, error, reply, userData);
    } else {
        Debuger::Log("HttpRequest Post URL " + LoggedUrl(url) + " error! " + error);
        callback(url, data, error, "", userData);
    }
}
}  // namespace

void HttpRequest::SetupInstance(HttpRequest* ins) {
    if (gInstance.get() != nullptr) {
        Debuger::Error("ins is setup already !");
        return;
    }
    gInstance = ins;
}

HttpRequest* HttpRequest::getInstance() {
    if (gInstance.get() == nullptr) Debuger::Error("HttpRequest instance is not setup ! please setup first !");
    return gInstance.get();
}

void HttpRequest::GET(std::string url, GETCB callback, engine::LuaValue userData) {
    StartCoroutine(GetRoutine(std::move(url), std::move(callback), std::move(userData)));
}

void HttpRequest::POST(std::string url, TextDictionary data, POSTCB callback, engine::LuaValue userData) {
    POST(std::move(url), std::move(data), {}, std::move(callback), std::move(userData));
}

void HttpRequest::POST(std::string url, TextDictionary data, FileDictionary files, POSTCB callback,
                       engine::LuaValue userData) {
    StartCoroutine(PostRoutine(std::move(url), std::move(data), std::move(files), std::move(callback),
                               std::move(userData)));
}

void HttpRequest::POST(std::string url, const engine::LuaTable& values, const engine::LuaTable& files, POSTCB callback) {
    TextDictionary data;
    if (values.IsValid()) {
        const nlohmann::ordered_json fields = JsonUtil::GetJsonData(values);
        for (const auto& [key, value] : fields.items()) data[key] = value.get<std::string>();
    }
    FileDictionary fileParts;
    if (files.IsValid()) {
        const nlohmann::ordered_json paths = JsonUtil::GetJsonData(files);
        for (const auto& [key, path] : paths.items()) {
            const std::string filePath = path.get<std::string>();
            std::error_code ec;
            if (filePath.empty() || !std::filesystem::is_regular_file(filePath, ec)) {
                Debuger::Log("Unexpect path:{0}", filePath);
                continue;
            }
            std::ostringstream bytes;
            bytes << std::ifstream(filePath, std::ios::binary).rdbuf();
            fileParts[key] = FilePart{std::filesystem::path(filePath).filename().string(), bytes.str()};
        }
    }
    POST(std::move(url), std::move(data), std::move(fileParts), std::move(callback), {});
}

void HttpRequest::OnDestroy() {
    if (gInstance.get() == this) gInstance = nullptr;
}

}  // namespace Qolibs
