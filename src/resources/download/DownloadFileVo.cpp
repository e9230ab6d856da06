/*
 * Carries one file from its URL to its place on disk, on the worker that calls Run. Run asks for
 * the size if it isn't known, transfers the file and checks its MD5, and each step starts only if
 * the one before returned true. During the transfer the request feeds OnWrite, which limits the
 * speed, writes, hashes and counts each block. State, sizes and tip tell other threads how far the
 * job is. Small files are written without a name and large ones to a partial file that a later
 * attempt can resume.
 */
#include "resources/download/DownloadFileVo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/log/Debuger.h"
#include "core/crypto/MD5Util.h"
#include "core/crypto/Md5Digest.h"
#include "engine/runtime/Clock.h"
#include "resources/download/DownloadManager.h"
#include "resources/download/UrlPath.h"
#include "resources/download/WebError.h"

namespace Qolibs {
namespace fs = std::filesystem;

namespace {

// The platform's HTTP stack writes header text one byte per character, so each no-break space
// goes out as the single byte 0xA0.
const std::string& UserAgent() {
    static const std::string agent = [] {
        std::string text = "Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0) like Gecko";
        for (char& c : text) {
            if (c == ' ') c = '\xA0';
        }
        return text;
    }();
    return agent;
}

// Direct, no "Expect: 100-continue", fail on an error status before its body.
engine::WebRequestOptions CommonOptions(const std::string& url) {
    engine::WebRequestOptions options;
    options.url = EncodeUrlPath(url);
    options.noProxy = true;
    options.headers = {"Expect:"};
    options.sharing = engine::WebSharing::Sessions;
    options.failOnHttpError = true;
    return options;
}

// Turns the outcome of a finished Perform into a WebError, so that callers can tell a web failure
// from a local one by the catch clause.
void ThrowIfFailed(const engine::WebRequest& request) {
    if (request.failure() != engine::WebFailure::None) throw WebError(request.failure(), request.status(), request.error());
}

bool PrintLog() { return DownloadManager::Instance()->IsPrintLog; }

// Neither a missing file nor a failed removal throws, which lets the catch blocks of Download call
// this.
void RemoveIfPresent(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The rename replaces a file already at `to` in one step.
void MoveIntoPlace(const std::string& from, const std::string& to) { fs::rename(from, to); }

// A file below the resume size is never resumed, so its partial file needs no name: it is
// written unnamed in the target's folder and linked under the target's name once complete (one
// folder change instead of a create and a rename). A killed or failed transfer leaves nothing.
// -1 where the file system cannot make unnamed files; the named partial file is used then.
int OpenUnnamed(const std::string& target) {
    const fs::path folder = fs::path(target).parent_path();
    // O_TMPFILE takes the folder, not a file name. The folder is created only after the open has
    // failed for want of it, so the usual case costs a single call.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) {
        fs::create_directories(folder);
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    }
    return fd;
}

// The descriptor must still be open, as its /proc entry is the only path to the file;
// AT_SYMLINK_FOLLOW makes linkat link the file itself and not that entry.
void LinkUnnamed(int fd, const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    // Unlike a rename, linkat doesn't replace an existing name, so the old file is removed and the
    // link tried once more.
    if (errno == EEXIST) {
        RemoveIfPresent(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    }
    throw std::system_error(errno, std::generic_category(), "下载的本地文件没有正确存在：" + target);
}

// The first `length` bytes of a partial file into the digest, before more is appended.
void HashPrefix(const std::string& path, std::int64_t length, Md5Digest& digest) {
    std::ifstream in(path, std::ios::binary);
    // Reads in blocks of at most 1 MiB: 2,500,000 bytes are read as 1,048,576 twice and then
    // 402,848.
    std::string block(static_cast<std::size_t>(std::min<std::int64_t>(length, 1 << 20)), '\0');
    for (std::int64_t left = length; left > 0;) {
        const auto want = static_cast<std::streamsize>(std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size())));
        // A file shorter than `length` fails the read and throws, since a digest over fewer bytes
        // would be that of another file.
        if (!in.read(block.data(), want)) throw std::runtime_error("cannot read " + path);
        digest.Update(std::string_view(block.data(), static_cast<std::size_t>(want)));
        left -= want;
    }
}

}  // namespace

