#include "core/log/LogManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/crypto/Base64.h"
#include "core/io/PathUtil.h"
#include "core/config/Settings.h"
#include "core/io/ZipUtil.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainThread.h"

namespace Qolibs {

std::int64_t LogManager::maxLogCount = 100000;
std::int64_t LogManager::waitMS = 100;
bool LogManager::hasStacktrace = true;
bool LogManager::isOpenEncrypt = true;
bool LogManager::captureAtLaunch = false;

namespace {

// Empties the last run's log where the path is its one name: a plain file with a single link,
// not a symbolic link to another file. Emptying costs the file system a fraction of removing the
// file and making it again; anything else is removed and made anew (false), so no other name and
// no file a link points to loses its content.
bool EmptyInPlace(const std::string& path) {
    // Non-blocking: a FIFO at the path must not wait for a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat file {};
    const bool emptied =
        ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_nlink == 1 && ::ftruncate(fd, 0) == 0;
    ::close(fd);
    return emptied;
}

// `value` as `width` decimal digits, leading zeros included, at `at`; returns the end.
char* PutDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
    return at + width;
}

char* PutField(char* at, int value, int width, char separator) {
    at = PutDigits(at, value, width);
    *at = separator;
    return at + 1;
}

// The wall clock's range (a few hundred years either side of 1970) keeps every year at four digits.
using ClockSpan = engine::WallClock::TimePoint::duration;
static_assert(std::chrono::duration_cast<std::chrono::years>(ClockSpan::max()).count() < 900);

// "yyyy-MM-dd HH:mm:ss.fff". The instant is split at the second below it, so a time before 1970
// gives that second and the milliseconds past it, as one after does.
std::string LocalTimestamp() {
    const auto now = engine::WallClock::Now();
    const auto second = std::chrono::floor<std::chrono::seconds>(now);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(second);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - second).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[23];
    char* at = PutField(text, local.tm_year + 1900, 4, '-');
    at = PutField(at, local.tm_mon + 1, 2, '-');
    at = PutField(at, local.tm_mday, 2, ' ');
    at = PutField(at, local.tm_hour, 2, ':');
    at = PutField(at, local.tm_min, 2, ':');
    at = PutField(at, local.tm_sec, 2, '.');
    PutDigits(at, static_cast<int>(millis), 3);
    return std::string(text, sizeof text);
}

}  // namespace

LogManager* LogManager::Instance() {
    // Lives until the process ends; Close, at quit, stops and joins its writer.
    static LogManager* instance =
        new LogManager(PathUtil::PersistentWPath() + "/qologs.txt", Settings::Instance().LogXorByte());
    return instance;
}

LogManager::LogManager(std::string logFilePath, std::uint8_t xorKey)
    : mLogFilePath(std::move(logFilePath)), mXorKey(xorKey) {
    mQuitToken = engine::Application::quitting().Subscribe([this] { Close(); });
    if (EmptyInPlace(mLogFilePath)) return;
    std::filesystem::remove(mLogFilePath);
    std::ofstream created(mLogFilePath, std::ios::binary);
    if (!created) throw std::runtime_error("cannot create the log file " + mLogFilePath);
}

LogManager::~LogManager() {
    Close();
    engine::Application::quitting().Unsubscribe(mQuitToken);
}

void LogManager::Start() {
    if (initialized) return;
    mCaptureToken = engine::Debug::logMessageReceivedThreaded().Subscribe(
        [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            Capture(condition, stackTrace, type);
        });
    initialized = true;
    isRunning = true;
    mPostToMainThread = engine::MainThread::IsMainThread();
    logWriterThread = std::thread([this] { WriterLoop(); });
}

void LogManager::Close() {
    if (!initialized) return;
    engine::Debug::logMessageReceivedThreaded().Unsubscribe(mCaptureToken);
    initialized = false;
    Shutdown();
}

void LogManager::Shutdown() {
    {
        // Under the writer's lock: otherwise the stop can land between its check and its wait,
        // and the writer sleeps a whole wait before it sees it.
        std::lock_guard lock(mWakeMutex);
        isRunning = false;
    }
    mWake.notify_all();
    // What is left is written here while the writer wakes and leaves, rather than after its wake-up.
    WritePending();
    if (logWriterThread.joinable()) logWriterThread.join();
}

void LogManager::Capture(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    Log log;
    log.logType = static_cast<_LogType>(static_cast<int>(type));
    log.condition = condition;
    log.stacktrace = stackTrace;
    log.timestamp = LocalTimestamp();
    log.logIndex = ++logCount;
    std::lock_guard lock(mQueueMutex);
    logQueue.push_back(std::move(log));
}

std::vector<Log> LogManager::TakeQueue() {
    std::vector<Log> batch;
    std::lock_guard lock(mQueueMutex);
    batch.swap(logQueue);
    return batch;
}

void LogManager::WritePending() {
    // Taken and written under one lock, so batches reach the file in the order they were taken.
    std::lock_guard lock(mWriteMutex);
    if (std::vector<Log> batch = TakeQueue(); !batch.empty()) WriteBatch(std::move(batch));
}

void LogManager::WriterLoop() {
    while (isRunning) {
        WritePending();
        std::unique_lock lock(mWakeMutex);
        mWake.wait_for(lock, std::chrono::milliseconds(waitMS), [this] { return !isRunning; });
    }
    WritePending();
}

void LogManager::WriteBatch(std::vector<Log> batch) {
    // The file's length before the batch: a write cut short (a full disk) is taken back to it, so
    // the file holds whole lines only and later batches do not run on from a torn one.
    std::uintmax_t before = 0;
    try {
        std::fstream file(mLogFilePath, std::ios::in | std::ios::out | std::ios::binary);
        if (!file) file.open(mLogFilePath, std::ios::out | std::ios::binary);
        if (!file) throw std::runtime_error("cannot open " + mLogFilePath);
        if (logCount + static_cast<std::int64_t>(batch.size()) > maxLogCount) {
            file.close();
            std::filesystem::resize_file(mLogFilePath, 0);
            file.open(mLogFilePath, std::ios::in | std::ios::out | std::ios::binary);
            logCount.store(0);
        }
        file.seekp(0, std::ios::end);
        before = static_cast<std::uintmax_t>(file.tellp());
        for (const Log& log : batch) {
            file << (isOpenEncrypt ? log.ToStrEncrypt(mXorKey, hasStacktrace) : log.ToStr(hasStacktrace)) << '\n';
            ++logCount;
        }
        file.flush();
        if (!file) throw std::runtime_error("write failed on " + mLogFilePath);
    } catch (const std::exception& error) {
        std::error_code ignored;
        if (std::filesystem::file_size(mLogFilePath, ignored) > before) std::filesystem::resize_file(mLogFilePath, before, ignored);
        engine::Debug::LogError(std::string("Failed to write log to file: ") + error.what());
        return;
    }
    if (!mPostToMainThread) return;
    engine::MainThread::Post([this, alive = std::weak_ptr<bool>(mAlive), batch = std::move(batch)] {
        if (alive.expired() || !OnLogsFallback) return;
        OnLogsFallback(LogToHttpContent(batch));
    });
}

std::string LogManager::LogToHttpContent(const std::vector<Log>& batch) const {
    std::string text;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (i > 0) text += '\n';
        text += batch[i].ToStr(hasStacktrace);
    }
    std::string bytes;
    try {
        bytes = ZipUtil::CompressStringWithGZip(text);
    } catch (const std::exception&) {
        bytes = text;
    }
    return Base64::Encode(bytes);
}

}  // namespace Qolibs
