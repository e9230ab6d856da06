#pragma once
// One download request: where to fetch, where to store, what to expect, whom to tell. Filled by
// the caller; the downloader changes only TotalSize (when it had to ask the server for it).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Qolibs {

class DownloadVo;

// Names as the scripts know them.
using DonwloadErrorCallBack = std::function<void(DownloadVo& downVo, const std::string& msg, bool isOutRetryCount)>;
using DonwloadProgressCallBack = std::function<void(DownloadVo& downVo, std::int64_t curSize, std::int64_t allSize)>;
using DonwloadCompleteCallBack = std::function<void(DownloadVo& downVo, bool isCanceled)>;

class DownloadVo {
public:
    // The scripts' own downloads carry this tag; each flow of the framework has its own, so that
    // one flow's stop never cancels another's jobs.
    static constexpr int ScriptFlowTag = 0;

    std::string Name;
    std::string DownUrl;
    std::string SavePath;
    std::string TempSavePath;
    // Written by a worker when the server was asked for the size, read by the next attempt.
    std::atomic<std::int64_t> TotalSize{0};
    std::string MD5;
    std::int32_t FileType = 0;
    std::int32_t ModuleType = 0;
    int FlowTag = ScriptFlowTag;
    DonwloadErrorCallBack ErrorFun;
    DonwloadProgressCallBack ProgressFun;
    DonwloadCompleteCallBack CompleteFun;

    // A request of `flowTag` for one file, staged beside its place as "<savePath>.temp".
    static std::shared_ptr<DownloadVo> ForFile(const std::string& name, const std::string& url,
                                               const std::string& savePath, int flowTag) {
        auto vo = std::make_shared<DownloadVo>();
        vo->Name = name;
        vo->DownUrl = url;
        vo->SavePath = savePath;
        vo->TempSavePath = savePath + ".temp";
        vo->FlowTag = flowTag;
        return vo;
    }
};

using DownloadVoPtr = std::shared_ptr<DownloadVo>;

}  // namespace Qolibs