// The state of one attempt, kept on the stack of Download. The request's callbacks refer to it, so
// it must outlive Perform. It has no destructor that closes the descriptor: each way out after
// opening must call Close, which may be called twice.
struct DownloadFileVo::Transfer {
    DownloadFileVo* job = nullptr;
    int fd = -1;
    // The MD5 of the file as it is written, so the check need not read it again.
    std::optional<Md5Digest> digest;
    bool unnamed = false;  // written without a name, linked into place when complete
    // The offset in the whole file, resumed part included; the bytes of this attempt are position
    // - StartSize.
    std::int64_t position = 0;
    double started = 0;
    // OnWrite can only answer the request with false, so it leaves the reason here for Download to
    // throw.
    std::string writeError;

    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

DownloadFileVo::DownloadFileVo(DownloadVoPtr downUnit, int limitSpeed, int delayMilliSeconds)
    : DownVo(std::move(downUnit)), mSpecialLimitSpeed(limitSpeed) {
    // A negative delay keeps the member's default; 0 means no delay.
    if (delayMilliSeconds >= 0) mDelayMilliSeconds = delayMilliSeconds;
}

std::string DownloadFileVo::Tip() const {
    // The tip is copied under the lock, because the worker may replace the string while another
    // thread reads it.
    std::lock_guard lock(mTipMutex);
    return mTip;
}

void DownloadFileVo::SetTip(std::string tip) {
    std::lock_guard lock(mTipMutex);
    mTip = std::move(tip);
}

// Milliseconds by file size: 25 s up to 5 MiB, 30 s up to 10 MiB, 35 s above. It bounds the
// connecting and each wait for data.
long DownloadFileVo::TimeOutFor(std::int64_t allSize) {
    if (allSize <= 5242880) return 25000;
    if (allSize <= 10485760) return 30000;
    return 35000;
}

long DownloadFileVo::LimitSleepMilliseconds(float limitKb, std::int64_t received, double elapsedSeconds) {
    if (limitKb <= 0 || received < 1024 || elapsedSeconds <= 0) return 0;
    const auto speed = static_cast<float>(static_cast<double>(received / 1024) / elapsedSeconds);
    if (!(speed > limitKb) || !std::isfinite(speed)) return 0;
    // An excess below 1 KB/s counts as 1, so at 100.5 KB/s in the same example the pause is 20 ms,
    // not 10.
    const double wait = std::max(1.0, static_cast<double>(speed - limitKb)) * elapsedSeconds * (1000.0 / limitKb);
    // At most one second at a time; a larger excess is worked off over the next blocks, and a stop
    // is looked at between them.
    return static_cast<long>(std::min(1000.0, std::nearbyint(wait)));
}

void DownloadFileVo::Run(engine::WebRequest& request) {
    try {
        // A cancel stays: it may have come after the worker took the job and before this attempt.
        mIsReDownload = false;
        // The delay comes before each attempt, retries included, and holds up the worker thread.
        if (mDelayMilliSeconds >= 1) engine::MonotonicClock::SleepFor(mDelayMilliSeconds / 1000.0);
        State = DownloadState::CheckSize;
        ++mTryCount;
        if (!ResetSize(request)) return;
        State = DownloadState::Download;
        if (!Download(request)) return;
        State = DownloadState::Md5;
        if (!CheckMd5()) return;
        State = DownloadState::Complete;
    } catch (const std::exception& error) {
        // No standard exception reaches the worker; it finds the failure in State.
        State = DownloadState::Error;
        if (PrintLog()) Debuger::Log("Run下载" + DownVo->SavePath + "出错\n消息：" + error.what() + "\n堆栈：");
    }
}

bool DownloadFileVo::ResetSize(engine::WebRequest& request) {
    // The size is kept in DownVo, so a retry or a job that came with a size asks the server
    // nothing.
    if (DownVo->TotalSize <= 0) {
        const std::int64_t answered = GetWebFileSize(request, DownVo->DownUrl);
        // A length of 0 is taken only when an MD5 will tell an empty file from a broken answer.
        if (answered < 0 || (answered == 0 && DownVo->MD5.empty())) return false;
        DownVo->TotalSize = answered;
    }
    // Download calls this after a failure too, to put the counters back to zero once the files are
    // gone.
    StartSize = 0;
    CurSize = 0;
    AllSize = DownVo->TotalSize.load();
    return true;
}

// Returns the announced length, or -1 after an error, which is also recorded in State and the tip
// instead of being thrown.
std::int64_t DownloadFileVo::GetWebFileSize(engine::WebRequest& request, const std::string& url) {
    try {
        engine::WebRequestOptions options = CommonOptions(url);
        // A GET whose body is never read; the connection is closed afterwards.
        options.headOnly = true;
        options.closeAfter = true;
        options.timeoutMs = RequestTimeOutWait;
        options.connectTimeoutMs = RequestTimeOutWait;
        // A cancel ends the question too.
        options.onProgress = [this] { return !Stopped(); };
        request.Perform(std::move(options));
        ThrowIfFailed(request);
        return request.contentLength();
    } catch (const WebError& error) {
        State = DownloadState::Error;
        SetTip(std::string("Request File Length Error ") + error.what());
        if (PrintLog()) {
            std::string line = "DownloadFileVo：WebException 获取文件长度出错\n状态码：" + error.StatusName();
            if (error.HasResponse()) line += "\n响应码：" + error.ResponseStatusName();
            Debuger::Log(line + "\n消息：" + error.what());
        }
    } catch (const std::exception& error) {
        State = DownloadState::Error;
        SetTip(std::string("Request File Length Error ") + error.what());
        if (PrintLog()) Debuger::Log(std::string("DownloadFileVo：Exception 获取文件长度出错\n消息：") + error.what());
    }
    return -1;
}

// The lower of the manager's share per thread and the job's own limit, where 0 or less means no
// limit: 200 and 50 give 50, 200 and 0 give 200, 0 and 0 give 0. OnWrite asks for each block, so a
// changed limit takes effect during the transfer.
float DownloadFileVo::GetLimitSpeed() const {
    const float share = DownloadManager::Instance()->ThreadLimitSpeed();
    const auto own = static_cast<float>(mSpecialLimitSpeed);
    if (share > 0 && own > 0) return std::min(share, own);
    if (share > 0) return share;
    return own;
}

// Returns true when a complete partial file was found and moved into place, so that no request is
// needed. Otherwise the descriptor is open for an unnamed file, a new partial file or the end of
// an existing one, and in the last case StartSize tells where to go on.
bool DownloadFileVo::OpenPartial(Transfer& transfer, bool printLog) {
    const std::string& partial = DownVo->TempSavePath;
    const std::string& target = DownVo->SavePath;
    bool fresh = !fs::exists(partial);
    // A partial file below the resume size is thrown away and the file fetched from its start.
    if (!fresh && AllSize < RecoverSize) {
        fs::remove(partial);
        fresh = true;
    }
    if (fresh && AllSize < RecoverSize) transfer.fd = OpenUnnamed(target);
    if (transfer.fd >= 0) {
        transfer.unnamed = true;
        if (printLog) Debuger::Log("DownloadFileVo：新建文件下载：" + partial);
    } else if (fresh) {
        constexpr int kCreate = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
        transfer.fd = ::open(partial.c_str(), kCreate, 0644);
        if (transfer.fd < 0 && errno == ENOENT) {
            fs::create_directories(fs::path(partial).parent_path());
            transfer.fd = ::open(partial.c_str(), kCreate, 0644);
        }
        if (transfer.fd < 0) throw std::system_error(errno, std::generic_category(), partial);
        if (printLog) Debuger::Log("DownloadFileVo：新建文件下载：" + partial);
    } else {
        // Opened without O_TRUNC and with O_APPEND, so new bytes go after those of the earlier
        // attempt.
        transfer.fd = ::open(partial.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (transfer.fd < 0) throw std::system_error(errno, std::generic_category(), partial);
        const auto present = static_cast<std::int64_t>(fs::file_size(partial));
        StartSize = present;
        CurSize = present;
        // All bytes are there but were not hashed in this attempt, so mTransferMd5 stays empty and
        // CheckMd5 reads the file.
        if (present == AllSize) {
            transfer.Close();
            MoveIntoPlace(partial, target);
            if (printLog) Debuger::Log("DownloadFileVo：temp文件已存在且大小完整，改名跳过：" + partial);
            return true;
        }
        if (printLog) Debuger::Log("DownloadFileVo：temp文件已存在，大小不完整，断点续传：" + partial);
    }
    return false;
}

// Needs the StartSize that OpenPartial has set. The callbacks keep a reference to the transfer and
// a pointer to this job, so the options must not be used after either is gone.
engine::WebRequestOptions DownloadFileVo::TransferOptions(Transfer& transfer) {
    const long timeOut = TimeOutFor(AllSize);
    engine::WebRequestOptions options = CommonOptions(DownVo->DownUrl);
    options.userAgent = UserAgent();
    options.connectTimeoutMs = timeOut;
    // Each wait for data is bounded, never the whole transfer: large files on slow lines live.
    options.stallSeconds = (timeOut + 999) / 1000;
    // Reads of OneReadSize (or the forced size), as far as the request's buffer goes; a small
    // file needs no more buffer than its own size.
    const long readSize = std::max<long>(OneReadSize, DownloadManager::Instance()->FORCE_ONE_READ_SIZE);
    // Only the bytes still to come count, so a nearly complete resume gets a small buffer.
    options.receiveBufferBytes = std::min<long>(readSize, static_cast<long>(AllSize - StartSize));
    options.rangeStart = StartSize;
    options.bodySink = [this, &transfer](std::string_view data) { return OnWrite(transfer, data); };
    options.onHead = [this] { Debuger::Log("DownloadFileVo收到响应：" + DownVo->Name); };
    options.onProgress = [this] { return !Stopped(); };
    return options;
}

bool DownloadFileVo::Download(engine::WebRequest& request) {
    const std::string& partial = DownVo->TempSavePath;
    const std::string& target = DownVo->SavePath;
    const bool printLog = PrintLog();
    Transfer transfer;
    transfer.job = this;
    // Left over from an earlier attempt, the digest would be taken by CheckMd5 for that of a file
    // this attempt didn't write.
    mTransferMd5.clear();
    try {
        // A file already in place is taken whatever its size. If an MD5 is given, CheckMd5 still
        // reads it from disk and removes it on a mismatch.
        if (fs::exists(target)) {
            if (printLog) Debuger::Log("DownloadFileVo：文件已存在，跳过：" + target);
            CurSize = AllSize.load();
            return Finish(partial);
        }
        if (OpenPartial(transfer, printLog)) return Finish(partial);

        if (printLog) Debuger::Log("DownloadFileVo：" + DownVo->Name + "开始请求HttpWebRequest：" + DownVo->DownUrl);
        engine::WebRequestOptions options = TransferOptions(transfer);
        if (printLog) {
            Debuger::Log("DownloadFileVo开始请求响应：{0} -> StartSize起始大小：{1} -> CurSize当前大小：{2} -> AllSize总大小：{3}",
                         DownVo->Name, StartSize.load(), CurSize.load(), AllSize.load());
        }
        if (!DownVo->MD5.empty()) {
            transfer.digest.emplace();
            // MD5 depends on the order of the bytes, so the part already on disk goes in before
            // the first new block.
            if (StartSize > 0) HashPrefix(partial, StartSize, *transfer.digest);
        }
        transfer.position = StartSize;
        // Set right before the request, so that connecting counts for the average speed but
        // hashing the prefix doesn't.
        transfer.started = engine::MonotonicClock::Now();
        request.Perform(std::move(options));
        // A stop is looked at before the errors, because it isn't one: a named partial file stays
        // for a later resume, while an unnamed file vanishes on closing.
        if (Stopped()) {
            transfer.Close();
            return Finish(partial);
        }
        // Comes before the web check, so that a full disk is reported as a write failure and not
        // as the broken-off request it leads to.
        if (!transfer.writeError.empty()) throw std::runtime_error(transfer.writeError);
        ThrowIfFailed(request);

        const std::int64_t length = request.contentLength();
        // The answer's length covers only the requested rest: from 4,000,000 with 6,000,000
        // announced, the position must end at 10,000,000. An answer with all 10,000,000 bytes
        // would bring both numbers to 14,000,000, pass this comparison and fail the next one
        // against AllSize.
        const std::int64_t expected = StartSize + length;
        if (printLog) {
            Debuger::Log("DownloadFileVo：while中读取字节流结束(" + std::to_string(transfer.position) + "/" +
                         std::to_string(expected) + ")：" + partial);
        }
        // Without a content length there is nothing to hold the byte count against.
        if (length < 0 || transfer.position != expected) throw std::runtime_error("数据写入有误");
        if (transfer.position != AllSize) throw std::runtime_error("文件数据大小和服务器不一致");
        if (transfer.unnamed) {
            // Linked before closing, since closing an unnamed file deletes it.
            LinkUnnamed(transfer.fd, target);
            transfer.Close();
        } else {
            transfer.Close();
            if (!fs::exists(partial)) throw std::runtime_error("下载的本地文件没有正确存在");
            MoveIntoPlace(partial, target);
        }
        if (transfer.digest) mTransferMd5 = MD5Util::GetMD5ByByte(transfer.digest->Final());
        if (printLog) Debuger::Log("DownloadFileVo：while后下载完成：" + partial);
    } catch (const WebError& error) {
        transfer.Close();
        // After an error neither file is kept, so the next attempt starts from zero and can't
        // resume on doubtful bytes.
        RemoveIfPresent(partial);
        RemoveIfPresent(target);
        ResetSize(request);
        State = DownloadState::Error;
        if (error.HasResponse()) {
            Debuger::Warning("下载出错 WebException（{0}），（{1}）\n状态码：{2}\n响应码：{3}\n消息：{4}\n堆栈：{5}", partial,
                             DownVo->DownUrl, error.StatusName(), error.ResponseStatusName(), std::string(error.what()),
                             std::string());
        } else {
            Debuger::Warning("下载出错 WebException（{0}），（{1}）\n状态码：{2}\n消息：{3}\n堆栈：{4}", partial, DownVo->DownUrl,
                             error.StatusName(), std::string(error.what()), std::string());
        }
    } catch (const std::exception& error) {
        transfer.Close();
        RemoveIfPresent(partial);
        RemoveIfPresent(target);
        ResetSize(request);
        State = DownloadState::Error;
        Debuger::Warning("下载出错 Exception " + partial + "），（" + DownVo->DownUrl + "）\n消息：" + error.what() + "\n堆栈：");
    }
    transfer.Close();
    // Success and failure both end here: the catch blocks have set State to Error, which makes
    // Finish return false.
    return Finish(partial);
}

// Settles the outcome in State and the tip. A cancel overrides an error or a finished transfer,
// and a wanted restart overrides them all, a cancel included.
bool DownloadFileVo::Finish(const std::string& partialPath) {
    if (mIsCancel) State = DownloadState::Cancel;
    bool succeeded = false;
    std::string tip;
    if (mIsReDownload) {
        State = DownloadState::ReDownload;
        tip = "DownloadFileVo：下载过程重来：";
    } else {
        switch (State.load()) {
            case DownloadState::Error: tip = "DownloadFileVo：下载过程出错："; break;
            case DownloadState::Cancel: tip = "DownloadFileVo：下载过程取消："; break;
            case DownloadState::ReDownload: tip = "DownloadFileVo：下载过程重来："; break;
            case DownloadState::Abort: tip = "DownloadFileVo：下载过程终止："; break;
            // State is still Download here, so nothing has gone wrong and Run may go on to the
            // MD5.
            default:
                tip = "DownloadFileVo：下载文件成功：";
                succeeded = true;
        }
    }
    if (PrintLog()) Debuger::Log(tip + partialPath);
    SetTip(std::move(tip));
    return succeeded;
}

// Without an expected MD5 the file is accepted as it is. On a mismatch the partial and the
// finished file are both removed, as the skip in Download would otherwise take the bad file again.
bool DownloadFileVo::CheckMd5() {
    const bool printLog = PrintLog();
    if (printLog) Debuger::Log("DownloadFileVo：MD5校验开始：" + DownVo->Name);
    if (DownVo->MD5.empty()) return true;
    // The digest made during the transfer saves reading the file again; it is empty when the file
    // was found already complete.
    const std::string actual = mTransferMd5.empty() ? GetMD5HashFromFile(DownVo->SavePath) : mTransferMd5;
    if (actual != DownVo->MD5) {
        RemoveIfPresent(DownVo->TempSavePath);
        RemoveIfPresent(DownVo->SavePath);
        if (printLog) Debuger::Log("DownloadFileVo：文件本身MD5和校验MD5不一致：" + DownVo->Name);
        State = DownloadState::Error;
        SetTip("DownloadFileVo：文件本身MD5和校验MD5不一致 ");
        return false;
    }
    if (printLog) Debuger::Log("DownloadFileVo：MD5校验完成：" + DownVo->Name);
    return true;
}

std::string DownloadFileVo::GetMD5HashFromFile(const std::string& filePath) {
    try {
        return MD5Util::GetMd5ByFile(filePath);
    } catch (const std::exception&) {
        // An unreadable file gives an empty string, which never equals the non-empty MD5 it is
        // compared with, so it counts as a mismatch.
        return {};
    }
}

// Called by the request for each block received; false ends the transfer. Errors are stored in
// writeError and not thrown, so that no exception passes through the request.
bool DownloadFileVo::OnWrite(Transfer& transfer, std::string_view data) {
    if (Stopped()) return false;
    const float limit = GetLimitSpeed();
    if (limit > 0) {
        const double elapsed = engine::MonotonicClock::Now() - transfer.started;
        // Only bytes of this attempt count, because a resumed part would look like a huge speed in
        // the first moments.
        const long pause = LimitSleepMilliseconds(limit, transfer.position - StartSize, elapsed);
        if (pause > 0) engine::MonotonicClock::SleepFor(pause / 1000.0);
    }
    for (std::size_t written = 0; written < data.size();) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped, and
        // it repeats a call interrupted by a signal.
        const ssize_t n = ::write(transfer.fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            transfer.writeError = std::string("写入失败：") + std::strerror(errno);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Hashed only after the whole block is written, so the digest covers the same bytes as the
    // file.
    if (transfer.digest) {
        try {
            transfer.digest->Update(data);
        } catch (const std::exception& error) {
            transfer.writeError = error.what();
            return false;
        }
    }
    DownloadManager::Instance()->AddDownLoadSize(static_cast<std::int64_t>(data.size()));
    // Advanced only after writing and hashing have succeeded, as Download compares it with the
    // announced length.
    transfer.position += static_cast<std::int64_t>(data.size());
    CurSize = transfer.position;
    return !mIsCancel;
}

}  // namespace Qolibs
